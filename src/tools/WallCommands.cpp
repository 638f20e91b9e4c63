/*
 * Switches the dimension line of the walls in the selection as one committed edit, repainting each
 * wall's painted extent.
 */
#include "tools/WallCommands.h"

#include "document/EditTransaction.h"
#include "document/TarnDoc.h"
#include "objects/AbstractWall.h"
#include "tools/Tool.h"
#include "view/Viewport.h"

#include <vector>

namespace WallCommands
{
bool ToggleDimensions(ToolContext &context)
{
    Selection &selection = context.doc.selection();
    std::vector<CAbstractWall *> walls;
    // An active object takes precedence: when it is not a wall, the selection list is not searched
    // and the command finds nothing.
    if (selection.ActiveObject) {
        if (auto *wall = dynamic_cast<CAbstractWall *>(selection.ActiveObject))
            walls.push_back(wall);
    } else {
        for (CDrawObject *object : selection.SelectionList)
            if (auto *wall = dynamic_cast<CAbstractWall *>(object))
                walls.push_back(wall);
    }
    if (walls.empty())
        return false;
    EditTransaction edit(context.doc);
    for (CAbstractWall *wall : walls) {
        // The old state is read first, because the next step forces the dimension on for the
        // repaint.
        const bool shown = wall->ShowsDimension();
        // The extent with the dimension shown covers the one without.
        wall->SetShowDimension(true);
        context.viewport.InvalidateDrawing(wall->PaintedExtent());
        wall->SetShowDimension(!shown);
    }
    // The transaction is reached only with at least one wall, because the empty case returns
    // before it opens.
    edit.Commit();
    return true;
}
} // namespace WallCommands

/*
 * Holds the painting and the size check shared by the metafile and SVG exports, so both draw the
 * same content.
 */
#include "interchange/SheetPainter.h"

#include "document/LayerPainter.h"
#include "platform/Graphics.h"

void PaintSheet(platform::Graphics &g, const ExportSheet &sheet)
{
    g.Clear(0xFFFFFFFF);
    PaintLayers(g, sheet.layers);
}

bool CheckSheetSize(const ExportSheet &sheet, QString *reason)
{
    // A width or height of 0 or less fails; for 0 by 500 the message names both numbers.
    if (sheet.width > 0 && sheet.height > 0)
        return true;
    if (reason)
        *reason = QStringLiteral("A sheet of %1 by %2 pixels cannot be drawn.").arg(sheet.width).arg(sheet.height);
    return false;
}

/*
 * Builds the tool palette from one static list of tool commands and pictures, shared by every
 * instance, with button sizes taken from the palette size.
 */
#include "ui/palettes/ToolPalette.h"

#include "core/CommandId.h"

namespace
{
using namespace CommandId;

// The picture comes from the tools resource folder: tool(ToolLine, "line") gives
// ":/tools/line.svg", and the svg document stays empty so the file is used.
CFloatingToolBar::Button tool(int command, const char *name)
{
    return {command, QStringLiteral(":/tools/%1.svg").arg(QLatin1String(name))};
}
} // namespace

const std::vector<CFloatingToolBar::Button> &CToolPalette::Buttons()
{
    // The order here is the order of the buttons: twenty-eight tools in two columns make fourteen
    // rows.
    static const std::vector<CFloatingToolBar::Button> buttons{
        tool(ToolPointer, "pointer"),
        tool(ToolRotation, "rotation"),
        tool(ToolText, "text"),
        tool(ToolVectorText, "vector-text"),
        tool(ToolLine, "line"),
        tool(ToolAngleLine, "angle-line"),
        tool(ToolRectangle, "rectangle"),
        tool(ToolRoundRectangle, "round-rectangle"),
        tool(ToolEllipse, "ellipse"),
        tool(ToolArc, "arc"),
        tool(ToolArcTangent, "arc-tangent"),
        tool(ToolArcPie, "arc-pie"),
        tool(ToolPolygon, "polygon"),
        tool(ToolRegularPolygon, "regular-polygon"),
        tool(ToolClosedCurve, "closed-curve"),
        tool(ToolFreehand, "freehand"),
        tool(ToolWall, "wall"),
        tool(ToolHollowWall, "hollow-wall"),
        tool(ToolContinuousWall, "continuous-wall"),
        tool(ToolContinuousHollowWall, "continuous-hollow-wall"),
        tool(ToolHollowLine, "hollow-line"),
        tool(ToolDoor, "door"),
        tool(ToolScale, "scale"),
        tool(ToolMagnifier, "magnifier"),
        tool(ToolLibraryImage, "library-image"),
        tool(ToolStamp, "stamp"),
        tool(ToolEyedropper, "eyedropper"),
        tool(ToolDuplicate, "duplicate"),
    };
    return buttons;
}

namespace
{
// Small buttons suit the mouse; large ones a fingertip.
CFloatingToolBar::Metrics metricsOf(int paletteSize)
{
    // Size 1 gives 24-pixel buttons with 18-pixel icons; any other size gives 40 and 32, both in
    // two columns.
    return paletteSize == 1 ? CFloatingToolBar::Metrics{2, 24, 18} : CFloatingToolBar::Metrics{2, 40, 32};
}
} // namespace

CToolPalette::CToolPalette(int paletteSize, QWidget *frame)
    : CFloatingToolBar(QStringLiteral("Tools"), Buttons(), metricsOf(paletteSize), frame)
{
    // Any size other than 1 gets the name ToolBar1.
    setObjectName(paletteSize == 1 ? QStringLiteral("ToolBar2") : QStringLiteral("ToolBar1"));
}

/*
 * Adds dimension lines to a line, wall or box that a tool just finished. Add builds two lines from
 * a box's defining points, or one line shifted across a line-like object by LineOffset, each
 * placed on the current layer by AddDimensionLine. Lines that fail are dropped; with the grouping
 * preference the rest join the object through ArrangeCommands::Group.
 */
#include "tools/AutoDimension.h"

#include "core/Settings.h"
#include "document/DrawingAttributes.h"
#include "document/TarnDoc.h"
#include "objects/AbstractLine.h"
#include "objects/SpecialLine.h"
#include "tools/ArrangeCommands.h"
#include "tools/Tool.h"
#include "tools/ToolActions.h"
#include "tools/ToolCode.h"
#include "view/GestureState.h"
#include "view/Viewport.h"

#include <cmath>
#include <numbers>
#include <vector>

using platform::PointF;

namespace AutoDimension
{
namespace
{
bool IsBox(int code)
{
    return code == ToolCode::Rectangle || code == ToolCode::RoundRectangle;
}

// What is added to the dimension gap of a line-like object: half the band of hollow kinds.
int BandHalf(int code)
{
    switch (code) {
    case ToolCode::HollowWall:
    case ToolCode::ContinuousHollowWall:
        // Floored, so a thickness of 7 adds 3.
        return int(std::floor(settings().HollowWallThickness / 2));
    case ToolCode::HollowLine:
        return int(std::floor(settings().HollowLineThickness / 2));
    default:
        return 0;
    }
}

// A dimension line from a to b with triangle heads at both ends, placed on the current layer.
CDrawObject *AddDimensionLine(ToolContext &context, PointF a, PointF b, float angle)
{
    const DrawingAttributes &attributes = context.attributes;
    platform::Pen pen = attributes.CurrentPen;
    if (settings().FixedLineWidth == 1)
        pen.SetWidth(1.0f);
    const platform::Brush brush(pen.GetColor());
    auto line = std::make_unique<CSpecialLine>(&pen, &brush, &attributes.TextFont);
    line->SetLineCaps(1, 1);
    line->AddPoint(a);
    line->TrackPoint(b);
    line->SetAngle(angle);
    // A line that cannot finish is never added; Add erases the null it leaves.
    if (!line->FinishCreate(false))
        return nullptr;
    line->SetPlaced(true);
    CDrawObject *added = ToolActions::AddToCurrentLayer(context, std::move(line));
    if (added) {
        ToolActions::Invalidate(context, *added);
        context.gesture.GestureChanged = true;
    }
    return added;
}
} // namespace

bool Applies(int code)
{
    using namespace ToolCode;
    switch (code) {
    case Line:
    case HollowLine:
    case Wall:
    case HollowWall:
    case ContinuousWall:
    case ContinuousHollowWall:
    case Rectangle:
    case RoundRectangle:
        return true;
    default:
        return false;
    }
}

PointF LineOffset(float angle, float d)
{
    // Traced for d = 10: angle 0 gives theta = pi and (0, -10), up; angle 90 gives (10, 0),
    // negated below to (-10, 0), left.
    const double theta = (180.0 - double(angle)) * std::numbers::pi / 180.0;
    // Truncation toward zero drops fractions: angle 30 with d 10 gives (5, -8).
    float ox = float(std::trunc(std::sin(theta) * d));
    float oy = float(std::trunc(std::cos(theta) * d));
    if (angle >= 45.0f) {
        ox = -ox;
        oy = -oy;
    }
    return {ox, oy};
}

CDrawObject *Add(ToolContext &context, CDrawObject &object, int code, PointF p0, PointF p1)
{
    const AppSettings &s = settings();
    // Lines are added only when AutoDimensionLine is 0, the object is complete and the tool
    // applies; otherwise the object itself is the answer.
    if (s.AutoDimensionLine != 0 || !object.IsComplete() || !Applies(code))
        return &object;
    std::vector<CDrawObject *> lines;
    if (IsBox(code)) {
        const float g = float(s.DefaultDimensionGap);
        // side is +1 for DimensionPosRect 1 and -1 for 0: with gap 10, DimensionPos set and p1.Y =
        // 100, the horizontal line lies at 110, or at 90.
        const float side = float(2 * s.DimensionPosRect - 1);
        // Below and right of the second point, or above and left of the first.
        const float y = s.DimensionPos != 0 ? p1.Y + side * g : p0.Y - side * g;
        const float x = s.DimensionPos != 0 ? p1.X + side * g : p0.X - side * g;
        lines.push_back(AddDimensionLine(context, {p0.X, y}, {p1.X, y}, 0.0f));
        lines.push_back(AddDimensionLine(context, {x, p0.Y}, {x, p1.Y}, 90.0f));
    } else {
        const float angle = CAbstractLine::DirectionOf(p0, p1);
        const float gap = float(s.DefaultDimensionGap + BandHalf(code));
        // DimensionPos 0 gives the positive gap, above or left; 1 gives the negative one.
        const PointF offset = LineOffset(angle, float(1 - 2 * s.DimensionPos) * gap);
        lines.push_back(AddDimensionLine(context, p0 + offset, p1 + offset, angle));
    }
    std::erase(lines, nullptr);
    CDrawObject *holder = &object;
    Selection &selection = context.doc.selection();
    // Group takes every selected object, so everything else is deselected first; on success the
    // group is the only selection, hence front().
    if (s.GroupWithObjects == 1 && !lines.empty()) {
        ToolActions::DeselectAll(context);
        lines.push_back(&object);
        for (CDrawObject *part : lines) {
            part->Select(true);
            selection.SelectionList.push_back(part);
        }
        if (ArrangeCommands::Group(context))
            holder = selection.SelectionList.front();
        ToolActions::DeselectAll(context);
    }
    // Once any line was added, no object stays active, grouped or not.
    if (!lines.empty())
        selection.ActiveObject = nullptr;
    return holder;
}
} // namespace AutoDimension

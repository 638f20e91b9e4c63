/*
 * Runs the text and vector-text tools. A press either reopens an existing text of the tool's own
 * kind in the shared CTextEntry, or starts a new text that the gesture owns. Move stretches the
 * new text's frame. Release turns a near-still click into a default box, drops frames that are too
 * small, and opens the entry over the frame. From then on the entry owns the rest of the work,
 * including the undo step.
 */
#include "tools/TextTool.h"

#include "document/DrawingAttributes.h"
#include "document/TarnDoc.h"
#include "objects/Text.h"
#include "objects/TextVector.h"
#include "tools/HitSearch.h"
#include "tools/TextEntry.h"
#include "tools/ToolActions.h"
#include "tools/ToolCode.h"
#include "view/GestureState.h"
#include "view/Viewport.h"

#include <algorithm>
#include <cmath>

using platform::PointF;

namespace
{
// A release this close to the press (drawing units, both ways) is a click.
constexpr float ClickSlack = 2.0f;
// The box a click opens before it is sized to the font.
const PointF ClickBox(160.0f, 20.0f);
} // namespace

// Converts two drawing points in any order into the window rectangle between them.
QRect CTextTool::WindowBox(const ToolContext &context, PointF a, PointF b)
{
    const PointF topLeft = context.viewport.DrawingToWindow(PointF(std::min(a.X, b.X), std::min(a.Y, b.Y)));
    const PointF bottomRight = context.viewport.DrawingToWindow(PointF(std::max(a.X, b.X), std::max(a.Y, b.Y)));
    // QRect's second corner is inclusive, hence the -1: window corners (10,20) and (110,40) give a
    // width of 100 and a right() of 109.
    return QRect(QPoint(int(topLeft.X), int(topLeft.Y)), QPoint(int(bottomRight.X) - 1, int(bottomRight.Y) - 1));
}

void CTextTool::Press(ToolContext &context, const ToolEvent &event)
{
    CTarnDoc &doc = context.doc;
    CDrawObject *hit = nullptr;
    if (CLayers *layers = doc.store())
        hit = SearchTopDown(*layers, SearchLayers::DisplayedAndEnabled, [&](CDrawObject &object) {
            return object.GetType() == code() && !object.IsLocked() && object.HitTest(event.point, 0);
        });
    if (auto *text = dynamic_cast<CAbstractText *>(hit)) {
        // No object is put in gesture.Creating on this path, so the tool's Move and Release return
        // at once.
        context.gesture.ButtonDown = false;
        Selection &selection = doc.selection();
        // The text leaves the selection but stays active, so its handles disappear while it is
        // being edited.
        text->Select(false);
        std::erase(selection.SelectionList, hit);
        selection.ActiveObject = hit;
        context.viewport.InvalidateAll();
        const std::span<const PointF> points = text->GetPoints();
        const platform::RectF bounds = text->GetBounds();
        // A frame given by two points is reused as the box; otherwise the bounds are used.
        const PointF a = points.size() >= 2 ? points[0] : PointF(bounds.X, bounds.Y);
        const PointF b = points.size() >= 2 ? points[1] : PointF(bounds.GetRight(), bounds.GetBottom());
        // A text without a font is edited in the font that new text gets.
        const platform::Font font = text->GetFont() ? *text->GetFont() : context.attributes.TextFont;
        m_entry.Open(*text, false, WindowBox(context, a, b), font, text->HasFlag(ObjectFlags::VerticalText),
                     text->GetTextAlignment());
        return;
    }
    const DrawingAttributes &a = context.attributes;
    std::unique_ptr<CDrawObject> text;
    if (code() == ToolCode::VectorText)
        text = std::make_unique<CTextVector>(&a.TextPen, &a.TextBrush, &a.TextFont, a.TextAlignment, a.TextVertical);
    else
        text = std::make_unique<CText>(&a.TextPen, &a.TextBrush, &a.TextFont, a.TextAlignment, a.TextVertical);
    // The press point becomes the first corner; Move and Release track the second one.
    text->AddPoint(event.point);
    context.gesture.TrackMoved = false;
    ToolActions::StartCreating(context, std::move(text));
}

void CTextTool::Move(ToolContext &context, const ToolEvent &event)
{
    CDrawObject *text = context.gesture.Creating.get();
    if (!text)
        return;
    ToolActions::Invalidate(context, *text);
    text->TrackPoint(event.point);
    ToolActions::Invalidate(context, *text);
    context.gesture.TrackMoved = true;
}

void CTextTool::Release(ToolContext &context, const ToolEvent &event)
{
    GestureState &gesture = context.gesture;
    CDrawObject *text = gesture.Creating.get();
    if (!text)
        return;
    const PointF anchor = gesture.AnchorPoint;
    PointF corner = event.point;
    // With anchor (100,100) and release (101,99.5), both gaps are under 2, so this is a click and
    // the corner becomes (260,120).
    const bool click = std::fabs(corner.X - anchor.X) < ClickSlack && std::fabs(corner.Y - anchor.Y) < ClickSlack;
    if (click)
        corner = PointF(anchor.X + ClickBox.X, anchor.Y + ClickBox.Y);
    ToolActions::Invalidate(context, *text);
    text->TrackPoint(corner);
    // The frame must pass the check even after a click; a 50 by 15 drag fails MinHeight and is
    // dropped.
    if (!text->FinishCreate(true) || std::fabs(anchor.X - corner.X) < MinWidth ||
        std::fabs(anchor.Y - corner.Y) < MinHeight) {
        ToolActions::DropCreating(context);
        gesture.TrackMoved = false;
        return;
    }
    const DrawingAttributes &a = context.attributes;
    // The 160 by 20 click box only serves to pass the size check. It is then resized to one line:
    // a 300 by 24 pixel box at zoom 2 becomes 150 by 12 drawing units.
    if (click) {
        // One line of the font, 30 average characters wide, whatever the zoom.
        const float zoom = context.viewport.Zoom();
        const QSize box = CTextEntry::OneLineBox(a.TextFont, zoom);
        corner = PointF(anchor.X + float(box.width()) / zoom, anchor.Y + float(box.height()) / zoom);
        text->TrackPoint(corner);
    }
    // The new text stays owned by the gesture; the entry's Finish later adds it to a layer.
    m_entry.Open(static_cast<CAbstractText &>(*text), true, WindowBox(context, anchor, corner), a.TextFont,
                 a.TextVertical, a.TextAlignment);
    gesture.GestureChanged = true;
    gesture.TrackMoved = false;
}

QString CTextTool::StatusText(const ToolContext &) const
{
    // Reflects whether the shared entry is open, whichever text tool opened it.
    if (m_entry.IsOpen())
        return QStringLiteral("Type the text; click outside the box to finish");
    return QStringLiteral("Click or drag to place a text box; click a text to edit it");
}

#pragma once

#include "tools/Tool.h"

#include <QRect>

class CTextEntry;

// The text tool and the vector text tool. A press on a text of the tool's own kind (displayed,
// enabled layers, not locked) opens the in-place editor over it; anywhere else it starts a new
// text whose box is dragged out, or, after a click, sized to one line of 30 characters. The
// release opens the editor over the new box; the text joins the drawing when the entry ends.
class CTextTool : public CTool
{
public:
    // The editor is shared by both text tools and outlives them.
    CTextTool(int code, CTextEntry &entry) : CTool(code), m_entry(entry) {}

    void Press(ToolContext &context, const ToolEvent &event) override;
    void Move(ToolContext &context, const ToolEvent &event) override;
    void Release(ToolContext &context, const ToolEvent &event) override;
    CursorRole Cursor(const ToolContext &, bool) const override { return CursorRole::IBeam; }
    QString StatusText(const ToolContext &context) const override;
    // The typing, not the gesture, is the undo step: the entry makes it when it ends.
    bool OpensUndoAtPress(const ToolContext &) const override { return false; }
    bool KeepsEdit(const ToolContext &) const override { return false; }

    // A text frame narrower or lower than this (drawing units) is dropped.
    static constexpr float MinWidth = 10.0f;
    static constexpr float MinHeight = 20.0f;

private:
    // The window rectangle over the box spanned by `a` and `b` (drawing units).
    static QRect WindowBox(const ToolContext &context, platform::PointF a, platform::PointF b);

    CTextEntry &m_entry;
};

#pragma once

#include "platform/Brush.h"
#include "platform/Font.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class CAbstractText;
class QObject;
class QTextEdit;
struct ToolContext;

// The in-place editor of the text tools: one multi-line edit box laid over a text's frame in the
// view, at most one at a time. Its text goes to the object when the entry ends (the box loses the
// keyboard focus to something else, or Close is called), as one undo step. The font and alignment
// shown are kept here in drawing units; the box only shows them at the zoom, so nothing drifts.
class CTextEntry
{
public:
    // The control number of the box (its object name).
    static constexpr int ControlId = 20001;
    // Space between the box's edge and its text, each side, in window pixels.
    static constexpr int BoxMargin = 2;

    explicit CTextEntry(ToolContext &context);
    ~CTextEntry();
    CTextEntry(const CTextEntry &) = delete;
    CTextEntry &operator=(const CTextEntry &) = delete;

    bool IsOpen() const { return m_box != nullptr; }
    // Opens the box over `window` (viewport pixels) for `object`: a new text owned by the gesture
    // (`newText`) or one of the drawing. The box starts with the object's text.
    void Open(CAbstractText &object, bool newText, const QRect &window, const platform::Font &font, bool vertical,
              int alignment);
    // Ends an open entry: the text goes to the object (a new text joins the current layer, an
    // emptied one leaves the drawing). True when a box was open.
    bool Close();
    // Drops the box without touching any object (the drawing it belonged to is gone).
    void Discard();

    QTextEdit *Box() const;
    CAbstractText *Object() const { return m_object; }
    bool IsNewText() const { return m_newText; }

    int Alignment() const { return m_alignment; }
    // A new alignment for the open box; text and caret stay.
    void SetAlignment(int alignment);
    const platform::Font &TextFont() const { return m_font; }
    bool Vertical() const { return m_vertical; }
    // A new font and text colour for the open box; the text gets them when the entry ends.
    void SetTextStyle(const platform::Font &font, bool vertical, const platform::Brush &brush);

    // The font the box shows `font` with at `zoom`.
    static QFont EntryFont(const platform::Font &font, float zoom);
    // A box one line high and 30 average characters wide for `font`, in window pixels at `zoom`.
    static QSize OneLineBox(const platform::Font &font, float zoom);

    // Told after an entry ended and the drawing may have changed.
    std::function<void()> onEnded;

private:
    void Finish();
    void FocusLost();
    void CheckFits();
    void ReleaseBox();

    ToolContext &m_context;
    class EntryBox;
    EntryBox *m_box = nullptr;
    CAbstractText *m_object = nullptr;
    bool m_newText = false;
    QString m_originalText;
    platform::Font m_font;
    bool m_vertical = false;
    int m_alignment = 0;
    std::unique_ptr<platform::Brush> m_brush;
    bool m_styleChanged = false;
    // Text and caret of the box as they last fitted, given back when typing overflows it.
    QString m_fittingText;
    int m_fittingCaret = 0;
    bool m_checking = false;
    // Owns the pending focus-loss calls, so none outlives the entry.
    std::unique_ptr<QObject> m_timers;
    int m_store = 0;
};

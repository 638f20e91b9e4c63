#include "tools/TextEntry.h"

#include "core/Ui.h"
#include "document/EditTransaction.h"
#include "document/Layers.h"
#include "document/LinkList.h"
#include "document/TarnDoc.h"
#include "objects/AbstractText.h"
#include "tools/Tool.h"
#include "tools/ToolActions.h"
#include "view/GestureState.h"
#include "view/Viewport.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace
{
const char *const BoxTooSmall = "Please make the text area larger by dragging one of the handles with the mouse.";

Qt::Alignment QtAlignment(int alignment)
{
    switch (alignment) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// Takes `object` out of whichever list of the store holds it; false when none does.
bool RemoveFromStore(CLayers &layers, const CDrawObject *object)
{
    for (auto &list : layers.lists) {
        if (!list)
            continue;
        for (list->Reset(); list->HasCurrent(); list->Next())
            if (list->Current() == object) {
                list->Remove();
                return true;
            }
    }
    return false;
}
} // namespace

// The edit box: multi-line, Enter makes a new line, no scroll bars, its own margins only.
class CTextEntry::EntryBox : public QTextEdit
{
public:
    explicit EntryBox(QWidget *parent) : QTextEdit(parent)
    {
        setObjectName(QString::number(ControlId));
        setAcceptRichText(false);
        setFrameStyle(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setTabChangesFocus(false);
        document()->setDocumentMargin(BoxMargin);
    }

    std::function<void()> onFocusLost;

protected:
    void focusOutEvent(QFocusEvent *event) override
    {
        QTextEdit::focusOutEvent(event);
        // A dialog over the window (the Font command's, the warning) or a menu takes the focus
        // only for a while and gives it back: the entry goes on.
        const Qt::FocusReason reason = event->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
            reason == Qt::MenuBarFocusReason)
            return;
        if (onFocusLost)
            onFocusLost();
    }
};

CTextEntry::CTextEntry(ToolContext &context) : m_context(context), m_timers(std::make_unique<QObject>())
{
    // New, Open, Undo and Redo replace the store: the object being typed belongs to no drawing.
    m_store = m_context.doc.AddStoreListener([this] { Discard(); });
}

CTextEntry::~CTextEntry()
{
    m_context.doc.RemoveStoreListener(m_store);
    ReleaseBox();
}

QTextEdit *CTextEntry::Box() const
{
    return m_box;
}

QFont CTextEntry::EntryFont(const platform::Font &font, float zoom)
{
    return font.ToQFont(font.GetSizeInPixels() * zoom);
}

QSize CTextEntry::OneLineBox(const platform::Font &font, float zoom)
{
    const QFontMetrics metrics(EntryFont(font, zoom));
    return QSize(30 * metrics.averageCharWidth() + 2 * BoxMargin, metrics.height() + 8);
}

void CTextEntry::Open(CAbstractText &object, bool newText, const QRect &window, const platform::Font &font,
                      bool vertical, int alignment)
{
    ReleaseBox();
    QWidget *parent = m_context.viewport.EditorParent();
    if (!parent)
        return;
    m_object = &object;
    m_newText = newText;
    m_originalText = object.GetText();
    m_font = font;
    m_vertical = vertical;
    m_alignment = std::clamp(alignment, 0, 2);
    m_brush.reset();
    m_styleChanged = false;

    m_box = new EntryBox(parent);
    m_box->setGeometry(window);
    m_box->setFont(EntryFont(m_font, m_context.viewport.Zoom()));
    QTextOption option = m_box->document()->defaultTextOption();
    option.setAlignment(QtAlignment(m_alignment));
    m_box->document()->setDefaultTextOption(option);
    m_box->setPlainText(m_originalText);
    m_box->moveCursor(QTextCursor::End);
    m_fittingText = m_originalText;
    m_fittingCaret = m_box->textCursor().position();
    QObject::connect(m_box, &QTextEdit::textChanged, m_box, [this] { CheckFits(); });
    m_box->onFocusLost = [this] { FocusLost(); };
    m_box->show();
    m_box->setFocus(Qt::OtherFocusReason);
}

void CTextEntry::FocusLost()
{
    // A press in the view takes the focus before the press arrives, and the press itself ends the
    // entry and does nothing else; anything else that took the focus ends it right after.
    QPointer<EntryBox> box = m_box;
    QTimer::singleShot(0, m_timers.get(), [this, box] {
        if (box && box == m_box)
            Close();
    });
}

void CTextEntry::CheckFits()
{
    if (!m_box || m_checking)
        return;
    QTextDocument *document = m_box->document();
    document->setTextWidth(m_box->viewport()->width());
    if (document->size().height() <= m_box->viewport()->height() + 0.5) {
        m_fittingText = m_box->toPlainText();
        m_fittingCaret = m_box->textCursor().position();
        return;
    }
    // The box does not scroll: what does not fit is refused and the text stays as it was.
    m_checking = true;
    m_box->setPlainText(m_fittingText);
    QTextCursor caret = m_box->textCursor();
    caret.setPosition(std::min(m_fittingCaret, int(m_fittingText.size())));
    m_box->setTextCursor(caret);
    m_checking = false;
    ui().message(QString::fromLatin1(BoxTooSmall), UiIcon::Warning);
}

void CTextEntry::SetAlignment(int alignment)
{
    m_alignment = std::clamp(alignment, 0, 2);
    m_styleChanged = true;
    if (!m_box)
        return;
    QTextOption option = m_box->document()->defaultTextOption();
    option.setAlignment(QtAlignment(m_alignment));
    m_box->document()->setDefaultTextOption(option);
}

void CTextEntry::SetTextStyle(const platform::Font &font, bool vertical, const platform::Brush &brush)
{
    m_font = font;
    m_vertical = vertical;
    m_brush = std::make_unique<platform::Brush>(brush);
    m_styleChanged = true;
    if (m_box)
        m_box->setFont(EntryFont(m_font, m_context.viewport.Zoom()));
}

void CTextEntry::ReleaseBox()
{
    EntryBox *box = std::exchange(m_box, nullptr);
    if (!box)
        return;
    box->onFocusLost = nullptr;
    QObject::disconnect(box, nullptr, nullptr, nullptr);
    box->hide();
    delete box;
}

void CTextEntry::Discard()
{
    ReleaseBox();
    m_object = nullptr;
}

bool CTextEntry::Close()
{
    if (!m_box)
        return false;
    Finish();
    return true;
}

void CTextEntry::Finish()
{
    const QString text = m_box->toPlainText();
    ReleaseBox();
    CAbstractText *object = std::exchange(m_object, nullptr);
    CTarnDoc &doc = m_context.doc;
    GestureState &gesture = m_context.gesture;
    if (doc.selection().ActiveObject == object)
        doc.selection().ActiveObject = nullptr;
    if (!object || (m_newText && gesture.Creating.get() != object)) {
        m_context.viewport.InvalidateAll();
        return;
    }
    const auto applyStyle = [&] {
        // Applied to the finished text, as the Font and alignment commands do to a selected one.
        if (!(object->GetFont() && *object->GetFont() == m_font) ||
            object->HasFlag(ObjectFlags::VerticalText) != m_vertical)
            object->SetFont(&m_font, m_vertical);
        if (m_brush)
            object->SetBrush(m_brush.get());
        if (object->GetTextAlignment() != m_alignment)
            object->SetTextAlignment(m_alignment);
    };
    {
        EditTransaction edit(doc);
        if (m_newText) {
            object->ReopenText();
            if (object->FinishCreateText(text)) {
                applyStyle();
                if (ToolActions::CommitCreating(m_context))
                    edit.Commit();
            } else {
                ToolActions::DropCreating(m_context);
            }
        } else if (text != m_originalText || m_styleChanged) {
            object->ReopenText();
            if (object->FinishCreateText(text)) {
                if (m_styleChanged)
                    applyStyle();
                edit.Commit();
            } else {
                // An existing text whose text was erased leaves the drawing, from whichever
                // layer holds it.
                if (doc.store())
                    RemoveFromStore(*doc.store(), object);
                doc.selection().Forget(object);
                delete object;
                edit.Commit();
            }
        }
    }
    m_context.viewport.InvalidateAll();
    if (onEnded)
        onEnded();
}

#include "ToolFixture.h"

#include "core/RecordingUi.h"
#include "document/DrawingAttributes.h"
#include "objects/Text.h"
#include "objects/TextVector.h"
#include "support/WidgetInput.h"
#include "tools/TextCommands.h"
#include "tools/TextEntry.h"
#include "tools/TextTool.h"
#include "tools/ToolCode.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include <cmath>

using platform::PointF;

namespace
{
class TextToolFixture : public ToolFixture
{
protected:
    TextToolFixture()
    {
        previousUi = setUi(&recorder);
        store().enabledFlags.fill(1);
        view->activateWindow();
        QApplication::setActiveWindow(view.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.get()));
        tools.SelectTool(ToolCode::Text);
    }
    ~TextToolFixture() override { setUi(previousUi); }

    QTextEdit *box() { return view->viewport()->findChild<QTextEdit *>(QStringLiteral("20001")); }

    // Types into the open box as the keyboard would; "\n" is the Enter key.
    void type(const QString &text)
    {
        QTextEdit *edit = box();
        ASSERT_NE(edit, nullptr);
        for (const QChar c : text) {
            if (c == QLatin1Char('\n'))
                pressKey(edit, Qt::Key_Return, QStringLiteral("\r"));
            else
                pressKey(edit, 0, QString(c));
        }
    }

    // A finished text of `kind` on `slot`, spanning a to b.
    CAbstractText *addText(int kind, int slot, PointF a, PointF b, const QString &text)
    {
        const DrawingAttributes &at = drawingAttributes();
        std::unique_ptr<CAbstractText> object;
        if (kind == ToolCode::VectorText)
            object = std::make_unique<CTextVector>(&at.TextPen, &at.TextBrush, &at.TextFont, 0, false);
        else
            object = std::make_unique<CText>(&at.TextPen, &at.TextBrush, &at.TextFont, 0, false);
        object->AddPoint(a);
        object->TrackPoint(b);
        EXPECT_TRUE(object->FinishCreate(true));
        EXPECT_TRUE(object->FinishCreateText(text));
        object->SetLayer(slot);
        auto &list = store().lists[size_t(slot)];
        if (!list)
            list = std::make_unique<CLinkList>();
        CAbstractText *raw = object.release();
        list->Append(raw);
        return raw;
    }

    std::vector<CAbstractText *> texts()
    {
        std::vector<CAbstractText *> found;
        for (auto &list : store().lists)
            if (list)
                for (list->Reset(); list->HasCurrent(); list->Next())
                    if (auto *t = dynamic_cast<CAbstractText *>(list->Current()))
                        found.push_back(t);
        return found;
    }

    RecordingUi recorder;
    Ui *previousUi = nullptr;
};
} // namespace

// A click opens a box one line high and 30 average characters wide at the click point.
TEST_F(TextToolFixture, ClickOpensOneLineBoxAtThePoint)
{
    click({50, 60});
    QTextEdit *edit = box();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->hasFocus());
    const QSize expected = CTextEntry::OneLineBox(drawingAttributes().TextFont, 1.0f);
    EXPECT_EQ(edit->geometry().topLeft(), QPoint(50, 60));
    EXPECT_NEAR(edit->width(), expected.width(), 1);
    EXPECT_NEAR(edit->height(), expected.height(), 1);
    EXPECT_GE(expected.width(), 30 * QFontMetrics(edit->font()).averageCharWidth());
    EXPECT_TRUE(objects().empty()) << "the new text waits for its text";
}

// What is typed into a dragged box, Enter making a new line, becomes one text on the current
// layer when a press elsewhere ends the entry, and that press starts nothing else. The whole
// typing is one undo step.
TEST_F(TextToolFixture, TypeAndClickElsewhereMakesOneTextInOneUndoStep)
{
    const QByteArray before = saved();
    drag({50, 60}, {250, 140});
    ASSERT_NE(box(), nullptr);
    type(QStringLiteral("Hall\nKitchen"));
    click({300, 250});
    EXPECT_EQ(box(), nullptr);
    const std::vector<CAbstractText *> made = texts();
    ASSERT_EQ(made.size(), 1u) << "the press that ends the entry starts no second text";
    EXPECT_EQ(made[0]->GetText(), QStringLiteral("Hall\nKitchen"));
    EXPECT_EQ(made[0]->GetType(), 2);
    EXPECT_NEAR(made[0]->GetBounds().X, 50, 0.5);
    EXPECT_NEAR(made[0]->GetBounds().Y, 60, 0.5);
    EXPECT_NEAR(made[0]->GetFont()->GetSize(), drawingAttributes().TextFont.GetSize(), 1e-4);

    ASSERT_TRUE(doc.history().Undo());
    EXPECT_EQ(saved(), before);
    EXPECT_FALSE(doc.history().CanUndo()) << "typing a text is exactly one undo step";
}

// A press edits an existing text only when it is of the tool's own kind, on a displayed and enabled
// layer and not locked; otherwise it starts a new text.
TEST_F(TextToolFixture, PressEditsOnlyAnUnlockedTextOfTheToolsKind)
{
    const struct {
        const char *name;
        int tool;
        int kind;
        bool locked;
        bool layerEnabled;
        bool edits;
    } cases[] = {
        {"text tool on a text", ToolCode::Text, ToolCode::Text, false, true, true},
        {"vector tool on a vector text", ToolCode::VectorText, ToolCode::VectorText, false, true, true},
        {"vector tool on a plain text", ToolCode::VectorText, ToolCode::Text, false, true, false},
        {"text tool on a vector text", ToolCode::Text, ToolCode::VectorText, false, true, false},
        {"locked text", ToolCode::Text, ToolCode::Text, true, true, false},
        {"text on a disabled layer", ToolCode::Text, ToolCode::Text, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (auto &list : store().lists)
            if (list)
                list->DeleteObjects();
        doc.selection().Clear();
        store().enabledFlags.fill(1);
        CAbstractText *existing = addText(c.kind, 1, {100, 100}, {300, 160}, QStringLiteral("Bedroom"));
        existing->SetLocked(c.locked);
        store().enabledFlags[1] = c.layerEnabled ? 1 : 0;
        tools.SelectTool(c.tool);

        click({110, 108});
        QTextEdit *edit = box();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->toPlainText(), c.edits ? QStringLiteral("Bedroom") : QString());
        if (c.edits)
            EXPECT_EQ(edit->geometry(), QRect(QPoint(100, 100), QPoint(299, 159)));
        tools.CloseTextEntry();
        EXPECT_EQ(texts().size(), 1u) << "an empty new text is discarded";
    }
}

// Editing an existing text changes it in one undo step; erasing its text removes it from its own
// layer (not only the current one); leaving it unchanged makes no undo step.
TEST_F(TextToolFixture, EditingAnExistingText)
{
    const struct {
        const char *name;
        int keysBackspace;
        QString typed;
        size_t textsAfter;
        QString textAfter;
        bool step;
    } cases[] = {
        {"appended", 0, QStringLiteral(" 2"), 1, QStringLiteral("Bath 2"), true},
        {"erased", 4, QString(), 0, QString(), true},
        {"untouched", 0, QString(), 1, QStringLiteral("Bath"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (auto &list : store().lists)
            if (list)
                list->DeleteObjects();
        doc.history().Clear();
        store().currentLayer = 0;
        addText(ToolCode::Text, 3, {100, 100}, {300, 160}, QStringLiteral("Bath"));
        const QByteArray before = saved();

        click({110, 108});
        ASSERT_NE(box(), nullptr);
        for (int i = 0; i < c.keysBackspace; ++i)
            pressKey(box(), Qt::Key_Backspace);
        type(c.typed);
        click({20, 280});

        const std::vector<CAbstractText *> after = texts();
        ASSERT_EQ(after.size(), c.textsAfter);
        if (!after.empty())
            EXPECT_EQ(after[0]->GetText(), c.textAfter);
        EXPECT_EQ(doc.history().CanUndo(), c.step);
        if (c.step) {
            ASSERT_TRUE(doc.history().Undo());
            EXPECT_EQ(saved(), before);
        }
    }
}

// A frame narrower than 10 or lower than 20 drawing units is dropped without a message; a larger
// drag opens the box over the dragged frame.
TEST_F(TextToolFixture, DraggedFrames)
{
    const struct {
        QPoint from, to;
        bool opens;
    } cases[] = {
        {{40, 40}, {45, 140}, false},
        {{40, 40}, {240, 55}, false},
        {{40, 40}, {240, 140}, true},
        {{240, 140}, {40, 40}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x() << "," << c.from.y() << " to " << c.to.x() << ","
                                        << c.to.y());
        drag(c.from, c.to);
        QTextEdit *edit = box();
        EXPECT_EQ(edit != nullptr, c.opens);
        if (edit)
            EXPECT_EQ(edit->geometry(), QRect(QPoint(40, 40), QPoint(239, 139)));
        tools.CloseTextEntry();
        EXPECT_TRUE(recorder.messages().empty());
        EXPECT_EQ(gesture().Creating, nullptr);
    }
}

// The text's font has the same size in drawing units whatever the zoom it was typed at, odd
// zooms and sizes included; the box shows it at the zoom.
TEST_F(TextToolFixture, FontSizeDoesNotDependOnTheZoom)
{
    drawingAttributes().TextFont = platform::Font(QStringLiteral("Arial"), 13.0f);
    const float zooms[] = {0.5f, 1.0f, 2.0f, 0.0f};
    for (const float zoom : zooms) {
        SCOPED_TRACE(zoom);
        for (auto &list : store().lists)
            if (list)
                list->DeleteObjects();
        if (zoom > 0)
            ASSERT_TRUE(view->ZoomOnPoint(zoom, QPoint(0, 0)) || viewState().ZoomFactor == zoom);
        else
            view->OnWholeDrawing(); // a zoom that is no power of two
        const float z = viewState().ZoomFactor;
        view->horizontalScrollBar()->setValue(0);
        view->verticalScrollBar()->setValue(0);
        click({30, 30});
        ASSERT_NE(box(), nullptr);
        EXPECT_NEAR(QFontInfo(box()->font()).pixelSize(), 13.0 * z, 1.0);
        type(QStringLiteral("Store"));
        tools.CloseTextEntry();
        const std::vector<CAbstractText *> made = texts();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->GetFont()->GetSize(), 13.0f) << "zoom " << z;
    }
}

// Typing beyond the bottom of the box is refused with the warning; what fitted stays.
TEST_F(TextToolFixture, TypingBeyondTheBoxWarnsAndKeepsTheText)
{
    click({50, 60});
    type(QStringLiteral("Porch"));
    type(QStringLiteral("\n"));
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text,
              QStringLiteral("Please make the text area larger by dragging one of the handles with the mouse."));
    EXPECT_EQ(recorder.messages()[0].icon, UiIcon::Warning);
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("Porch"));
    EXPECT_EQ(box()->textCursor().position(), 5);
    type(QStringLiteral("es"));
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("Porches"));
}

// The alignment commands act on the open box and keep its text and caret; the text takes the
// alignment when the entry ends.
TEST_F(TextToolFixture, AlignmentWhileTypingKeepsTextAndCaret)
{
    drag({40, 40}, {300, 200});
    type(QStringLiteral("Laundry\nDry"));
    QTextCursor caret = box()->textCursor();
    caret.setPosition(3);
    box()->setTextCursor(caret);
    TextCommands::SetAlignment(tools.context(), tools.textEntry(), 2);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("Laundry\nDry"));
    EXPECT_EQ(box()->textCursor().position(), 3);
    EXPECT_TRUE(box()->hasFocus());
    EXPECT_EQ(box()->document()->defaultTextOption().alignment(), Qt::AlignRight);
    tools.CloseTextEntry();
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0]->GetTextAlignment(), 2);
}

// The entry ends when another widget takes the focus, and when another tool is chosen.
TEST_F(TextToolFixture, FocusLossAndToolChangeEndTheEntry)
{
    QLineEdit other(view.get());
    other.show();
    click({50, 60});
    type(QStringLiteral("Garage"));
    other.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(box(), nullptr);
    ASSERT_EQ(texts().size(), 1u);

    click({50, 160});
    type(QStringLiteral("Shed"));
    tools.SelectTool(ToolCode::Line);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(texts().size(), 2u);
}

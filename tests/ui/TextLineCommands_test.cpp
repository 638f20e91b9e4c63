#include "app/SettingsFixture.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "document/DrawingAttributes.h"
#include "document/LinkList.h"
#include "document/Selection.h"
#include "document/UndoHistory.h"
#include "objects/AbstractLine.h"
#include "objects/Rectangle.h"
#include "objects/Text.h"
#include "support/SavedBytes.h"
#include "support/WidgetInput.h"
#include "tools/TextEntry.h"
#include "tools/ToolCode.h"
#include "tools/ToolManager.h"
#include "ui/MainFrame.h"
#include "ui/dialogs/LineThicknessDialog.h"
#include "ui/dialogs/TextFontDialog.h"
#include "ui/palettes/CapToolBar.h"
#include "view/TarnView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <set>

using namespace CommandId;
using platform::PointF;

namespace
{
// The real frame with a drawing of its own; objects are added to the Base layer directly.
class LineTextFrame : public SettingsFixture<>
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        UnitSetting = UnitPixel;
        ScaleSetting = 1;
        settings().FlickerFree = false;
        settings().ShowScale = false;
        ProcessState::ResetDrawingValues();
        frame = std::make_unique<CMainFrame>();
        frame->fileDialogs().saveName = [](QWidget *, const QString &) { return QString(); };
        ASSERT_TRUE(frame->NewDocument());
        frame->show();
        frame->activateWindow();
        QApplication::setActiveWindow(frame.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        frame->view()->setFocus();
    }
    void TearDown() override
    {
        frame.reset();
        ProcessState::ResetDrawingValues();
        SettingsFixture::TearDown();
    }

    CTarnDoc &doc() { return frame->document(); }
    DrawingAttributes &attributes() { return drawingAttributes(); }

    CDrawObject *add(std::unique_ptr<CDrawObject> object, bool selected)
    {
        object->SetLayer(0);
        CDrawObject *raw = object.release();
        doc().store()->lists[0]->Append(raw);
        if (selected) {
            raw->Select(true);
            doc().selection().SelectionList.push_back(raw);
        }
        return raw;
    }
    CDrawObject *addBox(PointF a, PointF b, bool selected = true)
    {
        const platform::Pen pen(0xFF000000, 1.0f);
        const platform::Brush fill(0xFFFFFFFF);
        auto box = std::make_unique<CRectangle>(&pen, &fill);
        box->AddPoint(a);
        box->TrackPoint(b);
        EXPECT_TRUE(box->FinishCreate(true));
        return add(std::move(box), selected);
    }
    CDrawObject *addText(PointF a, PointF b, const QString &text, bool selected = true)
    {
        const DrawingAttributes &at = attributes();
        auto object = std::make_unique<CText>(&at.TextPen, &at.TextBrush, &at.TextFont, 0, false);
        object->AddPoint(a);
        object->TrackPoint(b);
        EXPECT_TRUE(object->FinishCreate(true));
        EXPECT_TRUE(object->FinishCreateText(text));
        return add(std::move(object), selected);
    }
    std::vector<CDrawObject *> objects()
    {
        std::vector<CDrawObject *> found;
        for (const CLLNode *n = doc().store()->lists[0]->head(); n; n = n->next.get())
            found.push_back(n->object);
        return found;
    }
    QByteArray saved() { return SavedBytes(doc()); }

    // Runs `command`, whose modal dialog `answer` fills in and closes.
    void runWithDialog(int command, std::function<void(QDialog &)> answer)
    {
        QTimer::singleShot(0, [answer] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
        });
        frame->OnCommand(command);
    }

    QWidget *viewport() { return frame->view()->viewport(); }
    void clickView(QPoint at)
    {
        mousePress(viewport(), at);
        mouseRelease(viewport(), at);
    }
    void dragView(QPoint from, QPoint to)
    {
        mousePress(viewport(), from);
        mouseMoveHeld(viewport(), (from + to) / 2);
        mouseMoveHeld(viewport(), to);
        mouseRelease(viewport(), to);
    }
    QTextEdit *box() { return viewport()->findChild<QTextEdit *>(QStringLiteral("20001")); }

    RecordingUi recorder;
    UiScope scope{recorder};
    std::unique_ptr<CMainFrame> frame;
};
} // namespace

// Width and dash commands change the pen of new objects and, as one undo step that Undo takes back
// to the saved bytes, the outline of every selected object. A dash always means width 1.
TEST_F(LineTextFrame, WidthAndDashCommandsChangeTheSelectionInOneStep)
{
    const struct {
        int command;
        float width;
        platform::DashStyle dash;
    } cases[] = {
        {LineWidth0, 0.0f, platform::DashStyleSolid},    {LineWidth01, 0.1f, platform::DashStyleSolid},
        {LineWidth2, 2.0f, platform::DashStyleSolid},    {LineWidth4, 4.0f, platform::DashStyleSolid},
        {LineDashed, 1.0f, platform::DashStyleDash},     {LineDotted, 1.0f, platform::DashStyleDot},
        {LineDashDot, 1.0f, platform::DashStyleDashDot}, {LineDashDotDot, 1.0f, platform::DashStyleDashDotDot},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        drawingState().modified = false;
        ASSERT_TRUE(frame->NewDocument());
        attributes().CurrentPen.SetWidth(3.0f);
        CDrawObject *first = addBox({10, 10}, {60, 60});
        CDrawObject *second = addBox({100, 10}, {160, 60});
        const QByteArray before = saved();
        ASSERT_TRUE(frame->OnCommand(c.command));
        EXPECT_EQ(attributes().CurrentPen.GetWidth(), c.width);
        EXPECT_EQ(attributes().CurrentPen.GetDashStyle(), c.dash);
        for (CDrawObject *o : {first, second}) {
            EXPECT_EQ(o->GetPen()->GetWidth(), c.width);
            EXPECT_EQ(o->GetPen()->GetDashStyle(), c.dash);
        }
        ASSERT_TRUE(doc().history().Undo());
        EXPECT_EQ(saved(), before);
        EXPECT_FALSE(doc().history().CanUndo());
    }
}

// A width or dash shows checked for the current pen only while nothing is selected.
TEST_F(LineTextFrame, WidthChecksFollowThePenWhileNothingIsSelected)
{
    ASSERT_TRUE(frame->OnCommand(LineWidth2));
    EXPECT_TRUE(frame->IsChecked(LineWidth2));
    EXPECT_FALSE(frame->IsChecked(LineWidth1));
    EXPECT_FALSE(frame->IsChecked(LineDashed));
    addBox({10, 10}, {60, 60});
    EXPECT_FALSE(frame->IsChecked(LineWidth2)) << "the selection's own widths are what counts then";
    doc().selection().Clear();
    ASSERT_TRUE(frame->OnCommand(LineDotted));
    EXPECT_TRUE(frame->IsChecked(LineDotted));
    EXPECT_FALSE(frame->IsChecked(LineWidth1)) << "a dotted pen of width 1 is not the solid width 1";
    EXPECT_FALSE(frame->IsChecked(SetLineWidth));
}

// The cap buttons set both ends' kinds and the dimension flag, on new lines and on the selection.
TEST_F(LineTextFrame, CapButtonsSetTheEndsOfNewAndSelectedLines)
{
    const struct {
        int command;
        int start, end;
        bool dimension;
    } cases[] = {
        {CapTriangleEnd, 0, 1, false},     {CapTriangleStart, 1, 0, false},  {CapArrowBoth, 3, 3, false},
        {CapArrowDimension, 3, 3, true},   {CapCircleDimension, 9, 9, true}, {CapBackwardSlashStart, 8, 0, false},
        {CapLargeTriangleEnd, 0, 2, false}, {CapPlainLine, 0, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        drawingState().modified = false;
        ASSERT_TRUE(frame->NewDocument());
        attributes().StartCapKind = attributes().EndCapKind = 5;
        attributes().DimensionCaps = true;
        CDrawObject *selected = addBox({10, 10}, {60, 60});
        const QByteArray before = saved();
        ASSERT_TRUE(frame->OnCommand(c.command));
        EXPECT_EQ(attributes().StartCapKind, c.start);
        EXPECT_EQ(attributes().EndCapKind, c.end);
        EXPECT_EQ(attributes().DimensionCaps, c.dimension);
        EXPECT_EQ(selected->GetStartCap(), c.start);
        EXPECT_EQ(selected->GetEndCap(), c.end);
        EXPECT_TRUE(frame->IsChecked(c.command));
        ASSERT_TRUE(doc().history().Undo());
        EXPECT_EQ(saved(), before);

        // The next line drawn has those ends, and is a dimension line when the flag is set.
        doc().selection().Clear();
        frame->OnCommand(ToolLine);
        mousePress(viewport(), {50, 200});
        for (int x = 80; x <= 200; x += 40)
            mouseMoveHeld(viewport(), {x, 200});
        mouseRelease(viewport(), {200, 200});
        CDrawObject *line = objects().back();
        EXPECT_EQ(line->GetType(), c.dimension ? 6 : 4);
        EXPECT_EQ(line->GetStartCap(), c.start);
        EXPECT_EQ(line->GetEndCap(), c.end);
    }
}

// Line Thickness: the arrows step the width in quarters from position 4; OK sets a solid pen of
// the typed width; a value that is no width is refused and Cancel changes nothing.
TEST_F(LineTextFrame, LineThicknessDialog)
{
    CLineThickness dialog(2.5f);
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("1005"));
    auto *spin = dialog.findChild<QSpinBox *>(QStringLiteral("1091"));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("2.5"));
    EXPECT_EQ(spin->minimum(), 1);
    EXPECT_EQ(spin->maximum(), 200);
    EXPECT_EQ(spin->value(), 4);
    spin->stepUp();
    EXPECT_EQ(edit->text(), QStringLiteral("1.25"));

    const struct {
        const char *typed;
        bool accepted;
        float width;
    } cases[] = {{"0.75", true, 0.75f}, {"12", true, 12.0f}, {"abc", false, 1.0f}, {"-2", false, 1.0f},
                 {"inf", false, 1.0f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        attributes().CurrentPen = platform::Pen(0xFF000000, 1.0f);
        attributes().CurrentPen.SetDashStyle(platform::DashStyleDash);
        recorder.clear();
        runWithDialog(SetLineWidth, [&](QDialog &d) {
            retypeControl(d, "1005", QString::fromLatin1(c.typed));
            clickControl(d, "1");
            if (d.isVisible())
                clickControl(d, "2");
        });
        EXPECT_EQ(attributes().CurrentPen.GetWidth(), c.width);
        EXPECT_EQ(attributes().CurrentPen.GetDashStyle(),
                  c.accepted ? platform::DashStyleSolid : platform::DashStyleDash);
        EXPECT_EQ(recorder.messages().size(), c.accepted ? 0u : 1u);
    }
}

// Font: the chosen face, size, style and opaque colour become the font of new text and of every
// selected object that has a font, as one undo step; objects without a font are left alone.
TEST_F(LineTextFrame, FontCommandAppliesToNewAndSelectedText)
{
    CDrawObject *text = addText({20, 20}, {220, 80}, QStringLiteral("Lounge"));
    CDrawObject *box = addBox({20, 100}, {80, 160});
    const QByteArray before = saved();
    runWithDialog(TextFont, [](QDialog &d) {
        auto &dialog = static_cast<CTextFontDialog &>(d);
        d.findChild<QDoubleSpinBox *>(QStringLiteral("Size"))->setValue(18);
        d.findChild<QCheckBox *>(QStringLiteral("Bold"))->setChecked(true);
        d.findChild<QCheckBox *>(QStringLiteral("Underline"))->setChecked(true);
        dialog.setColor(0x80C02020);
        clickControl(d, "1");
    });
    const platform::Font &font = attributes().TextFont;
    EXPECT_EQ(font.GetFamily(), QStringLiteral("Arial")) << "a face the user did not change stays as it was";
    EXPECT_EQ(font.GetSize(), 24.0f);
    EXPECT_EQ(font.GetStyle(), platform::FontStyleBold | platform::FontStyleUnderline);
    EXPECT_EQ(attributes().TextBrush.GetColor(), 0xFFC02020u) << "the colour is made opaque";
    ASSERT_NE(text->GetFont(), nullptr);
    EXPECT_EQ(*text->GetFont(), font);
    EXPECT_EQ(text->GetBrush()->GetColor(), 0xFFC02020u);
    EXPECT_EQ(box->GetBrush()->GetColor(), 0xFFFFFFFFu);
    ASSERT_TRUE(doc().history().Undo());
    EXPECT_EQ(saved(), before);

    // Cancel changes nothing.
    const platform::Font kept = attributes().TextFont;
    runWithDialog(TextFont, [](QDialog &d) {
        d.findChild<QCheckBox *>(QStringLiteral("Italic"))->setChecked(true);
        clickControl(d, "2");
    });
    EXPECT_EQ(attributes().TextFont, kept);
}

// The font chooser's vertical-writing box, and a face whose name begins with "@", both make new
// text vertical.
TEST_F(LineTextFrame, VerticalWriting)
{
    const struct {
        const char *face;
        bool box;
        bool vertical;
    } cases[] = {{"Arial", false, false}, {"Arial", true, true}, {"@Gothic", false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.face);
        drawingState().modified = false;
        ASSERT_TRUE(frame->NewDocument());
        attributes().TextFont = platform::Font(QString::fromLatin1(c.face), 16.0f);
        attributes().TextVertical = false;
        runWithDialog(TextFont, [&](QDialog &d) {
            d.findChild<QCheckBox *>(QStringLiteral("Vertical"))->setChecked(c.box);
            clickControl(d, "1");
        });
        EXPECT_EQ(attributes().TextVertical, c.vertical);
        frame->OnCommand(ToolText);
        dragView({40, 200}, {240, 400});
        ASSERT_NE(box(), nullptr);
        typeText(box(), QStringLiteral("N"));
        const size_t before = objects().size();
        frame->OnCommand(ToolPointer);
        ASSERT_EQ(objects().size(), before + 1);
        EXPECT_EQ(objects().back()->HasFlag(ObjectFlags::VerticalText), c.vertical);
    }
}

// While a text is being typed the Font and alignment commands work on its box and leave it open;
// a line or layer command and a tool end the entry first, so the typed text is in the
// drawing as an undo step of its own.
TEST_F(LineTextFrame, WhichCommandsEndTheTyping)
{
    const struct {
        int command;
        bool endsEntry;
    } cases[] = {
        {TextAlignCenter, false}, {TextAlignRight, false}, {LineWidth3, true}, {CapArrowBoth, true},
        {LayerEnableAll, true},   {ToolLine, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        drawingState().modified = false;
        ASSERT_TRUE(frame->NewDocument());
        frame->OnCommand(ToolText);
        dragView({40, 40}, {240, 140});
        ASSERT_NE(box(), nullptr);
        typeText(box(), QStringLiteral("Study"));
        frame->OnCommand(c.command);
        EXPECT_EQ(box() == nullptr, c.endsEntry);
        frame->tools().CloseTextEntry();
        ASSERT_EQ(objects().size(), 1u);
        EXPECT_EQ(static_cast<CText *>(objects()[0])->GetText(), QStringLiteral("Study"));
    }
}

// Cut, Copy and Paste act on the open box's text and leave the drawing alone.
TEST_F(LineTextFrame, ClipboardCommandsWorkOnTheOpenBox)
{
    frame->OnCommand(ToolText);
    dragView({40, 40}, {240, 140});
    ASSERT_NE(box(), nullptr);
    ASSERT_TRUE(box()->hasFocus());
    typeText(box(), QStringLiteral("Deck"));
    box()->selectAll();
    ASSERT_TRUE(frame->OnCommand(Cut));
    EXPECT_EQ(box()->toPlainText(), QString());
    ASSERT_TRUE(frame->OnCommand(Paste));
    ASSERT_TRUE(frame->OnCommand(Paste));
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("DeckDeck"));
    EXPECT_TRUE(objects().empty());
    EXPECT_TRUE(frame->view()->gesture().PasteBuffer.empty());
}

// The lines palette: 17 buttons in one column in both sizes, shown and hidden by its button, its
// cap buttons drawn from the cap table (every family's picture differs); nine double clicks bring
// back the Triangle family, and the first moves a start cap to the Large Triangle.
TEST_F(LineTextFrame, LinesPalette)
{
    for (const int size : {1, 2}) {
        CCapToolBar *palette = frame->linesPalette(size);
        ASSERT_NE(palette, nullptr);
        palette->layout()->activate();
        EXPECT_EQ(palette->commands().size(), 17u);
        const QAbstractButton *first = palette->button(CapPlainLine);
        const QAbstractButton *last = palette->button(SetLineWidth);
        EXPECT_EQ(first->x(), last->x()) << "one column";
        EXPECT_GT(last->y(), first->y());
    }
    settings().PaletteZoom = 1;
    EXPECT_FALSE(frame->linesPalette()->isVisible());
    ASSERT_TRUE(frame->OnCommand(LinesPalette));
    EXPECT_TRUE(frame->linesPalette(1)->isVisible());
    EXPECT_FALSE(frame->linesPalette(2)->isVisible());
    EXPECT_TRUE(frame->IsChecked(LinesPalette));

    CCapToolBar *palette = frame->linesPalette(1);
    const QSize side = palette->button(CapPlainLine)->iconSize();
    std::set<QByteArray> pictures;
    for (int family = 0; family < 9; ++family) {
        const QImage image = palette->button(palette->commands()[3])->icon().pixmap(side).toImage();
        QByteArray bits(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes()));
        pictures.insert(bits);
        CDrawObject *box = addBox({10, 10}, {50, 50});
        if (family == 0) {
            ASSERT_TRUE(frame->OnCommand(CapTriangleStart));
            EXPECT_EQ(palette->commands()[1], CapTriangleEnd);
        }
        QTest::mouseDClick(palette->button(palette->commands()[5]), Qt::LeftButton);
        if (family == 0) {
            EXPECT_EQ(attributes().StartCapKind, 2);
            EXPECT_EQ(attributes().EndCapKind, 0);
            EXPECT_EQ(box->GetStartCap(), 2) << "the selection takes the new family's cap";
            EXPECT_EQ(palette->commands()[1], CapLargeTriangleEnd);
        }
        doc().selection().Clear();
    }
    EXPECT_EQ(pictures.size(), 9u) << "each family's picture shows its own cap";
    EXPECT_EQ(palette->family(), 0);
    EXPECT_EQ(palette->commands()[1], CapTriangleEnd);
    EXPECT_EQ(attributes().StartCapKind, 1) << "after Circle the Triangle family again";
}

// Font while a text is being typed: the box shows the chosen font at once, the box stays open with
// its text, and the text, new or existing, gets the font and colour when the entry ends.
TEST_F(LineTextFrame, FontWhileTypingGoesToTheText)
{
    const struct {
        const char *name;
        bool existing;
    } cases[] = {{"new text", false}, {"existing text", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        drawingState().modified = false;
        ASSERT_TRUE(frame->NewDocument());
        doc().store()->enabledFlags.fill(1);
        if (c.existing) {
            addText({40, 40}, {240, 140}, QStringLiteral("Attic"), false);
            frame->OnCommand(ToolText);
            clickView({50, 50});
        } else {
            frame->OnCommand(ToolText);
            dragView({40, 40}, {240, 140});
        }
        ASSERT_NE(box(), nullptr);
        typeText(box(), QStringLiteral("!"));
        runWithDialog(TextFont, [](QDialog &d) {
            d.findChild<QCheckBox *>(QStringLiteral("Italic"))->setChecked(true);
            static_cast<CTextFontDialog &>(d).setColor(0xFF008000);
            clickControl(d, "1");
        });
        ASSERT_NE(box(), nullptr);
        EXPECT_TRUE(box()->font().italic());
        const QByteArray before = saved();
        frame->OnCommand(ToolPointer);
        ASSERT_EQ(objects().size(), 1u);
        CDrawObject *text = objects()[0];
        EXPECT_TRUE(text->GetFont()->IsItalic());
        EXPECT_EQ(text->GetBrush()->GetColor(), 0xFF008000u);
        ASSERT_TRUE(doc().history().Undo());
        EXPECT_EQ(saved(), before) << "the typing with its font is one step";
    }
}

#include "app/SettingsFixture.h"

#include "TestPaths.h"
#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "document/LinkList.h"
#include "document/Selection.h"
#include "document/UndoHistory.h"
#include "objects/ImageLib.h"
#include "objects/Rectangle.h"
#include "tools/ClipboardCommands.h"
#include "ui/MainFrame.h"
#include "ui/QtClipboardPort.h"
#include "view/TarnView.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <QTextEdit>

using namespace CommandId;
using platform::PointF;

namespace
{
constexpr QRgb Fill = 0xFF2080C0;
constexpr QRgb White = 0xFFFFFFFF;
} // namespace

// The real frame with its view and the QClipboard of the offscreen platform, which Qt keeps in
// the process: what Copy puts there can be read back as another program would.
class ClipboardFrame : public SettingsFixture<>
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        UnitSetting = UnitPixel;
        ScaleSetting = 1;
        settings().FlickerFree = false;
        ProcessState::ResetDrawingValues();
        QGuiApplication::clipboard()->clear();
        frame = std::make_unique<CMainFrame>();
        // No file dialog ever shows.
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
        QGuiApplication::clipboard()->clear();
        ProcessState::ResetDrawingValues();
        SettingsFixture::TearDown();
    }

    // A filled box without outline from a to b on the Base layer, selected.
    CDrawObject *addSelectedBox(PointF a, PointF b)
    {
        const platform::Brush fill(Fill);
        auto box = std::make_unique<CRectangle>(nullptr, &fill);
        box->AddPoint(a);
        box->TrackPoint(b);
        EXPECT_TRUE(box->FinishCreate(true));
        box->SetLayer(0);
        CDrawObject *raw = box.release();
        frame->document().store()->lists[0]->Append(raw);
        raw->Select(true);
        frame->document().selection().SelectionList.push_back(raw);
        return raw;
    }
    // A new drawing, the changes of the last one dropped without a question.
    void fresh()
    {
        drawingState().modified = false;
        ASSERT_TRUE(frame->NewDocument());
    }
    std::vector<CDrawObject *> objects() const
    {
        std::vector<CDrawObject *> found;
        for (const CLLNode *n = frame->document().store()->lists[0]->head(); n; n = n->next.get())
            found.push_back(n->object);
        return found;
    }
    std::vector<std::unique_ptr<CDrawObject>> &buffer() { return frame->view()->gesture().PasteBuffer; }
    void key(Qt::Key k, Qt::KeyboardModifiers mods) { QTest::keyClick(frame->view(), k, mods); }
    const QMimeData *clipboardData() const { return QGuiApplication::clipboard()->mimeData(); }

    RecordingUi recorder;
    UiScope scope{recorder};
    std::unique_ptr<CMainFrame> frame;
};

// Every key of the three commands reaches them through the accelerator table.
TEST_F(ClipboardFrame, TheKeysOfCutCopyAndPaste)
{
    struct Case {
        const char *label;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        size_t objectsAfter; // starting from one selected box
        size_t bufferAfter;
    };
    const Case cases[] = {
        {"Ctrl+C copies", Qt::Key_C, Qt::ControlModifier, 1, 1},
        {"Ctrl+Insert copies", Qt::Key_Insert, Qt::ControlModifier, 1, 1},
        {"Ctrl+X cuts", Qt::Key_X, Qt::ControlModifier, 0, 1},
        {"Shift+Delete cuts", Qt::Key_Delete, Qt::ShiftModifier, 0, 1},
        {"Ctrl+V pastes nothing new from an empty buffer", Qt::Key_V, Qt::ControlModifier, 1, 0},
        {"Shift+Insert pastes likewise", Qt::Key_Insert, Qt::ShiftModifier, 1, 0},
    };
    for (const Case &c : cases) {
        fresh();
        QGuiApplication::clipboard()->clear();
        ClipboardCommands::ClearBuffer(frame->view()->gesture());
        addSelectedBox({20, 20}, {60, 40});
        key(c.key, c.mods);
        EXPECT_EQ(objects().size(), c.objectsAfter) << c.label;
        EXPECT_EQ(buffer().size(), c.bufferAfter) << c.label;
    }
    // Paste's keys with something buffered.
    fresh();
    addSelectedBox({20, 20}, {60, 40});
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    key(Qt::Key_Insert, Qt::ShiftModifier);
    ASSERT_EQ(objects().size(), 3u);
    EXPECT_NEAR(objects()[2]->GetBounds().X, 40, 0.01f);
}

// Cut and Copy need something to work on; Paste and Clear Clipboard are always there.
TEST_F(ClipboardFrame, CommandStates)
{
    frame->UpdateCommandUi();
    EXPECT_FALSE(frame->IsEnabled(Cut));
    EXPECT_FALSE(frame->IsEnabled(Copy));
    EXPECT_TRUE(frame->IsEnabled(Paste));
    EXPECT_TRUE(frame->IsEnabled(ClearClipboard));
    addSelectedBox({20, 20}, {60, 40});
    EXPECT_TRUE(frame->IsEnabled(Cut));
    EXPECT_TRUE(frame->IsEnabled(Copy));
}

// The picture on the system clipboard: 32 bits, the integer bounds of the selection 1:1 on white
// ((10.5, 20.2, 30, 40) spans 32 x 42 pixels), and the same picture as SVG, whose drawing lands on
// the same pixels. The program's own format is there and empty.
TEST_F(ClipboardFrame, ThePictureAndTheSvgOfTheSelection)
{
    addSelectedBox({10.5f, 20.2f}, {40.5f, 60.2f});
    ASSERT_TRUE(frame->OnCommand(Copy));
    const QMimeData *data = clipboardData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(QString::fromLatin1(QtClipboardPort::PrivateFormat)));
    EXPECT_TRUE(data->data(QString::fromLatin1(QtClipboardPort::PrivateFormat)).isEmpty());
    ASSERT_TRUE(data->hasImage());
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(picture.size(), QSize(32, 42));
    EXPECT_EQ(picture.depth(), 32);
    EXPECT_FALSE(picture.hasAlphaChannel());

    QSvgRenderer svg(data->data(QString::fromLatin1(QtClipboardPort::SvgFormat)));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBoxF(), QRectF(0, 0, 32, 42));
    QImage drawn(32, 42, QImage::Format_RGB32);
    drawn.fill(0xFFFF00FF);
    {
        QPainter painter(&drawn);
        svg.render(&painter, QRectF(0, 0, 32, 42));
    }
    struct Probe {
        const char *label;
        QPoint pixel;
        QRgb color;
    };
    // The box covers pixels 1..29 across and 1..39 down wholly, and column 0 and 30 and rows 0
    // and 40 in part (10.5..40.5 by 20.2..60.2); the last column and row are white.
    const Probe probes[] = {
        {"inside, near the top-left", {2, 2}, Fill},
        {"inside, near the bottom-right", {29, 39}, Fill},
        {"the white row below the box", {15, 41}, White},
        {"the white column right of the box", {31, 20}, White},
    };
    for (const Probe &p : probes) {
        EXPECT_EQ(picture.pixel(p.pixel), p.color) << "picture, " << p.label;
        EXPECT_EQ(drawn.pixel(p.pixel), p.color) << "SVG, " << p.label;
    }
}

// Another program's picture or text is pasted only after Clear Clipboard has emptied the buffer,
// the picture as an image object of its size at (40, 40).
TEST_F(ClipboardFrame, AnotherProgramsPictureAndText)
{
    addSelectedBox({20, 20}, {60, 40});
    frame->OnCommand(Copy);
    QImage outside(30, 20, QImage::Format_RGB32);
    outside.fill(0xFFFF0000);
    QGuiApplication::clipboard()->setImage(outside);
    frame->OnCommand(Paste);
    ASSERT_EQ(objects().size(), 2u);
    EXPECT_EQ(objects()[1]->GetType(), 9) << "the buffer goes first";

    frame->OnCommand(ClearClipboard);
    EXPECT_TRUE(buffer().empty());
    frame->OnCommand(Paste);
    ASSERT_EQ(objects().size(), 3u);
    ASSERT_EQ(objects()[2]->GetType(), 22);
    const auto *image = static_cast<const CImageLib *>(objects()[2]);
    EXPECT_EQ(image->GetImage()->GetWidth(), 30);
    EXPECT_EQ(image->GetBounds(), platform::RectF(40, 40, 30, 20));

    QGuiApplication::clipboard()->setText(QStringLiteral("Living room"));
    frame->OnCommand(Paste);
    ASSERT_EQ(objects().size(), 4u);
    EXPECT_EQ(objects()[3]->GetType(), 2);
    EXPECT_EQ(objects()[3]->GetBounds(), platform::RectF(40, 40, 200, 200));
    EXPECT_EQ(frame->document().history().UndoCount(), 3);
}

// The buffer belongs to the run, not to a drawing: what was copied can be pasted into a new
// drawing and into an opened one.
TEST_F(ClipboardFrame, TheBufferSurvivesNewAndOpen)
{
    addSelectedBox({20, 20}, {60, 40});
    frame->OnCommand(Copy);
    fresh();
    ASSERT_TRUE(objects().empty());
    ASSERT_TRUE(frame->OnCommand(Paste));
    ASSERT_EQ(objects().size(), 1u);
    EXPECT_NEAR(objects()[0]->GetBounds().X, 30, 0.01f);

    drawingState().modified = false;
    ASSERT_TRUE(frame->LoadDocument(QStringLiteral(VELLUMET_SAMPLES "/house.vdw")));
    const CLayers &layers = *frame->document().store();
    const int before = layers.lists[size_t(layers.currentLayer)]->count();
    ASSERT_TRUE(frame->OnCommand(Paste));
    EXPECT_EQ(layers.lists[size_t(layers.currentLayer)]->count(), before + 1);
    EXPECT_NEAR(layers.lists[size_t(layers.currentLayer)]->LastObject()->GetBounds().X, 40, 0.01f);
}

// While a text field has the focus, Cut, Copy and Paste work on its text, from the keys and from
// the menu alike, and the drawing, the buffer and the picture stay as they were.
TEST_F(ClipboardFrame, ATextFieldWithTheFocusTakesTheCommands)
{
    CDrawObject *box = addSelectedBox({20, 20}, {60, 40});
    frame->OnCommand(Copy);
    const CDrawObject *buffered = buffer().front().get();
    const int steps = frame->document().history().UndoCount();

    auto *editor = new QTextEdit(frame->view());
    editor->setPlainText(QStringLiteral("Bedroom 2"));
    editor->show();
    editor->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), editor);
    editor->selectAll();
    ASSERT_TRUE(frame->OnCommand(Copy));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Bedroom 2"));
    ASSERT_TRUE(frame->OnCommand(Cut));
    EXPECT_TRUE(editor->toPlainText().isEmpty());
    ASSERT_TRUE(frame->OnCommand(Paste));
    ASSERT_TRUE(frame->OnCommand(Paste));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Bedroom 2Bedroom 2"));

    auto *field = new QLineEdit(frame->view());
    field->show();
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("Bedroom 2"));

    EXPECT_EQ(objects(), std::vector<CDrawObject *>{box});
    ASSERT_EQ(buffer().size(), 1u);
    EXPECT_EQ(buffer().front().get(), buffered);
    EXPECT_EQ(frame->document().history().UndoCount(), steps);
    delete editor;
    delete field;
}

// A clipboard that cannot be reached: the frame's commands tell the user and go on, so Copy still
// fills the buffer and Paste still places its copies.
TEST_F(ClipboardFrame, AnUnreachableClipboardIsToldAndTheCommandsGoOn)
{
    class Unreachable : public ClipboardPort
    {
    public:
        unsigned PutPicture(const Picture &) override { return OpenFailed; }
        Incoming Take() override
        {
            Incoming incoming;
            incoming.failures = OpenFailed;
            return incoming;
        }
    };
    frame->setClipboard(std::make_unique<Unreachable>());
    addSelectedBox({20, 20}, {60, 40});
    key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text, QStringLiteral("Error Opening Clipboard"));
    EXPECT_EQ(buffer().size(), 1u);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(objects().size(), 2u);
    EXPECT_EQ(recorder.messages().size(), 1u) << "a Paste from the buffer does not look at the clipboard";

    frame->OnCommand(ClearClipboard);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(recorder.messages().size(), 2u);
    EXPECT_EQ(recorder.messages()[1].text, QStringLiteral("Error Opening Clipboard"));
    EXPECT_EQ(objects().size(), 2u);
}

// Arrow-key nudges stay one open step until the next press in the view; a Cut or Paste right
// after them is still a step of its own, so one Undo takes back the Paste and leaves the nudges.
TEST_F(ClipboardFrame, APasteAfterNudgesIsAStepOfItsOwn)
{
    CDrawObject *box = addSelectedBox({20, 20}, {60, 40});
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_Right, Qt::NoModifier);
    key(Qt::Key_Right, Qt::NoModifier);
    ASSERT_NEAR(box->GetBounds().X, 22, 0.01f);
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(objects().size(), 2u);
    ASSERT_TRUE(frame->OnCommand(Undo));
    ASSERT_EQ(objects().size(), 1u);
    EXPECT_NEAR(objects()[0]->GetBounds().X, 22, 0.01f) << "the nudges stay";
    ASSERT_TRUE(frame->OnCommand(Undo));
    EXPECT_NEAR(objects()[0]->GetBounds().X, 20, 0.01f);
}

/*
 * Tests CTextureDialog through its static hooks. The fixture saves a 4x4 red PNG in a temporary
 * directory and replaces the file chooser with one that returns chosenFile, so each test decides
 * what the assign button loads. Tests build brushes with a known scale and turn, open the dialog
 * on them, and find controls by numeric object name, then type or click through the WidgetInput
 * helpers. The last test runs the whole path from the main frame's Object Properties command, with
 * run hooks that click and type in both dialogs, and checks saved document bytes across undo and
 * redo.
 */
#include "app/SettingsFixture.h"

#include "core/CommandId.h"
#include "core/RecordingUi.h"
#include "core/StringTable.h"
#include "core/UiScope.h"
#include "document/LinkList.h"
#include "document/UndoHistory.h"
#include "objects/Rectangle.h"
#include "styling/TextureTransform.h"
#include "support/SavedBytes.h"
#include "support/WidgetInput.h"
#include "ui/MainFrame.h"
#include "ui/dialogs/ObjectPropertiesDialog.h"
#include "ui/dialogs/TextureDialog.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace
{
// Opaque red in ARGB, the colour of every pixel of the saved picture, so a preview pixel can be
// compared with it exactly.
constexpr QRgb Red = 0xFFFF0000;

class TextureDialogTest : public SettingsFixture<>
{
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        // Drawing values are process-wide, so they are reset on both sides of each test to keep
        // one test's values out of the next.
        ProcessState::ResetDrawingValues();
        ASSERT_TRUE(dir.isValid());
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Red);
        picture = dir.filePath(QStringLiteral("red.png"));
        ASSERT_TRUE(red.save(picture));
        // The texture button gets whatever chosenFile holds at click time, read through this, so a
        // test can set it after the dialog already exists.
        CTextureDialog::setFileChooser([this](QWidget *) { return chosenFile; });
    }
    void TearDown() override
    {
        // The hooks are static and outlive the fixture; clearing all four keeps a hook that
        // captured this test's locals from running in a later test.
        CTextureDialog::setFileChooser({});
        CTextureDialog::setRunHook({});
        CObjectPropertiesDialog::setRunHook({});
        CObjectPropertiesDialog::setTextureChooser({});
        ProcessState::ResetDrawingValues();
        SettingsFixture::TearDown();
    }
    // A texture brush of the red picture whose transform is a scale and a turn.
    platform::Brush texture(float scale, float degrees) const
    {
        // Scale is applied before the rotation, and the dialog reads both back: texture(1.5f,
        // 120.0f) opens with scale 1.5 and rotation 120.
        platform::Brush brush(platform::Image::FromFile(picture));
        brush.ScaleTransform(scale, scale);
        brush.RotateTransform(degrees);
        return brush;
    }
    // Looks a control up by object name; a missing one records a non-fatal failure naming it and
    // still returns null, which callers dereference unchecked.
    static QWidget *control(QWidget &dialog, const char *number)
    {
        QWidget *found = dialog.findChild<QWidget *>(QString::fromLatin1(number));
        EXPECT_NE(found, nullptr) << number;
        return found;
    }
    // Unlike control(), this reports no failure when the field is missing.
    static QLineEdit *rotationEdit(QWidget &dialog) { return dialog.findChild<QLineEdit *>(QStringLiteral("1005")); }

    RecordingUi recorder;
    UiScope scope{recorder};
    QTemporaryDir dir;
    QString picture;
    QString chosenFile;
};

TEST_F(TextureDialogTest, OpensFromTheGivenTextureWithItsScaleAndTurn)
{
    // Each case gives the transform the brush is built with and what the dialog must show; the
    // rotation is compared as text because it is read from the edit field.
    const struct {
        const char *name;
        float scale;
        float degrees;
        float shownScale;
        QString shownRotation;
    } cases[] = {
        {"plain", 1.0f, 0.0f, 1.0f, QStringLiteral("0")},
        {"a turn back by 30 degrees", 1.0f, -30.0f, 1.0f, QStringLiteral("330")},
        {"magnified and turned", 1.5f, 120.0f, 1.5f, QStringLiteral("120")},
    };
    for (const auto &c : cases) {
        const platform::Brush given = texture(c.scale, c.degrees);
        CTextureDialog dialog(&given);
        EXPECT_NEAR(dialog.scale(), c.shownScale, 1e-5) << c.name;
        // A negative turn shows within 0 to 359: -30 becomes 330, while 120 stays 120.
        EXPECT_EQ(rotationEdit(dialog)->text(), c.shownRotation) << c.name;
        // With a texture given, control 1016 is visible; the assign test shows it hidden when the
        // dialog opens on no texture.
        EXPECT_FALSE(control(dialog, "1016")->isHidden()) << c.name;
    }
}

TEST_F(TextureDialogTest, MagnificationAndReductionStepTheScaleByATenth)
{
    const platform::Brush given = texture(1.0f, 0.0f);
    CTextureDialog dialog(&given);
    auto *magnify = qobject_cast<QPushButton *>(control(dialog, "1016"));
    auto *reduce = qobject_cast<QPushButton *>(control(dialog, "1019"));
    // A magnify click multiplies the scale by 1.1 and a reduce click by 0.9, so they are not
    // inverses: 1 × 1.1 × 1.1 = 1.21, then 1.21 × 0.9 = 1.089.
    magnify->click();
    magnify->click();
    EXPECT_FLOAT_EQ(dialog.scale(), 1.21f);
    reduce->click();
    EXPECT_FLOAT_EQ(dialog.scale(), 1.089f);
    // The brush follows at once: the scale and the rotation typed are in its transform.
    retypeInto(rotationEdit(dialog), QStringLiteral("45"));
    // Read from dialog.brush() with no OK pressed, so typing alone must already have changed the
    // transform.
    const styling::TextureTransform shown = styling::ReadTextureTransform(dialog.brush()->GetTransform());
    EXPECT_FLOAT_EQ(shown.scale, 1.089f);
    EXPECT_EQ(shown.rotation, 45);
}

TEST_F(TextureDialogTest, OkRefusesARotationOutOfRangeAndStaysOpen)
{
    const platform::Brush given = texture(1.0f, 0.0f);
    // Three ways to fail: above 359, below 0, and not a number. Each gets a fresh dialog and an
    // emptied recorder, so exactly one message is counted per try.
    for (const QString typed : {QStringLiteral("400"), QStringLiteral("-1"), QStringLiteral("ten")}) {
        recorder.clear();
        CTextureDialog dialog(&given);
        // Shown so that isVisible can prove the refused OK left it open.
        dialog.show();
        retypeInto(rotationEdit(dialog), typed);
        // Clicking control 1 is what checks the rotation and, when it passes, accepts the dialog.
        qobject_cast<QPushButton *>(control(dialog, "1"))->click();
        ASSERT_EQ(recorder.messages().size(), 1u) << typed.toStdString();
        EXPECT_EQ(recorder.messages()[0].text, QStringLiteral("Please enter an integer between 0 and 359."));
        EXPECT_TRUE(dialog.isVisible()) << typed.toStdString();
        // A refused OK leaves the result at Rejected, where a QDialog starts before it is
        // accepted.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    CTextureDialog dialog(&given);
    dialog.show();
    // 359 is the top of the range and is accepted, and rotation() then returns it as an integer.
    retypeInto(rotationEdit(dialog), QStringLiteral("359"));
    qobject_cast<QPushButton *>(control(dialog, "1"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.rotation(), 359);
}

TEST_F(TextureDialogTest, AssignTextureTakesAPictureAndRefusesWhatIsNone)
{
    // A null brush opens the dialog on no texture; sizing it to its hint lays out the preview
    // before grab() paints it.
    CTextureDialog dialog(nullptr);
    dialog.resize(dialog.sizeHint());
    // Without a texture the preview is translucent black and the controls that need one hide.
    EXPECT_TRUE(control(dialog, "1016")->isHidden());
    EXPECT_TRUE(control(dialog, "1025")->isHidden());
    QImage shown = dialog.grab().toImage();
    // The preview centre must read dark, a gray value below 80 out of 255.
    EXPECT_LT(qGray(shown.pixel(CTextureDialog::PreviewArea.center())), 80);

    // The file has a .png name but text inside, so loading fails on the content rather than on a
    // missing file.
    QFile junk(dir.filePath(QStringLiteral("junk.png")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    chosenFile = junk.fileName();
    qobject_cast<QPushButton *>(control(dialog, "1015"))->click();
    // The failure shows the IDS_TEXTURE_FAILED message, and the dialog keeps no brush.
    EXPECT_TRUE(recorder.shown(IDS_TEXTURE_FAILED));
    EXPECT_EQ(dialog.brush(), nullptr);

    // A picture: the texture, at scale 1 and no turn, and the controls.
    recorder.clear();
    // This dialog starts from a texture scaled 2 and turned 30, so assigning a picture visibly
    // resets both.
    const platform::Brush turned = texture(2.0f, 30.0f);
    CTextureDialog again(&turned);
    again.resize(again.sizeHint());
    chosenFile = picture;
    qobject_cast<QPushButton *>(control(again, "1015"))->click();
    EXPECT_TRUE(recorder.messages().empty());
    ASSERT_NE(again.brush(), nullptr);
    // Compared exactly: the new picture comes with scale 1, not the 2 this dialog opened with.
    EXPECT_EQ(again.scale(), 1.0f);
    EXPECT_EQ(rotationEdit(again)->text(), QStringLiteral("0"));
    EXPECT_FALSE(control(again, "1019")->isHidden());
    shown = again.grab().toImage();
    // The 4x4 red picture, tiled at scale 1, paints the preview centre pure red.
    EXPECT_EQ(shown.pixel(CTextureDialog::PreviewArea.center()), Red);
    // The texture fills only inside the preview's 1-pixel margin.
    EXPECT_NE(shown.pixel(CTextureDialog::PreviewArea.topLeft()), Red);
}

// The preview shows the texture at the dialog's scale and turn: stripes 4 pixels wide, magnified,
// change colour fewer times along a row; turned a quarter, they run the other way.
TEST_F(TextureDialogTest, PreviewFollowsTheScaleAndTheTurn)
{
    // The left half is red and the right half blue, so tiling the 8x8 picture makes vertical
    // stripes 4 pixels wide. They alternate along a row and never down a column.
    QImage stripes(8, 8, QImage::Format_RGB32);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            stripes.setPixel(x, y, x < 4 ? Red : 0xFF0000FF);
    chosenFile = dir.filePath(QStringLiteral("stripes.png"));
    ASSERT_TRUE(stripes.save(chosenFile));
    CTextureDialog dialog(nullptr);
    dialog.resize(dialog.sizeHint());
    // Loads the stripes through the replaced file chooser, at scale 1 with no turn.
    clickControl(dialog, "1015");
    // Changes between red and blue along the preview's middle row and column.
    const auto changes = [&dialog](bool alongRow) {
        const QImage shown = dialog.grab().toImage();
        // Two pixels in from each edge keeps the margin and its border out of the count.
        const QRect r = CTextureDialog::PreviewArea.adjusted(2, 2, -2, -2);
        int count = 0;
        for (int i = 1; i < (alongRow ? r.width() : r.height()); ++i) {
            const QPoint a =
                alongRow ? QPoint(r.left() + i - 1, r.center().y()) : QPoint(r.center().x(), r.top() + i - 1);
            const QPoint b = alongRow ? QPoint(r.left() + i, r.center().y()) : QPoint(r.center().x(), r.top() + i);
            // Red or blue, whatever the smoothing between them.
            count += (qRed(shown.pixel(a)) > qBlue(shown.pixel(a))) != (qRed(shown.pixel(b)) > qBlue(shown.pixel(b)));
        }
        return count;
    };
    const int plain = changes(true);
    // With a change every 4 pixels, the expected count is 236 / 4 = 59, with 2 of slack for where
    // the row starts within a stripe.
    EXPECT_NEAR(plain, 236 / 4, 2);
    EXPECT_EQ(changes(false), 0);
    // Eight magnify clicks give 1.1^8 ≈ 2.14, so stripes about 8.6 pixels wide. That leaves
    // roughly 59 / 2.14 ≈ 28 changes, under two thirds of the unmagnified count.
    for (int i = 0; i < 8; ++i)
        clickControl(dialog, "1016");
    EXPECT_LT(changes(true), plain * 2 / 3) << "magnified 2.14 times";
    retypeInto(rotationEdit(dialog), QStringLiteral("90"));
    // At 90 degrees the stripes run across: a row meets no change, while a column meets some.
    EXPECT_EQ(changes(true), 0);
    EXPECT_GT(changes(false), 0);
}

// Object Properties' "Texture" button through this dialog: the object takes the texture as one
// undo step that gives back the saved bytes exactly, and the step redoes.
TEST_F(TextureDialogTest, ATextureFromObjectPropertiesIsOneUndoStep)
{
    // A real frame and document, so the command runs through the frame's own command handling.
    CMainFrame frame;
    ASSERT_TRUE(frame.NewDocument());
    CTarnDoc &doc = frame.document();
    const platform::Pen outline(0xFF0000FF, 2.0f);
    const platform::Brush fill(platform::ARGB(0xFF00FF00));
    auto box = std::make_unique<CRectangle>(&outline, &fill);
    box->AddPoint({10, 10});
    box->TrackPoint({80, 60});
    // The rectangle spans (10,10) to (80,60), and FinishCreate must succeed before it is placed in
    // the document.
    ASSERT_TRUE(box->FinishCreate(true));
    CRectangle *placed = box.get();
    box->SetLayer(0);
    // The layer list takes ownership from release(); placed stays as a non-owning pointer for the
    // checks after the command.
    doc.store()->lists[0]->Append(box.release());
    placed->Select(true);
    // The rectangle is selected both on the object and in the document's selection list, so Object
    // Properties acts on it.
    doc.selection().SelectionList.push_back(placed);
    // The saved bytes and the undo count before the command are the baseline for one step and an
    // exact undo.
    const QByteArray before = SavedBytes(doc);
    const int steps = doc.history().UndoCount();

    // Object Properties chooses a texture through the real CTextureDialog::Choose, so the texture
    // dialog's run hook below answers it.
    CObjectPropertiesDialog::setTextureChooser(&CTextureDialog::Choose);
    // Runs instead of the dialog's own loop: it clicks 1014, then 1, and returns the result.
    CObjectPropertiesDialog::setRunHook([](CObjectPropertiesDialog &d) {
        clickControl(d, "1014");
        clickControl(d, "1");
        return d.result();
    });
    chosenFile = picture;
    // Assigns the red picture, magnifies once to 1.1, types 90 and clicks 1.
    CTextureDialog::setRunHook([](CTextureDialog &d) {
        clickControl(d, "1015");
        clickControl(d, "1016");
        retypeInto(d.findChild<QLineEdit *>(QStringLiteral("1005")), QStringLiteral("90"));
        clickControl(d, "1");
        return d.result();
    });
    ASSERT_TRUE(frame.OnCommand(CommandId::ObjectProperties));

    ASSERT_EQ(placed->GetBrush()->GetType(), platform::BrushTypeTextureFill);
    const styling::TextureTransform taken = styling::ReadTextureTransform(placed->GetBrush()->GetTransform());
    // The scale is 1 after the picture resets it, times 1.1 for the single magnify click.
    EXPECT_FLOAT_EQ(taken.scale, 1.1f);
    EXPECT_EQ(taken.rotation, 90);
    // From (10,10) to (80,60) gives a width of 70 and a height of 50.
    EXPECT_EQ(placed->GetBounds(), platform::RectF(10, 10, 70, 50)) << "a texture alone keeps the size";
    EXPECT_EQ(doc.history().UndoCount(), steps + 1);
    const QByteArray after = SavedBytes(doc);
    EXPECT_NE(after, before);
    // Undo must restore the earlier bytes exactly, and Redo must bring back the bytes after the
    // change.
    ASSERT_TRUE(frame.OnCommand(CommandId::Undo));
    EXPECT_EQ(SavedBytes(doc), before);
    ASSERT_TRUE(frame.OnCommand(CommandId::Redo));
    EXPECT_EQ(SavedBytes(doc), after);
}
} // namespace

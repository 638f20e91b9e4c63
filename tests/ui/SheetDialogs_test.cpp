/*
 * Checks the sheet dialogs: scale presets and entry, the rescale choice kept between runs, grid
 * spacing in units, drawing size in pages, and the object report with its clipboard and printer
 * buttons. The dialogs are built directly and driven through child controls found by numeric
 * object names. Unit and scale settings come from the fixture's `use`. Messages go to a
 * RecordingUi, printing goes to a PDF file, and the PDF is read back with the pdfinfo and
 * pdftotext tools.
 */
#include "../measure/UnitGlobals.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "document/Layers.h"
#include "document/LinkList.h"
#include "document/ObjectReport.h"
#include "objects/Rectangle.h"
#include "support/LayerObjects.h"
#include "tools/ClipboardPort.h"
#include "ui/dialogs/GridSpacingDialog.h"
#include "ui/dialogs/PageSizeDialog.h"
#include "ui/dialogs/ReportDialog.h"
#include "ui/dialogs/ScaleDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace
{
using SheetDialogs = UnitGlobalsTest<>;

// Finds a child by its numeric object name, adding a test failure that names the number when it is
// missing; callers still receive the null pointer.
template <class T> T *control(QWidget &dialog, int number)
{
    T *found = dialog.findChild<T *>(QString::number(number));
    EXPECT_NE(found, nullptr) << number;
    return found;
}

// The object name of the checked preset, or 0 when none is.
int checkedPreset(QWidget &dialog)
{
    for (QRadioButton *button : dialog.findChildren<QRadioButton *>())
        if (button->isChecked())
            return button->objectName().toInt();
    return 0;
}

// The presets follow the unit system; only a scale that is one of them selects one.
TEST_F(SheetDialogs, ScalePresetsAndTheirLabels)
{
    // The same object name can carry different labels in different unit systems: 1174 is 1:96 for
    // feet and inches but 1:100 for metres. A metric drawing at 1:96 therefore has no preset
    // checked.
    const struct {
        int unit, scale, checked;
        const char *label;
    } cases[] = {
        {UnitFeetInches, 96, 1174, "1/8\"    =1'    1:96"},
        {UnitMeter, 96, 0, nullptr},
        {UnitMeter, 100, 1174, "1:100"},
        {UnitFractionalInches, 192, 1175, "1/16\"  =1'    1:192"},
        {UnitInch, 60, 0, nullptr},
        {UnitPixel, 1, 1161, "1:1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.unit << " 1:" << c.scale);
        CScaleDialog dialog(c.unit, c.scale, false);
        EXPECT_EQ(checkedPreset(dialog), c.checked);
        if (c.label)
            EXPECT_EQ(control<QRadioButton>(dialog, c.checked)->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(control<QLineEdit>(dialog, 1094)->text(), QString::number(c.scale));
    }
}

// A preset click writes its scale; OK takes what the field holds, beyond the arrows' range too,
// and refuses what cannot divide.
TEST_F(SheetDialogs, ScaleEntryAndOk)
{
    RecordingUi recorder;
    UiScope scope(recorder);
    CScaleDialog dialog(UnitFeetInches, 60, false);
    QLineEdit *edit = control<QLineEdit>(dialog, 1094);
    // Clicking preset 1173 in feet and inches writes 48 to both the field and the spin box.
    control<QRadioButton>(dialog, 1173)->click();
    EXPECT_EQ(edit->text(), QStringLiteral("48"));
    EXPECT_EQ(control<QSpinBox>(dialog, 1093)->value(), 48);

    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("1x2a"));
    // The field drops non-digits as they are typed, so "1x2a" becomes "12".
    EXPECT_EQ(edit->text(), QStringLiteral("12")) << "only digits";

    const struct {
        const char *typed;
        bool accepted;
        int scale;
    } cases[] = {{"0", false, 60}, {"", false, 60}, {"500", true, 500}};
    for (const auto &c : cases) {
        // The result is reset before each attempt so that only this accept() can mark the dialog
        // Accepted. Calling accept() directly runs the same check as pressing OK.
        dialog.setResult(QDialog::Rejected);
        edit->setText(QString::fromLatin1(c.typed));
        const size_t messages = recorder.messages().size();
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.typed;
        EXPECT_EQ(recorder.messages().size(), messages + (c.accepted ? 0 : 1)) << c.typed;
        if (!c.accepted)
            EXPECT_EQ(recorder.messages().back().text, QStringLiteral("Please enter a scale of 1 or more."));
        EXPECT_EQ(dialog.scale(), c.scale) << c.typed;
    }
}

// "Rescale Objects" is remembered from one OK to the next run of the dialog, not from Cancel.
TEST_F(SheetDialogs, TheRescaleChoiceLastsTheRun)
{
    // The choice is held in a static value shared by every dialog, so the test saves it and
    // restores it at the end to keep other tests unaffected.
    bool &choice = CScaleDialog::RescaleChoice();
    const bool saved = choice;
    choice = false;
    {
        CScaleDialog dialog(UnitMeter, 50, choice);
        control<QCheckBox>(dialog, 1124)->setChecked(true);
        // Cancel must not store the checked box; only an accepted dialog writes it back.
        dialog.reject();
    }
    EXPECT_FALSE(choice);
    {
        CScaleDialog dialog(UnitMeter, 50, choice);
        control<QCheckBox>(dialog, 1124)->setChecked(true);
        dialog.accept();
        EXPECT_TRUE(dialog.rescale());
    }
    EXPECT_TRUE(choice);
    choice = saved;
}

// Spacings show in whole units at the scale and come back as window pixels at the zoom, never
// below 5.
TEST_F(SheetDialogs, GridSpacingInUnits)
{
    // At 96 per inch on paper and a 1:96 scale, one window pixel at zoom 1 is 1 inch. Case 2: 24
    // px at zoom 2 shows as 12 in, and typing 6 in returns 6 x 2 = 12 px. Case 4: at zoom 0.5, 1
    // in is 0.5 px, which is raised to the floor of 5.
    use(UnitFeetInches, 96);
    const struct {
        float zoom, spacing;
        const char *shown;
        int step;          // arrow position set, or -1
        const char *typed; // typed into the vertical field, or null
        float horizontal, vertical;
    } cases[] = {
        {1.0f, 12.0f, "12 in", 24, nullptr, 24.0f, 12.0f},
        {2.0f, 24.0f, "12 in", -1, "6", 24.0f, 12.0f},
        {1.0f, 12.0f, "12 in", -1, "0", 12.0f, 5.0f},
        {0.5f, 6.0f, "12 in", 1, nullptr, 5.0f, 6.0f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " typed " << (c.typed ? c.typed : "-"));
        CGridSpacingDialog dialog(c.spacing, c.spacing, c.zoom, ScaleSetting);
        QLineEdit *h = control<QLineEdit>(dialog, 1061);
        QLineEdit *v = control<QLineEdit>(dialog, 1062);
        EXPECT_EQ(h->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(v->text(), QString::fromLatin1(c.shown));
        if (c.step >= 0) {
            control<QSpinBox>(dialog, 1060)->setValue(c.step);
            EXPECT_EQ(h->text(), QStringLiteral("%1 in").arg(c.step));
        }
        if (c.typed) {
            v->selectAll();
            QTest::keyClicks(v, QString::fromLatin1(c.typed));
            // Typing into the vertical field also moves its spin box to the typed value.
            EXPECT_EQ(control<QSpinBox>(dialog, 15491)->value(), QString::fromLatin1(c.typed).toInt());
        }
        EXPECT_FLOAT_EQ(dialog.horizontalSpacing(), c.horizontal);
        EXPECT_FLOAT_EQ(dialog.verticalSpacing(), c.vertical);
    }
}

// Whole pages, 1 to 100 each way, and the size they make.
TEST_F(SheetDialogs, DrawingSizeInPages)
{
    // Page counts round up, and 1 is the least allowed: 401 / 200 gives 3 across, and 0 x 0 gives
    // 1 x 1. The last case needs 500 x 101 pages and is held to 100 each way.
    use(UnitPixel, 1);
    const struct {
        int width, height, across, down;
    } cases[] = {{400, 300, 2, 2}, {401, 10, 3, 1}, {0, 0, 1, 1}, {200 * 500, 150 * 101, 100, 100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CPageSizeDialog dialog(c.width, c.height, 200, 150, 1);
        EXPECT_EQ(dialog.pagesAcross(), c.across);
        EXPECT_EQ(dialog.pagesDown(), c.down);
        EXPECT_EQ(control<QLabel>(dialog, 1155)->text(), dialog.sizeText());
        EXPECT_TRUE(control<QRadioButton>(dialog, 1136)->isChecked());
        EXPECT_FALSE(control<QRadioButton>(dialog, 1136)->isEnabled());
    }
    // Built with 2 x 2 pages of 200 x 150. One more page across makes the width 600, and a down
    // count of 0 is raised to 1, making the height 150.
    CPageSizeDialog dialog(400, 300, 200, 150, 0);
    EXPECT_EQ(dialog.sizeText(), QStringLiteral("W: 400 pix X H: 300 pix"));
    control<QSpinBox>(dialog, 1130)->stepUp();
    control<QSpinBox>(dialog, 1131)->setValue(0);
    EXPECT_EQ(control<QLabel>(dialog, 1155)->text(), QStringLiteral("W: 600 pix X H: 150 pix"));
    control<QSpinBox>(dialog, 1130)->setValue(250);
    EXPECT_EQ(dialog.pagesAcross(), 100);
}

// Creates a rectangle from corner `a` to corner `b` through the normal create steps, then names
// it.
std::unique_ptr<CRectangle> namedBox(platform::PointF a, platform::PointF b, const char *name)
{
    auto box = std::make_unique<CRectangle>();
    box->AddPoint(a);
    box->TrackPoint(b);
    EXPECT_TRUE(box->FinishCreate(true));
    box->SetName(QString::fromLatin1(name));
    return box;
}

// Fixed header that starts every report, up to the "Object list" heading.
constexpr char16_t Note[] =
    u"Dimensions below relate to the horizontal and vertical screen dimensions of the object. \n"
    u"Actual dimensions of rotated objects will be different.\r\n\r\nObject list";

// Every layer with a list, hidden ones too, each object with its screen extent at the scale.
TEST_F(SheetDialogs, ReportText)
{
    // At 1:96 in feet and inches, 48 px is 48 in, or 4 ft, and 24 px is 2 ft, so the first box
    // reports as 4' x 2'. The unnamed box leaves an empty name after the dash.
    use(UnitFeetInches, 96);
    CLayers layers;
    layers.lists[3] = std::make_unique<CLinkList>();
    layers.SetName(3, QStringLiteral("Layer 3"));
    addToLayer(layers, 3, namedBox({0, 0}, {48, 24}, "Bed"));
    addToLayer(layers, 3, namedBox({0, 0}, {12, 96}, ""));
    EXPECT_EQ(ObjectReportText(layers).toStdString(),
              (QString::fromUtf16(Note) + QStringLiteral("\r\n\r\nLayerLayer 3"
                                                         "\r\n\tRectangle - Bed ( 4' x 2' in ) 0.00 deg"
                                                         "\r\n\tRectangle -  ( 1' x 8' in ) 0.00 deg"))
                  .toStdString());
    layers.lists[0] = std::make_unique<CLinkList>();
    layers.SetName(0, QStringLiteral("Base"));
    // Layer 0 is hidden, yet it still gets its own heading, with no lines under it because its
    // list is empty.
    layers.displayFlags[0] = 0;
    EXPECT_TRUE(ObjectReportText(layers).contains(QStringLiteral("Object list\r\n\r\nLayerBase\r\n\r\nLayerLayer 3")));
    // In a decimal system the sizes have two places.
    use(UnitInch, 1);
    EXPECT_TRUE(ObjectReportText(layers).endsWith(QStringLiteral("\tRectangle -  ( 0.12\" x 1.00\" in ) 0.00 deg")))
        << ObjectReportText(layers).toStdString();
}

// Fake clipboard that keeps the last text handed to it and returns whatever failure bits the test
// has set in `failures`.
class TextClipboard : public ClipboardPort
{
public:
    unsigned PutPicture(const Picture &) override { return NoFailure; }
    Incoming Take() override { return {}; }
    unsigned PutText(const QString &text) override
    {
        this->text = text;
        return failures;
    }
    QString text;
    unsigned failures = NoFailure;
};

// Runs the poppler tools on the PDF. The page count is read from pdfinfo's "Pages:" line and is 0
// when that line is absent. The text comes from pdftotext written to standard output, with the
// layout kept.
QString pdfText(const QString &pdf, int *pages)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    const QString about = QString::fromUtf8(info.readAllStandardOutput());
    const qsizetype at = about.indexOf(QStringLiteral("Pages:"));
    *pages = at < 0 ? 0 : about.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

// The Clipboard button hands the text over or tells what failed; the Printer button prints every
// line, on as many pages as it takes, or says there is no printer.
TEST_F(SheetDialogs, ReportDialogButtons)
{
    // The check of the printed text depends on pdftotext, so the test is skipped where it is not
    // installed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    RecordingUi recorder;
    UiScope scope(recorder);
    QTemporaryDir dir;
    QString text = QStringLiteral("Object list");
    // 150 report lines are more than fit on one page, so the printout has to go onto a second
    // page.
    for (int i = 1; i <= 150; ++i)
        text += QStringLiteral("\r\n\tRectangle - Room %1 ( 1.00 x 2.00 in ) 0.00 deg").arg(i);
    TextClipboard clipboard;
    QString pdf;
    // The printer factory returns null while `pdf` is empty, which the dialog reports as having no
    // printer; once a path is set it returns a PDF printer writing to that file.
    CReportDialog dialog(text, clipboard, [&]() -> std::unique_ptr<QPrinter> {
        if (pdf.isEmpty())
            return nullptr;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    });
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Object Report"));
    control<QPushButton>(dialog, 1122)->click();
    EXPECT_EQ(clipboard.text, text);
    // With two failure bits set, one click gives two messages, opening before emptying.
    clipboard.failures = ClipboardPort::OpenFailed | ClipboardPort::EmptyFailed;
    control<QPushButton>(dialog, 1122)->click();
    ASSERT_EQ(recorder.messages().size(), 2u);
    EXPECT_EQ(recorder.messages()[0].text, QStringLiteral("Error Opening Clipboard"));
    EXPECT_EQ(recorder.messages()[1].text, QStringLiteral("Error Emptying Clipboard"));

    control<QPushButton>(dialog, 1013)->click();
    ASSERT_EQ(recorder.messages().size(), 3u);
    EXPECT_EQ(recorder.messages()[2].text, QStringLiteral("Buy a printer!"));

    pdf = dir.filePath(QStringLiteral("report.pdf"));
    control<QPushButton>(dialog, 1013)->click();
    // A successful print adds no message, so the count stays at the three recorded earlier.
    EXPECT_EQ(recorder.messages().size(), 3u);
    int pages = 0;
    const QString printed = pdfText(pdf, &pages);
    EXPECT_GE(pages, 2);
    for (int i = 1; i <= 150; ++i)
        EXPECT_TRUE(printed.contains(QStringLiteral("Room %1 ( 1.00 x 2.00 in )").arg(i))) << i;
}
} // namespace

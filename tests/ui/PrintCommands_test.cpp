/*
 * Drives the main frame's Page Setup and Print commands with both dialogs replaced by lambdas, so
 * each test decides whether the user confirms and what they choose. The page setup hook records
 * the layout it was opened with and, when the test has set `chosenLayout`, applies it. The print
 * hook records the page count and layout, and either cancels or prints pages 2 to 3 to a PDF file.
 * The tests then check how the chosen paper reshapes the drawing state and the view, and what is
 * written or reported.
 */
#include "app/SettingsFixture.h"

#include "core/CommandId.h"
#include "core/RecordingUi.h"
#include "core/StringTable.h"
#include "core/UiScope.h"
#include "document/PageGeometry.h"
#include "ui/MainFrame.h"
#include "view/TarnView.h"

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QDir>
#include <QTemporaryDir>

namespace
{
using namespace CommandId;

// Builds a US Letter layout in inches with the same margin on all four sides.
QPageLayout letter(QPageLayout::Orientation orientation, double marginInches)
{
    return QPageLayout(QPageSize(QPageSize::Letter), orientation,
                       QMarginsF(marginInches, marginInches, marginInches, marginInches), QPageLayout::Inch);
}

// The frame with the page setup and print dialogs answered by the test.
class PrintCommands : public SettingsFixture<>
{
protected:
    // Process-wide drawing values are reset here and again in TearDown, so no test sees sheet
    // sizes left over from another.
    void SetUp() override
    {
        SettingsFixture::SetUp();
        ProcessState::ResetDrawingValues();
        settings().FlickerFree = false;
        frame = std::make_unique<CMainFrame>();
        // Records the layout the dialog opens with before answering; an unset `chosenLayout` makes
        // the hook return false, which stands for Cancel.
        frame->printDialogs().pageSetup = [this](QPrinter &printer, QWidget *) {
            seenLayouts.push_back(printer.pageLayout());
            if (!chosenLayout)
                return false;
            printer.setPageLayout(*chosenLayout);
            return true;
        };
        // An empty `printTo` cancels. Otherwise the hook redirects output to a PDF file and limits
        // it to pages 2 to 3, so page selection can be checked in the file.
        frame->printDialogs().print = [this](QPrinter &printer, QWidget *, int pageCount) {
            seenPageCounts.push_back(pageCount);
            seenLayouts.push_back(printer.pageLayout());
            if (printTo.isEmpty())
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printTo);
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 3);
            return true;
        };
        frame->resize(800, 600);
        // Every test starts from a fresh, unmodified document in an 800 x 600 frame.
        ASSERT_TRUE(frame->NewDocument());
    }
    void TearDown() override
    {
        frame.reset();
        ProcessState::ResetDrawingValues();
        SettingsFixture::TearDown();
    }

    // Runs Page Setup with the dialog choosing `layout`.
    void pageSetup(const QPageLayout &layout)
    {
        chosenLayout = layout;
        EXPECT_TRUE(frame->OnCommand(PageSetup));
    }
    // Adds the viewport width to the scroll bar's maximum to get the full scrollable extent, then
    // takes away the view's origin offset, leaving the drawing's own width.
    int scrollWidth() const
    {
        CTarnView *view = frame->view();
        return view->horizontalScrollBar()->maximum() + view->viewport()->width() - view->Origin();
    }

    // Declared before `scope` so it exists when `scope` is built from it; messages the frame shows
    // are checked through `recorder`.
    RecordingUi recorder;
    UiScope scope{recorder};
    QTemporaryDir dir;
    std::unique_ptr<CMainFrame> frame;
    std::optional<QPageLayout> chosenLayout;
    QString printTo;
    std::vector<QPageLayout> seenLayouts;
    std::vector<int> seenPageCounts;
};

// Letter is 8.5 x 11 in, so 1 in margins leave 6.5 x 9 in. The expected 624 and 864 are those
// sizes times 96. The drawing is 2 pages across (2 x 624 = 1248) and 3 down (3 x 864 = 2592).
TEST_F(PrintCommands, PageSetupResizesTheSheetAndTheView)
{
    DrawingState &state = drawingState();
    UnitSetting = UnitFeetInches;
    state.pagesAcross = 2;
    state.pagesDown = 3;
    pageSetup(letter(QPageLayout::Portrait, 1.0));
    EXPECT_EQ(state.pageWidth, 624);
    EXPECT_EQ(state.pageHeight, 864);
    EXPECT_EQ(state.drawingWidth, 1248);
    EXPECT_EQ(state.drawingHeight, 2592);
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(scrollWidth(), 1248);

    // The rulers are drawn for the sheet; turning the paper swaps the sheet and redraws them.
    settings().ShowScale = true;
    // Rendering the viewport once makes the view build its ruler images, so the test can see them
    // being dropped later.
    QImage shown(frame->view()->viewport()->size(), QImage::Format_ARGB32);
    frame->view()->viewport()->render(&shown);
    ASSERT_TRUE(frame->view()->hasRulerImages());
    // Going landscape swaps the page counts to 3 across and 2 down. The sheet becomes 3 x 864 =
    // 2592 wide and 2 x 624 = 1248 high, and the vertical page step is capped at one 624 page.
    pageSetup(letter(QPageLayout::Landscape, 1.0));
    EXPECT_EQ(state.orientation, 1);
    EXPECT_EQ(state.pagesAcross, 3);
    EXPECT_EQ(state.pagesDown, 2);
    EXPECT_EQ(state.drawingWidth, 2592);
    EXPECT_EQ(state.drawingHeight, 1248);
    EXPECT_EQ(scrollWidth(), 2592);
    EXPECT_EQ(frame->view()->verticalScrollBar()->pageStep(),
              std::min(624, frame->view()->viewport()->height()));
    EXPECT_FALSE(frame->view()->hasRulerImages());

    // The dialog opens on the drawing's page, in inches for an inch-based unit system.
    const QPageLayout &opened = seenLayouts.back();
    EXPECT_EQ(opened.units(), QPageLayout::Inch);
    EXPECT_EQ(opened.pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(opened.orientation(), QPageLayout::Portrait);
    EXPECT_DOUBLE_EQ(opened.margins().left(), 1.0);
}

// A4 is 210 x 297 mm; 10 mm side margins and 15 mm top and bottom margins leave 190 x 267 mm. At
// 96 per inch that rounds to 718 x 1009. The stored record keeps hundredths of a millimetre, so
// 210 mm becomes 21000 and 15 mm becomes 1500.
TEST_F(PrintCommands, PageSetupShowsMillimetresForMetricUnitsAndCancelChangesNothing)
{
    UnitSetting = UnitCentimeter;
    pageSetup(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 15, 10, 15),
                          QPageLayout::Millimeter));
    DrawingState &state = drawingState();
    EXPECT_EQ(state.pageSetup.flags, PageSetupRecord::MetricQueryFlags);
    EXPECT_EQ(state.pageSetup.paperWidth, 21000);
    EXPECT_EQ(state.pageSetup.margins.top, 1500);
    EXPECT_EQ(state.pageWidth, 718);  // 190 mm
    EXPECT_EQ(state.pageHeight, 1009); // 267 mm

    // Clearing `modified` before the snapshot means a cancelled dialog must leave every field
    // equal, the modified flag included.
    state.modified = false;
    const DrawingState before = state;
    chosenLayout.reset();
    EXPECT_TRUE(frame->OnCommand(PageSetup));
    EXPECT_EQ(state, before);
    const QPageLayout &shown = seenLayouts.back();
    EXPECT_EQ(shown.units(), QPageLayout::Millimeter);
    EXPECT_EQ(shown.pageSize().id(), QPageSize::A4);
    EXPECT_NEAR(shown.margins().top(), 15.0, 1e-9);
}

// The print dialog is offered all 2 x 3 = 6 pages, but the hook asks for pages 2 to 3 only.
TEST_F(PrintCommands, PrintToAFileWritesTheChosenPagesOnTheDrawingsPaper)
{
    UnitSetting = UnitFeetInches;
    drawingState().pagesAcross = 2;
    drawingState().pagesDown = 3;
    pageSetup(letter(QPageLayout::Portrait, 1.0));

    printTo = dir.filePath(QStringLiteral("printed.pdf"));
    EXPECT_TRUE(frame->OnCommand(FilePrint));
    EXPECT_EQ(seenPageCounts, std::vector<int>{6});
    EXPECT_EQ(seenLayouts.back().pageSize().id(), QPageSize::Letter);
    QFile pdf(printTo);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The trailing newline keeps "/Type /Pages" from also being counted, so the count equals the
    // number of page objects in the file.
    EXPECT_EQ(bytes.count("/Type /Page\n"), 2) << "pages 2 and 3";
    EXPECT_TRUE(recorder.messages().empty());
}

// With `printTo` left empty the print hook cancels; the dialog is still shown once, but nothing is
// reported and no file appears.
TEST_F(PrintCommands, ACancelledPrintPrintsNothing)
{
    EXPECT_TRUE(frame->OnCommand(FilePrint));
    EXPECT_EQ(seenPageCounts.size(), 1u);
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(PrintCommands, PrintingWithoutAPrinterOrAPageSaysWhy)
{
    // The no-printer message can only be forced on a machine without a default printer, so this
    // part runs only there.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        EXPECT_FALSE(frame->OnFilePrint(false));
        ASSERT_EQ(recorder.messages().size(), 1u);
        EXPECT_TRUE(recorder.messages()[0].text.startsWith(LoadString(IDS_NOT_PRINTED)));
        EXPECT_TRUE(recorder.messages()[0].text.contains(QStringLiteral("No printer")));
    }
    // A page width of zero stops printing before the print dialog opens, and the user is told
    // there is no page.
    drawingState().pageWidth = 0;
    EXPECT_FALSE(frame->OnFilePrint(true));
    EXPECT_TRUE(seenPageCounts.empty()) << "no dialog for a drawing without pages";
    EXPECT_TRUE(recorder.messages().back().text.contains(QStringLiteral("no page")));
}
} // namespace

/*
 * Tests how a chosen page setup becomes drawing geometry. ApplyPageSetup turns paper size and
 * margins into a page size and offsets in drawing pixels for each unit system, resizes the sheet
 * to whole pages, and swaps the page counts when the orientation turns. The fixture starts from a
 * portrait Letter page with 1-inch margins, 2 pages across and 3 down, with the modified flag
 * cleared. Further tests cover refused setups, clamped page counts, page numbering and clipping
 * for printing, the round trip between the record and Qt's QPageLayout, and a page setup saved
 * with a drawing and read back.
 */
#include "DrawingFileFixture.h"
#include "document/DrawingState.h"
#include "document/PageGeometry.h"
#include "document/PageSetupLayout.h"
#include "measure/UnitUtils.h"

#include "support/ProcessState.h"

#include <gtest/gtest.h>

namespace
{
using namespace PageGeometry;

// A page setup as the dialog reports it, in the unit system's measure.
PageSetupRecord chosenPage(std::uint32_t flags, int paperWidth, int paperHeight, int margin)
{
    PageSetupRecord record;
    record.flags = flags;
    record.paperWidth = paperWidth;
    record.paperHeight = paperHeight;
    record.margins = {margin, margin, margin, margin};
    return record;
}

PageSetupRecord letter(bool landscape, int marginThousandths)
{
    // Letter in thousandths of an inch, 8500 by 11000, with the sides swapped for landscape; all
    // four margins get the same value.
    return landscape ? chosenPage(PageSetupRecord::InchQueryFlags, 11000, 8500, marginThousandths)
                     : chosenPage(PageSetupRecord::InchQueryFlags, 8500, 11000, marginThousandths);
}

struct PageGeometryTest : ::testing::Test {
    ProcessState processState;
    DrawingState &state = drawingState();

    PageGeometryTest()
    {
        // Starts from reset drawing values so no earlier test's state carries over.
        ProcessState::ResetDrawingValues();
        UnitSetting = UnitFeetInches;
        // A portrait Letter page with 1-inch margins, 2 pages across and 3 down.
        EXPECT_TRUE(ApplyPageSetup(state, letter(false, 1000), false, UnitFeetInches));
        // The first apply sets the page; with the counts then set, the second resizes the sheet to
        // 2 by 3 pages.
        state.pagesAcross = 2;
        state.pagesDown = 3;
        EXPECT_TRUE(ApplyPageSetup(state, letter(false, 1000), false, UnitFeetInches));
        // Cleared so tests can see whether their own apply marks the drawing changed.
        state.modified = false;
    }
};

struct SetupCase {
    const char *name;
    int unit;
    PageSetupRecord chosen;
    bool landscape;
    int pageWidth, pageHeight, left, top;
};

class PageSetupUnits : public PageGeometryTest, public ::testing::WithParamInterface<SetupCase>
{
};

// The page is the paper less its margins, in drawing pixels by the unit system's rule; the pixel
// system reads the dialog's hundredths of millimetres as millimetres.
TEST_P(PageSetupUnits, GivesThePageAndMarginsInDrawingPixels)
{
    const SetupCase &c = GetParam();
    // One page each way, so the sheet's size must equal the page's.
    state.pagesAcross = 1;
    state.pagesDown = 1;
    ASSERT_TRUE(ApplyPageSetup(state, c.chosen, c.landscape, c.unit));
    EXPECT_EQ(state.pageWidth, c.pageWidth);
    EXPECT_EQ(state.pageHeight, c.pageHeight);
    EXPECT_EQ(state.pageLeftOffset, c.left);
    EXPECT_EQ(state.pageTopOffset, c.top);
    EXPECT_EQ(state.drawingWidth, c.pageWidth);
    EXPECT_EQ(state.drawingHeight, c.pageHeight);
    EXPECT_EQ(state.pageSetup, c.chosen);
    EXPECT_EQ(state.orientation, c.landscape ? 1 : 0);
}

// A4 less 10 mm margins: 190 x 277 mm, 718.1 x 1046.9 pixels.
const SetupCase setupCases[] = {
    {"FeetInchesLetter", UnitFeetInches, letter(false, 1000), false, 624, 864, 96, 96},
    {"InchLetterHalfInch", UnitInch, letter(false, 500), false, 720, 960, 48, 48},
    {"FractionalLetterLandscape", UnitFractionalInches, letter(true, 1000), true, 864, 624, 96, 96},
    {"MillimeterA4", UnitMillimeter, chosenPage(PageSetupRecord::MetricQueryFlags, 21000, 29700, 1000), false, 718,
     1047, 38, 38},
    {"CentimeterA4", UnitCentimeter, chosenPage(PageSetupRecord::MetricQueryFlags, 21000, 29700, 1000), false, 718,
     1047, 38, 38},
    {"MeterA4", UnitMeter, chosenPage(PageSetupRecord::MetricQueryFlags, 21000, 29700, 1000), false, 718, 1047, 38,
     38},
    {"PixelA4", UnitPixel, chosenPage(PageSetupRecord::MetricQueryFlags, 21000, 29700, 1000), false, 718, 1047, 38,
     38},
};

// FeetInchesLetter: (8.5 - 2) by (11 - 2) inches at 96 pixels an inch is 624 by 864, with offsets
// of 96. Half-inch margins give 720 by 960 and offsets of 48.
INSTANTIATE_TEST_SUITE_P(Units, PageSetupUnits, ::testing::ValuesIn(setupCases),
                         [](const auto &info) { return info.param.name; });

TEST_F(PageGeometryTest, TheSheetIsResizedToWholePages)
{
    // 2 pages across of 624 and 3 down of 864.
    EXPECT_EQ(state.drawingWidth, 2 * 624);
    EXPECT_EQ(state.drawingHeight, 3 * 864);
    // Half-inch margins: a larger page, the same counts.
    ASSERT_TRUE(ApplyPageSetup(state, letter(false, 500), false, UnitFeetInches));
    EXPECT_EQ(state.drawingWidth, 2 * 720);
    EXPECT_EQ(state.drawingHeight, 3 * 960);
    // The changed page size marks the drawing modified.
    EXPECT_TRUE(state.modified);
}

TEST_F(PageGeometryTest, TurningToLandscapeSwapsTheSheetAndTheCounts)
{
    // Landscape Letter less 1-inch margins is 9 by 6.5 inches, 864 by 624 pixels, and the counts
    // swap so the sheet turns with its pages.
    ASSERT_TRUE(ApplyPageSetup(state, letter(true, 1000), true, UnitFeetInches));
    EXPECT_EQ(state.orientation, 1);
    EXPECT_EQ(state.pageWidth, 864);
    EXPECT_EQ(state.pageHeight, 624);
    EXPECT_EQ(state.pagesAcross, 3);
    EXPECT_EQ(state.pagesDown, 2);
    EXPECT_EQ(state.drawingWidth, 3 * 864);
    EXPECT_EQ(state.drawingHeight, 2 * 624);
    // And back.
    ASSERT_TRUE(ApplyPageSetup(state, letter(false, 1000), false, UnitFeetInches));
    EXPECT_EQ(state.pagesAcross, 2);
    EXPECT_EQ(state.pagesDown, 3);
    EXPECT_EQ(state.drawingWidth, 2 * 624);
    EXPECT_EQ(state.drawingHeight, 3 * 864);
}

TEST_F(PageGeometryTest, ASmallerTurnedPageKeepsTheCounts)
{
    // Landscape with 2-inch margins: 7 x 4.5 inches, smaller than 6.5 x 9 altogether.
    ASSERT_TRUE(ApplyPageSetup(state, letter(true, 2000), true, UnitFeetInches));
    EXPECT_EQ(state.orientation, 1);
    EXPECT_EQ(state.pagesAcross, 2);
    EXPECT_EQ(state.pagesDown, 3);
    // 7 by 4.5 inches is 672 by 432 pixels, and the counts stay 2 and 3.
    EXPECT_EQ(state.drawingWidth, 2 * 672);
    EXPECT_EQ(state.drawingHeight, 3 * 432);
}

TEST_F(PageGeometryTest, APageThatCannotBeChangesNothing)
{
    const DrawingState before = state;
    // A 4.25-inch margin on each side leaves no page width on 8.5-inch paper.
    EXPECT_FALSE(ApplyPageSetup(state, letter(false, 4250), false, UnitFeetInches));
    EXPECT_EQ(state, before);
    // Nor does a paper whose sheet of 100 pages could not be counted in pixels.
    EXPECT_FALSE(ApplyPageSetup(state, chosenPage(PageSetupRecord::InchQueryFlags, 300'000'000, 11000, 0), false,
                                UnitFeetInches));
    // 300,000 inches is 28,800,000 pixels at 96 an inch, and 100 such pages exceed 2,147,483,647.
    EXPECT_EQ(state, before);
}

TEST_F(PageGeometryTest, OnlyAChangeMarksTheDrawingModified)
{
    ASSERT_TRUE(ApplyPageSetup(state, letter(false, 1000), false, UnitFeetInches));
    EXPECT_FALSE(state.modified);
    // One thousandth of an inch more margin is enough to count as a change.
    ASSERT_TRUE(ApplyPageSetup(state, letter(false, 1001), false, UnitFeetInches));
    EXPECT_TRUE(state.modified);
}

TEST_F(PageGeometryTest, PageCountsFromAFileAreKeptInTheDialogsRange)
{
    state.pagesAcross = 0;
    state.pagesDown = 5000;
    // 0 is raised to 1 and 5000 lowered to MaxPagesPerSide, and the sheet height follows the
    // clamped count.
    ASSERT_TRUE(ApplyPageSetup(state, letter(false, 1000), false, UnitFeetInches));
    EXPECT_EQ(state.pagesAcross, 1);
    EXPECT_EQ(state.pagesDown, MaxPagesPerSide);
    EXPECT_EQ(state.drawingHeight, MaxPagesPerSide * 864);
}

TEST_F(PageGeometryTest, PagesAreCountedAcrossThenDown)
{
    const PageCount pages = PagesToPrint(state);
    EXPECT_EQ(pages.across, 2);
    EXPECT_EQ(pages.down, 3);
    EXPECT_EQ(pages.total(), 6);
    struct Case {
        int page, column, row;
    };
    // Pages are numbered from 1 along each row: page 5 with 2 across is column (5 - 1) % 2 = 0,
    // row (5 - 1) / 2 = 2.
    for (const Case &c : {Case{1, 0, 0}, Case{2, 1, 0}, Case{4, 1, 1}, Case{5, 0, 2}, Case{6, 1, 2}}) {
        const PagePosition at = PositionOf(c.page, pages.across);
        EXPECT_EQ(at.column, c.column) << c.page;
        EXPECT_EQ(at.row, c.row) << c.page;
    }
    // Page 4's part of the sheet, a pixel wider on each side.
    const platform::RectF clip = PageClip(state, 4, pages.across);
    // Page 4 is column 1, row 1, so it starts at 624, 864; one pixel more on each side gives 623,
    // 863 and a size of 626 by 866.
    EXPECT_EQ(clip.X, 623.0f);
    EXPECT_EQ(clip.Y, 863.0f);
    EXPECT_EQ(clip.Width, 626.0f);
    EXPECT_EQ(clip.Height, 866.0f);
}

TEST_F(PageGeometryTest, ASheetThatIsNotWholePagesPrintsTheRestOnAnotherPage)
{
    state.drawingWidth = 625;
    state.drawingHeight = 864;
    // 625 pixels is one over a 624-pixel page, so a second page across is needed.
    EXPECT_EQ(PagesToPrint(state).across, 2);
    EXPECT_EQ(PagesToPrint(state).down, 1);
    state.pageWidth = 0;
    // A zero page width gives no pages to print.
    EXPECT_EQ(PagesToPrint(state).total(), 0);
}

// The record and Qt's page layout carry the same paper, orientation and margins both ways.
TEST(PageSetupLayout, RecordAndQtLayoutAgree)
{
    struct Case {
        std::uint32_t flags;
        PageSetupRecord record;
        bool landscape;
        QPageSize::PageSizeId paper;
    };
    const Case cases[] = {
        {PageSetupRecord::InchQueryFlags, letter(false, 1000), false, QPageSize::Letter},
        {PageSetupRecord::InchQueryFlags, letter(true, 750), true, QPageSize::Letter},
        {PageSetupRecord::MetricQueryFlags, chosenPage(PageSetupRecord::MetricQueryFlags, 29700, 21000, 1270), true,
         QPageSize::A4},
        {PageSetupRecord::MetricQueryFlags, chosenPage(PageSetupRecord::MetricQueryFlags, 21000, 29700, 635), false,
         QPageSize::A4},
    };
    for (const Case &c : cases) {
        PageSetupRecord record = c.record;
        record.margins.left += 100; // the margins keep their sides
        const QPageLayout layout = PageLayoutOf(record, c.landscape);
        ASSERT_TRUE(layout.isValid());
        EXPECT_EQ(layout.pageSize().id(), c.paper);
        EXPECT_EQ(layout.orientation(), c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        // Qt's margin in millimetres equals the record's margin in inches times 25.4, within 0.01.
        EXPECT_NEAR(layout.margins(QPageLayout::Millimeter).left(), MeasureToInches(record.margins.left, record) * 25.4,
                    0.01);
        // Converting back with the same query flags gives the record exactly, the shifted left
        // margin included.
        EXPECT_EQ(PageSetupOf(layout, c.flags), record);
    }
    EXPECT_FALSE(PageLayoutOf(PageSetupRecord{}, false).isValid());
}
} // namespace

namespace
{
// A drawing reopens with the page its page setup chose, the paper and margins where they sit on
// it included (the default printer's margins would move every printed page).
TEST_F(DrawingFileFixture, APageSetupTravelsWithTheDrawing)
{
    UnitSetting = UnitFeetInches;
    DrawingState &state = drawingState();
    state.pagesAcross = 2;
    PageSetupRecord chosen = letter(true, 1000);
    // A 1.5-inch left margin is 144 pixels, and the page becomes 11 - 1.5 - 1 = 8.5 inches, 816
    // pixels, 48 fewer than with 1-inch margins.
    chosen.margins.left = 1500;
    ASSERT_TRUE(PageGeometry::ApplyPageSetup(state, chosen, true, UnitFeetInches));
    const DrawingState saved = state;
    const QByteArray bytes = writeDrawing();

    doc.ClearDrawing();
    doc.InitDrawing();
    // Clearing must have lost the setup, or the checks below would prove nothing about the read.
    ASSERT_NE(state.pageSetup, chosen);
    ASSERT_EQ(readDrawing(bytes), CDrawingFile::Status::Ok);
    EXPECT_EQ(state.pageSetup, chosen);
    EXPECT_EQ(state.orientation, 1);
    EXPECT_EQ(state.pageWidth, saved.pageWidth);
    EXPECT_EQ(state.pageHeight, saved.pageHeight);
    EXPECT_EQ(state.pageLeftOffset, 144);
    EXPECT_EQ(state.pageTopOffset, 96);
    EXPECT_EQ(state.drawingWidth, 2 * (864 - 48));
    // Writing again after the read gives the same bytes.
    EXPECT_EQ(writeDrawing(), bytes);
}
} // namespace

/*
 * Tests the document's drawing lifecycle through hooks that log each call: InitDrawing builds an
 * empty store and turns a default page into drawing pixels, ClearDrawing tears it down, and
 * SaveModified and OnNewDocument ask about unsaved changes through a recording UI. Further tests
 * cover how a page setup record converts its measure to pixels and which paper the locale fallback
 * picks when there is no printer. Drawing state, view state and the unit setting are shared by the
 * whole process, so the fixture resets them. The order of the logged hook calls is part of what is
 * checked.
 */
#include "document/TarnDoc.h"

#include "TestObject.h"
#include "core/RecordingUi.h"
#include "core/StringTable.h"
#include "core/UiScope.h"
#include "core/ViewState.h"
#include "document/DefaultPageSetup.h"
#include "document/DrawingAttributes.h"
#include "document/DrawingState.h"
#include "document/Selection.h"
#include "measure/UnitUtils.h"
#include "support/ProcessState.h"

#include <QPrinterInfo>

#include <gtest/gtest.h>

namespace
{

// The sheet's values are still process-wide; each test starts from a known state and leaves
// everything as it found it.
struct DocFixture : ::testing::Test {
    // Of the members, this one is constructed first and destroyed last, so the document is gone
    // before it is.
    ProcessState processState;
    RecordingUi recorder;
    // This sends message boxes to the recorder while the fixture lives; SavePrompt queues answers
    // on the recorder and reads the shown messages back from it.
    UiScope scope{recorder};
    // Each hook appends its name here, so tests can check which setup and teardown steps ran and
    // in what order.
    std::vector<QString> calls;
    // This is what the save hook returns; SavePrompt sets it for each case to imitate a failed
    // save.
    bool saveSucceeds = true;
    // This is declared last, so calls and saveSucceeds, which the hooks given to its constructor
    // use through this, are built before the document and outlive it.
    CTarnDoc doc;

    DocFixture() : doc(hooks())
    {
        // This resets the shared drawing state and the zoom, so values left by an earlier test do
        // not change page sizes or grid spacing.
        drawingState() = DrawingState{};
        viewState().ZoomFactor = 1.0f;
    }

    // These hooks stand in for the view, the undo history, the main window, saving and the
    // printer, and log each call.
    CTarnDoc::Hooks hooks()
    {
        CTarnDoc::Hooks h;
        h.discardViewBuffers = [this] { calls.push_back("view"); };
        h.discardUndoHistory = [this] { calls.push_back("undo"); };
        h.invalidateMainWindow = [this] { calls.push_back("invalidate"); };
        h.saveDocument = [this] {
            calls.push_back("save");
            return saveSucceeds;
        };
        // Quarter-inch margins on A4 or Letter, as a fixed printer would report them.
        h.queryDefaultPage = [this](PageSetupRecord &record) {
            calls.push_back("query");
            // The German locale makes the fallback choose A4, so every unit case in
            // InitDrawingPage expects A4 whatever the machine's locale or printer.
            FallbackPageSetup(record, QLocale(QLocale::German, QLocale::Germany));
            return true;
        };
        return h;
    }
};

// Each case gives one unit setting and the record values and pixel sizes InitDrawing must produce
// for it: paper and margin in the record's own measure, page size and offset in drawing pixels.
struct PageCase {
    const char *name;
    int unit;
    std::uint32_t flags;
    int paperWidth, paperHeight, leftMargin;
    int pageWidth, pageHeight, offset;
};

class InitDrawingPage : public DocFixture, public ::testing::WithParamInterface<PageCase>
{
};

TEST_P(InitDrawingPage, ConvertsPaperLessMarginsToDrawingPixels)
{
    const PageCase &c = GetParam();
    // By the cases below, millimetre, pixel, centimetre and metre get a record in hundredths of a
    // millimetre, and the inch units one in thousandths of an inch.
    UnitSetting = c.unit;
    doc.InitDrawing();
    const DrawingState &state = drawingState();
    EXPECT_EQ(state.pageSetup.structSize, 84u);
    EXPECT_EQ(state.pageSetup.flags, c.flags);
    EXPECT_EQ(state.pageSetup.paperWidth, c.paperWidth);
    EXPECT_EQ(state.pageSetup.paperHeight, c.paperHeight);
    EXPECT_EQ(state.pageSetup.margins.left, c.leftMargin);
    // The page is the paper less both margins: in inches (8268 - 500) / 1000 * 96 = 745.7 and
    // (11693 - 500) / 1000 * 96 = 1074.5, the same 746 x 1075 as the metric case.
    EXPECT_EQ(state.pageWidth, c.pageWidth);
    EXPECT_EQ(state.pageHeight, c.pageHeight);
    // Both offsets are the margin in pixels: 635 hundredths of a millimetre or 250 thousandths of
    // an inch is a quarter inch, which is 24 pixels.
    EXPECT_EQ(state.pageLeftOffset, c.offset);
    EXPECT_EQ(state.pageTopOffset, c.offset);
    // A fresh drawing is exactly one page in size.
    EXPECT_EQ(state.drawingWidth, c.pageWidth);
    EXPECT_EQ(state.drawingHeight, c.pageHeight);
    // InitDrawing must leave the unit choice as it found it.
    EXPECT_EQ(UnitSetting, c.unit);
}

// A4 less 6.35 mm margins: 197.3 mm x 284.3 mm is 745.7 x 1074.5 pixels, 746 x 1075 rounded.
// Centimetre and metre drawings get the same page, not one ten or a thousand times larger.
INSTANTIATE_TEST_SUITE_P(
    Units, InitDrawingPage,
    ::testing::Values(PageCase{"millimeter", UnitMillimeter, 0x8000A, 21000, 29700, 635, 746, 1075, 24},
                      PageCase{"pixel", UnitPixel, 0x8000A, 21000, 29700, 635, 746, 1075, 24},
                      PageCase{"centimeter", UnitCentimeter, 0x8000A, 21000, 29700, 635, 746, 1075, 24},
                      PageCase{"meter", UnitMeter, 0x8000A, 21000, 29700, 635, 746, 1075, 24},
                      PageCase{"inch", UnitInch, 0x80006, 8268, 11693, 250, 746, 1075, 24},
                      PageCase{"feetInches", UnitFeetInches, 0x80006, 8268, 11693, 250, 746, 1075, 24},
                      PageCase{"fractionalFeet", UnitFractionalFeetInches, 0x80006, 8268, 11693, 250, 746, 1075, 24}),
    [](const auto &info) { return info.param.name; });

// The conversion rounds to the nearest pixel at 96 pixels per inch, using the unit that the flags
// select.
TEST(PageSetupRecord, ConvertsItsMeasureToDrawingPixels)
{
    struct Case {
        std::uint32_t flags;
        int measure, pixels;
    };
    // 2540 hundredths of a millimetre is one inch, so 96 pixels; 19730 gives 745.7, rounded to
    // 746. With inch flags, 5 thousandths gives 0.48, rounded to 0, and 6 gives 0.576, rounded to
    // 1.
    const Case cases[] = {
        {PageSetupRecord::MetricQueryFlags, 2540, 96}, {PageSetupRecord::MetricQueryFlags, 19730, 746},
        {PageSetupRecord::MetricQueryFlags, 0, 0},     {PageSetupRecord::InchQueryFlags, 1000, 96},
        {PageSetupRecord::InchQueryFlags, 8000, 768},  {PageSetupRecord::InchQueryFlags, 5, 0},
        {PageSetupRecord::InchQueryFlags, 6, 1},       {PageSetupRecord::MetricQueryFlags, 635, 24},
    };
    for (const Case &c : cases) {
        PageSetupRecord record;
        record.flags = c.flags;
        EXPECT_EQ(record.ToDrawingPixels(c.measure), c.pixels) << c.measure;
    }
}

TEST(DefaultPageSetup, PaperFollowsTheLocaleWithoutAPrinter)
{
    struct Case {
        QLocale locale;
        std::uint32_t flags;
        int width, height, margin;
    };
    // US English gets Letter (8.5 x 11 inches) in whichever measure the flags ask for, and France
    // and the UK get A4. Every margin is a quarter inch, which is 250 or 635.
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), PageSetupRecord::InchQueryFlags, 8500, 11000, 250},
        {QLocale(QLocale::English, QLocale::UnitedStates), PageSetupRecord::MetricQueryFlags, 21590, 27940, 635},
        {QLocale(QLocale::French, QLocale::France), PageSetupRecord::MetricQueryFlags, 21000, 29700, 635},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), PageSetupRecord::InchQueryFlags, 8268, 11693, 250},
    };
    for (const Case &c : cases) {
        PageSetupRecord record;
        record.flags = c.flags;
        FallbackPageSetup(record, c.locale);
        EXPECT_EQ(record.paperWidth, c.width);
        EXPECT_EQ(record.paperHeight, c.height);
        // The minimum margins must match the margins.
        for (const auto &m : {record.margins, record.minMargins}) {
            EXPECT_EQ(m.left, c.margin);
            EXPECT_EQ(m.top, c.margin);
            EXPECT_EQ(m.right, c.margin);
            EXPECT_EQ(m.bottom, c.margin);
        }
    }
}

TEST(DefaultPageSetup, WithoutAPrinterTheQueryUsesTheLocale)
{
    // A default printer would report its own paper, so the locale fallback can only be seen where
    // none is installed.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a default printer is installed";
    // This holds the default locale in force before the change, so it can be put back.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    PageSetupRecord record;
    record.flags = PageSetupRecord::InchQueryFlags;
    EXPECT_TRUE(QueryDefaultPageSetup(record));
    // It is restored before the checks, so later tests in the same process see the original
    // locale.
    QLocale::setDefault(saved);
    EXPECT_EQ(record.paperWidth, 8500);
    EXPECT_EQ(record.paperHeight, 11000);
    EXPECT_EQ(record.margins.right, 250);
}

TEST_F(DocFixture, InitDrawingResetsTheDrawingButNotUnitScaleOrGrid)
{
    DrawingState &state = drawingState();
    state.modified = true;
    state.pagesAcross = 3;
    state.pagesDown = 2;
    state.orientation = 1;
    state.HGridSpacing = 24.0f; // 12 drawing pixels at zoom 2
    state.VGridSpacing = 36.0f;
    viewState().ZoomFactor = 2.0f;
    UnitSetting = UnitMillimeter;
    // The scale is recorded to show that InitDrawing leaves it unchanged.
    const int scale = ScaleSetting;

    doc.InitDrawing();
    ASSERT_NE(doc.store(), nullptr);
    const CLayers &store = *doc.store();
    // Only slot 0 exists after InitDrawing; it is empty and current.
    EXPECT_TRUE(store.InUse(0));
    EXPECT_EQ(store.lists[0]->count(), 0);
    for (int slot = 1; slot < CLayers::SlotCount; ++slot)
        EXPECT_FALSE(store.InUse(slot));
    EXPECT_EQ(store.currentLayer, 0);
    // A slot with no list still reports a generated default name.
    EXPECT_EQ(store.NameOf(9), QStringLiteral("Layer 9"));
    EXPECT_FALSE(state.modified);
    EXPECT_EQ(state.pagesAcross, 1);
    EXPECT_EQ(state.pagesDown, 1);
    EXPECT_EQ(state.orientation, 0);
    EXPECT_EQ(viewState().ZoomFactor, 1.0f);
    // The spacing is divided by the old zoom as the zoom returns to 1: 24 / 2 = 12 and 36 / 2 =
    // 18.
    EXPECT_EQ(state.HGridSpacing, 12.0f);
    EXPECT_EQ(state.VGridSpacing, 18.0f);
    EXPECT_EQ(UnitSetting, UnitMillimeter);
    EXPECT_EQ(ScaleSetting, scale);
}

TEST_F(DocFixture, InitDrawingResetsTheDrawingAttributes)
{
    DrawingAttributes &a = drawingAttributes();
    a.CurrentPen = platform::Pen(0xFF112233, 4.0f);
    a.CurrentPen.SetDashStyle(platform::DashStyleDash);
    a.CurrentFill = platform::Brush(0x80FF0000);
    a.TextPen = platform::Pen(0xFF00FF00, 2.0f);
    a.TextBrush = platform::Brush(0xFF0000FF);
    a.TextFont = platform::Font(QStringLiteral("Courier New"), 30.0f, platform::FontStyleBold);
    a.StartCapKind = 3;
    a.EndCapKind = 7;
    a.DimensionCaps = true;
    a.CurrentTool = 18;
    a.TextAlignment = 2;

    // Every attribute set above except TextAlignment is expected back at its default.
    doc.InitDrawing();
    EXPECT_EQ(a.CurrentPen.GetColor(), 0xFF000000u);
    EXPECT_EQ(a.CurrentPen.GetWidth(), 1.0f);
    EXPECT_EQ(a.CurrentPen.GetDashStyle(), platform::DashStyleSolid);
    EXPECT_EQ(a.CurrentPen.GetStartCap(), platform::LineCapFlat);
    EXPECT_EQ(a.CurrentFill.GetType(), platform::BrushTypeSolidColor);
    EXPECT_EQ(a.CurrentFill.GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(a.TextPen.GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(a.TextPen.GetWidth(), 1.0f);
    EXPECT_EQ(a.TextBrush.GetType(), platform::BrushTypeSolidColor);
    EXPECT_EQ(a.TextBrush.GetColor(), 0xFF000000u);
    EXPECT_EQ(a.TextFont.GetFamily(), QStringLiteral("Arial"));
    EXPECT_EQ(a.TextFont.GetSize(), 16.0f); // 12 points at 96 dpi
    EXPECT_EQ(a.TextFont.GetStyle(), platform::FontStyleRegular);
    EXPECT_EQ(a.TextFont.GetUnit(), platform::UnitPixel);
    EXPECT_EQ(a.StartCapKind, 0);
    EXPECT_EQ(a.EndCapKind, 0);
    EXPECT_FALSE(a.DimensionCaps);
    EXPECT_EQ(a.CurrentTool, 0);
    // TextAlignment is not reset, so the 2 set above survives.
    EXPECT_EQ(a.TextAlignment, 2);
}

TEST_F(DocFixture, ClearDrawingTearsDownInOrder)
{
    doc.InitDrawing();
    CLayers &store = *doc.store();
    // A second list makes ClearDrawing delete objects from more than one slot.
    store.lists[3] = std::make_unique<CLinkList>();
    auto *a = new TestObject(1);
    auto *b = new TestObject(2);
    store.lists[0]->Append(a);
    store.lists[3]->Append(b);
    doc.selection().SelectionList = {a, b};
    doc.selection().ActiveObject = b;
    // liveCount counts drawing objects in existence, so a drop of two below shows that both
    // objects were deleted.
    const int before = CDrawObject::liveCount();
    calls.clear();

    doc.ClearDrawing();
    // Only the view-buffer hook and then the undo hook run: no invalidate, save or page query.
    EXPECT_EQ(calls, (std::vector<QString>{"view", "undo"}));
    EXPECT_EQ(doc.store(), nullptr);
    EXPECT_EQ(CDrawObject::liveCount(), before - 2);
    EXPECT_TRUE(doc.selection().SelectionList.empty());
    EXPECT_EQ(doc.selection().ActiveObject, nullptr);
    // A second teardown (the view's, when it is destroyed) finds nothing left to do.
    doc.ClearDrawing();
    EXPECT_EQ(doc.store(), nullptr);
}

// Each case gives the modified state before the prompt, the queued answer, the save hook's result,
// the expected SaveModified result, and whether the save hook must run.
struct PromptCase {
    const char *name;
    bool modified;
    UiAnswer answer;
    bool saveSucceeds;
    bool goesOn;
    bool saves;
};

class SavePrompt : public DocFixture, public ::testing::WithParamInterface<PromptCase>
{
};

TEST_P(SavePrompt, AsksOnlyWhenModifiedAndHonoursTheAnswer)
{
    const PromptCase &c = GetParam();
    drawingState().modified = c.modified;
    saveSucceeds = c.saveSucceeds;
    // The answer is queued even when the drawing is unmodified; that case then checks that no
    // message was shown.
    recorder.queueAnswer(c.answer);
    EXPECT_EQ(doc.SaveModified(), c.goesOn);
    if (c.modified) {
        ASSERT_EQ(recorder.messages().size(), 1u);
        const RecordedMessage &m = recorder.messages()[0];
        EXPECT_EQ(m.textId, IDS_SAVE_CHANGES);
        EXPECT_EQ(m.icon, UiIcon::Question);
        EXPECT_EQ(m.buttons, UiButtons::YesNoCancel);
    } else {
        EXPECT_TRUE(recorder.messages().empty());
    }
    // The save hook runs only on Yes; a failed save stops the action just as Cancel does.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), QStringLiteral("save")), c.saves ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, SavePrompt,
                         ::testing::Values(PromptCase{"unmodified", false, UiAnswer::Cancel, true, true, false},
                                           PromptCase{"yesSaved", true, UiAnswer::Yes, true, true, true},
                                           PromptCase{"yesSaveFailed", true, UiAnswer::Yes, false, false, true},
                                           PromptCase{"no", true, UiAnswer::No, true, true, false},
                                           PromptCase{"cancel", true, UiAnswer::Cancel, true, false, false}),
                         [](const auto &info) { return info.param.name; });

TEST_F(DocFixture, YesWithoutAWayToSaveStops)
{
    // With no save hook, a Yes answer cannot be carried out.
    doc.hooks().saveDocument = nullptr;
    drawingState().modified = true;
    recorder.queueAnswer(UiAnswer::Yes);
    EXPECT_FALSE(doc.SaveModified());
    // Closing the frame is refused in the same state.
    EXPECT_FALSE(doc.CanCloseFrame());
}

TEST_F(DocFixture, NewDocumentStartsUntitledAndEmpty)
{
    doc.InitDrawing();
    doc.store()->lists[0]->Append(new TestObject(5));
    drawingState().modified = true;
    doc.SetTitle(QStringLiteral("house.vdw"));
    doc.SetPathName(QStringLiteral("/tmp/house.vdw"));
    const int before = CDrawObject::liveCount();
    calls.clear();
    // Answering No lets the new document go ahead without calling the save hook.
    recorder.queueAnswer(UiAnswer::No);

    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.title(), QStringLiteral("Untitled"));
    EXPECT_TRUE(doc.pathName().isEmpty());
    // The window is invalidated first, then the old drawing is torn down as ClearDrawing does, and
    // the page is queried last for the new drawing.
    EXPECT_EQ(calls, (std::vector<QString>{"invalidate", "view", "undo", "query"}));
    // The object appended above is deleted together with the old store.
    EXPECT_EQ(CDrawObject::liveCount(), before - 1);
    ASSERT_NE(doc.store(), nullptr);
    EXPECT_EQ(doc.store()->lists[0]->count(), 0);
    EXPECT_FALSE(drawingState().modified);
}

TEST_F(DocFixture, CancelledNewKeepsTheDrawing)
{
    doc.InitDrawing();
    CLayers *store = doc.store();
    drawingState().modified = true;
    doc.SetTitle(QStringLiteral("house.vdw"));
    recorder.queueAnswer(UiAnswer::Cancel);
    // Cancel leaves the store pointer, the title and the modified flag as they were.
    EXPECT_FALSE(doc.OnNewDocument());
    EXPECT_EQ(doc.store(), store);
    EXPECT_EQ(doc.title(), QStringLiteral("house.vdw"));
    EXPECT_TRUE(drawingState().modified);
}

} // namespace

/*
 * Checks how settings are loaded from and saved to the INI store that SettingsFixture points at a
 * fresh temporary file for each test. load and save open the store, wrap it in a SettingsSection
 * and call LoadSettings or SaveSettings, which move values between the store and the process-wide
 * settings(), UnitSetting, ScaleSetting, drawingState() and viewState(). The tests cover defaults
 * from an empty store, a full round trip, how each stored form is read back (float bits, values
 * times 10000, bools, ints and bad text), the form each value is written in, the separate saving
 * of the Duplicate values and the Wizard flag.
 */
#include <QSettings>
#include <bit>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "app/SettingsStorage.h"
#include "core/Settings.h"
#include "core/SettingsSection.h"
#include "core/ViewState.h"
#include "document/DrawingState.h"
#include "measure/UnitUtils.h"

namespace
{
// readPaletteZoom is passed through to LoadSettings; with false the PaletteZoom already in memory
// is kept, as PaletteSizeChosenOnAFirstRunStands shows.
void load(bool readPaletteZoom = true)
{
    const auto store = SettingsSection::openStore();
    const SettingsSection section(*store);
    LoadSettings(section, readPaletteZoom);
}

void save()
{
    const auto store = SettingsSection::openStore();
    SettingsSection section(*store);
    SaveSettings(section);
}

// Every stored value changed from its default, with fractions where the form must keep them.
AppSettings changedSettings()
{
    AppSettings s;
    s.HandleSize = 7;
    s.HollowLineThickness = 3.25f;
    s.HollowWallThickness = 6.125f;
    s.ShowDimensions = false;
    s.ShowScale = true;
    s.ShowScaleLines = true;
    s.ShowGrid = true;
    s.ShowPageBreaks = true;
    s.FlickerFree = false;
    s.SnapWallEnds = true;
    s.SnapWallDistance = 3.5f;
    s.WallLineCap = 3;
    s.PaletteZoom = 1;
    s.WallAboveRight_BelowLeft = false;
    s.WallDistance = 37.25f;
    s.DefaultDimensionGap = 33;
    s.AutoDimensionLine = 0;
    s.OutlineArrowHeads = 1;
    s.DimensionPosRect = 0;
    s.DimensionPos = 0;
    s.DrawingMethod = 1;
    s.FixedLineWidth = 0;
    s.GroupWithObjects = 0;
    s.DrawDoorInOpenings = true;
    s.ShowToolbarsFloated = true;
    // The sixteen toolbar coordinates get 100 through 115, each distinct, so a value saved or
    // loaded under the wrong key shows up.
    int position = 100;
    for (int *bar : {&s.ColorNBar_X, &s.ColorNBar_Y, &s.PatternNBar_X, &s.PatternNBar_Y, &s.ToolBar1_X, &s.ToolBar1_Y,
                     &s.LibraryBar1_X, &s.LibraryBar1_Y, &s.CapBar1_X, &s.CapBar1_Y, &s.ToolBar2_X, &s.ToolBar2_Y,
                     &s.LibraryBar2_X, &s.LibraryBar2_Y, &s.CapBar2_X, &s.CapBar2_Y})
        *bar = position++;
    int edge = 1;
    for (int *dock : {&s.ColorNBar_Dock, &s.PatternNBar_Dock, &s.ToolBar1_Dock, &s.LibraryBar1_Dock, &s.CapBar1_Dock,
                      &s.ToolBar2_Dock, &s.LibraryBar2_Dock, &s.CapBar2_Dock}) {
        *dock = edge;
        // Dock edges run 1, 2, 4, 8, 1, 2, 4, 8 over the eight docks: after 8 the value returns to
        // 1, otherwise it doubles.
        edge = edge == 8 ? 1 : edge * 2;
    }
    return s;
}
} // namespace

using SettingsStorage = SettingsFixture<>;

TEST_F(SettingsStorage, AnEmptyStoreGivesTheDefaults)
{
    // Non-default values are put in memory first, so load must overwrite every one of them with
    // its default when nothing is stored.
    settings() = changedSettings();
    UnitSetting = UnitInch;
    ScaleSetting = 12;
    load();
    EXPECT_EQ(settings(), AppSettings());
    EXPECT_EQ(UnitSetting, UnitFeetInches);
    EXPECT_EQ(ScaleSetting, 96);
    EXPECT_FLOAT_EQ(drawingState().HGridSpacing, 12.0f);
    EXPECT_FLOAT_EQ(drawingState().VGridSpacing, 12.0f);
}

TEST_F(SettingsStorage, EveryValueSurvivesSavingAndLoading)
{
    const AppSettings changed = changedSettings();
    settings() = changed;
    UnitSetting = UnitMillimeter;
    ScaleSetting = 50;
    drawingState().HGridSpacing = 24.5f;
    drawingState().VGridSpacing = 6.0f;
    save();

    settings() = AppSettings();
    UnitSetting = UnitPixel;
    ScaleSetting = 1;
    drawingState().HGridSpacing = 1.0f;
    drawingState().VGridSpacing = 1.0f;
    load();
    EXPECT_FLOAT_EQ(drawingState().HGridSpacing, 24.5f);
    EXPECT_FLOAT_EQ(drawingState().VGridSpacing, 6.0f);
    AppSettings expected = changed;
    expected.Wizard = 0; // every exit marks the first run as done
    EXPECT_EQ(settings(), expected);
    EXPECT_EQ(UnitSetting, UnitMillimeter);
    EXPECT_EQ(ScaleSetting, 50);
}

// One parameter case: a raw value written under a key, a check run after loading, and text printed
// when the check fails.
struct StoredForm {
    const char *name;
    QVariant stored;
    std::function<bool()> holds;
    const char *meaning;
};

class StoredForms : public SettingsFixture<testing::TestWithParam<StoredForm>>
{
};

TEST_P(StoredForms, ReadAsTheirForm)
{
    // Start from the opposite of what the ShowGrid and FlickerFree cases expect, so those cases
    // pass only when the stored value is actually read.
    settings().ShowGrid = false;
    settings().FlickerFree = true;
    store(GetParam().name, GetParam().stored);
    load();
    EXPECT_TRUE(GetParam().holds()) << GetParam().meaning;
}

// Each raw value is written with store, outside the program's own writing rules. The test pairs
// 1083179008 with 4.5 as float bits; 35000 reads as 3.5 and 200001 as 20.0001 by dividing by
// 10000; text that is not a number, or that exceeds 32 bits, falls back to the default.
INSTANTIATE_TEST_SUITE_P(
    Settings, StoredForms,
    testing::Values(StoredForm{"HollowLineThickness", 1083179008, [] { return settings().HollowLineThickness == 4.5f; },
                               "float bits"},
                    StoredForm{"HorizontalDuplicateOffset", std::bit_cast<int>(-2.75f),
                               [] { return settings().HorizontalDuplicateOffset == -2.75f; }, "negative float bits"},
                    StoredForm{"HollowWallThickness", 2143289344, [] { return settings().HollowWallThickness == 4.5f; },
                               "bits of a NaN are no thickness: default"},
                    StoredForm{"SnapWallDistance", 35000, [] { return settings().SnapWallDistance == 3.5f; }, "x10000"},
                    StoredForm{"WallDistance", 200001,
                               [] { return std::abs(settings().WallDistance - 20.0001f) < 1e-5f; }, "x10000 fraction"},
                    StoredForm{"HGridSpacing", 240000, [] { return drawingState().HGridSpacing == 24.0f; },
                               "grid x10000"},
                    StoredForm{"ShowGrid", 7, [] { return settings().ShowGrid; }, "any non-zero bool is true"},
                    StoredForm{"FlickerFree", 0, [] { return !settings().FlickerFree; }, "zero bool is false"},
                    StoredForm{"Unit", 3, [] { return UnitSetting == UnitInch; }, "int"},
                    StoredForm{"Scale", 0, [] { return ScaleSetting == 96; }, "a scale below 1 reads as the default"},
                    StoredForm{"Unit", 8, [] { return UnitSetting == UnitPixel; },
                               "a unit outside the table reads as pixels"},
                    StoredForm{"HandleSize", QStringLiteral("big"), [] { return settings().HandleSize == 12; },
                               "text that is no integer reads as the default"},
                    StoredForm{"HandleSize", QStringLiteral("99999999999"), [] { return settings().HandleSize == 12; },
                               "beyond 32 bits reads as the default"},
                    StoredForm{"CapBar2_Y", -40, [] { return settings().CapBar2_Y == -40; }, "negative int"}));

TEST_F(SettingsStorage, SavesEachValueInItsForm)
{
    settings().HollowLineThickness = 4.5f;
    settings().WallDistance = 20.0f;
    settings().SnapWallDistance = 0.00019f; // below the form's resolution: truncated to 1
    settings().ShowDimensions = true;
    settings().DuplicateCount = 5;
    drawingState().HGridSpacing = 24.0f;
    drawingState().VGridSpacing = 13.0f;
    viewState().ZoomFactor = 2.0f;
    save();

    // Worked forms: WallDistance 20 is stored as 20 x 10000 = 200000. Grid spacing is divided by
    // the zoom of 2 first, so 24 becomes 12 and then 120000, and 13 becomes 6.5 and then 65000.
    // SnapWallDistance 0.00019 x 10000 = 1.9 is stored as 1.
    EXPECT_EQ(stored("HollowLineThickness").toInt(), 1083179008);
    EXPECT_EQ(stored("WallDistance").toInt(), 200000);
    EXPECT_EQ(stored("SnapWallDistance").toInt(), 1);
    EXPECT_EQ(stored("ShowDimensions").toInt(), 1);
    EXPECT_EQ(stored("HGridSpacing").toInt(), 120000) << "spacing at zoom 2 is stored at zoom 1";
    EXPECT_EQ(stored("VGridSpacing").toInt(), 65000);
    EXPECT_EQ(stored("Wizard").toInt(), 0);
    // The Duplicate dialog writes its own values; the exit leaves them alone.
    EXPECT_FALSE(stored("DuplicateCount").isValid());
    EXPECT_FALSE(stored("VerticalDuplicateOffset").isValid());
    EXPECT_FALSE(stored("HorizontalDuplicateOffset").isValid());
    EXPECT_FALSE(storedKeys().contains(QStringLiteral("Settings/PutDimensionLine")));
}

TEST_F(SettingsStorage, DuplicateValuesAreWrittenOnTheirOwn)
{
    settings().DuplicateCount = 4;
    settings().VerticalDuplicateOffset = 1.5f;
    settings().HorizontalDuplicateOffset = 16.0f;
    {
        const auto store = SettingsSection::openStore();
        SettingsSection section(*store);
        // SaveDuplicateSettings writes only the Duplicate values: Wizard stays unstored, and the
        // offset 16.0 is written as float bits, the same form as HollowLineThickness.
        SaveDuplicateSettings(section);
    }
    EXPECT_EQ(stored("DuplicateCount").toInt(), 4);
    EXPECT_EQ(stored("HorizontalDuplicateOffset").toInt(), 1098907648);
    EXPECT_FALSE(stored("Wizard").isValid());

    // Resetting before load shows the Duplicate values come back from the store rather than
    // staying in memory.
    settings() = AppSettings();
    load();
    EXPECT_EQ(settings().DuplicateCount, 4);
    EXPECT_EQ(settings().VerticalDuplicateOffset, 1.5f);
}

TEST_F(SettingsStorage, PaletteSizeChosenOnAFirstRunStands)
{
    store("PaletteZoom", 2);
    store("HandleSize", 20);
    settings().PaletteZoom = 1;
    // With readPaletteZoom false, the in-memory palette size of 1 stands while the stored handle
    // size of 20 is still read; the later load with true takes the stored 2.
    load(false);
    EXPECT_EQ(settings().PaletteZoom, 1);
    EXPECT_EQ(settings().HandleSize, 20);
    load(true);
    EXPECT_EQ(settings().PaletteZoom, 2);
}

TEST_F(SettingsStorage, WizardDefaultsToAFirstRun)
{
    const auto store = SettingsSection::openStore();
    {
        const SettingsSection section(*store);
        EXPECT_EQ(ReadWizard(section), 1);
    }
    store->setValue(QStringLiteral("Settings/Wizard"), 0);
    const SettingsSection section(*store);
    EXPECT_EQ(ReadWizard(section), 0);
}

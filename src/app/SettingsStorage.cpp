/*
 * Moves the process-wide settings between the settings store and memory. LoadSettings fills
 * settings(), the unit and scale globals and the drawing's grid spacing, and each key falls back
 * to a default when it is absent. SaveSettings writes the values back under the same key names.
 * The palette positions and docks go through two shared tables of key name and member pointer, so
 * both directions use the same names in the same order. Writing "Wizard" = 0 at the end is what
 * makes ReadWizard report that the first run is over.
 */
#include "app/SettingsStorage.h"

#include "core/Settings.h"
#include "core/SettingsSection.h"
#include "core/StringTable.h"
#include "core/ViewState.h"
#include "document/DrawingState.h"
#include "measure/UnitUtils.h"

namespace
{

float zoom()
{
    // A zoom of 0 would turn the stored spacing into infinity.
    const float z = viewState().ZoomFactor;
    // A negative zoom is replaced by 1 as well.
    return z > 0.0f ? z : 1.0f;
}

// The palette positions share one form and keep their store order.
struct BarPosition {
    const char *name;
    // A pointer to an int member of AppSettings; s.*field reads or sets that member of any
    // instance.
    int AppSettings::*field;
};

// LoadSettings and SaveSettings both loop over this table, so a palette added here is read and
// written with one line.
constexpr BarPosition barPositions[] = {
    {"ColorNBar_X", &AppSettings::ColorNBar_X},     {"ColorNBar_Y", &AppSettings::ColorNBar_Y},
    {"PatternNBar_X", &AppSettings::PatternNBar_X}, {"PatternNBar_Y", &AppSettings::PatternNBar_Y},
    {"ToolBar1_X", &AppSettings::ToolBar1_X},       {"ToolBar1_Y", &AppSettings::ToolBar1_Y},
    {"LibraryBar1_X", &AppSettings::LibraryBar1_X}, {"LibraryBar1_Y", &AppSettings::LibraryBar1_Y},
    {"CapBar1_X", &AppSettings::CapBar1_X},         {"CapBar1_Y", &AppSettings::CapBar1_Y},
    {"ToolBar2_X", &AppSettings::ToolBar2_X},       {"ToolBar2_Y", &AppSettings::ToolBar2_Y},
    {"LibraryBar2_X", &AppSettings::LibraryBar2_X}, {"LibraryBar2_Y", &AppSettings::LibraryBar2_Y},
    {"CapBar2_X", &AppSettings::CapBar2_X},         {"CapBar2_Y", &AppSettings::CapBar2_Y},
};

// The frame edge each palette is docked at, 0 for floating; stored the same way.
constexpr BarPosition barDocks[] = {
    {"ColorNBar_Dock", &AppSettings::ColorNBar_Dock},     {"PatternNBar_Dock", &AppSettings::PatternNBar_Dock},
    {"ToolBar1_Dock", &AppSettings::ToolBar1_Dock},       {"LibraryBar1_Dock", &AppSettings::LibraryBar1_Dock},
    {"CapBar1_Dock", &AppSettings::CapBar1_Dock},         {"ToolBar2_Dock", &AppSettings::ToolBar2_Dock},
    {"LibraryBar2_Dock", &AppSettings::LibraryBar2_Dock}, {"CapBar2_Dock", &AppSettings::CapBar2_Dock},
};

} // namespace

int ReadWizard(const SettingsSection &section)
{
    // A missing key reads as 1, so a store that was never written counts as a first run.
    return section.readInt("Wizard", 1);
}

void LoadSettings(const SettingsSection &section, bool readPaletteZoom)
{
    AppSettings &s = settings();
    // A default-constructed instance supplies each fallback, so a key absent from the store leaves
    // its member at the struct's initial value.
    const AppSettings defaults;

    // Neither a unit outside the table nor a scale below 1 can have been saved by us.
    UnitSetting = RepairedUnit(section.readInt("Unit", LoadString(IDS_DEFAULT_UNIT).toInt()));
    ScaleSetting = RepairedScale(section.readInt("Scale", LoadString(IDS_DEFAULT_SCALE).toInt()));
    // The store keeps the spacing at zoom 1 and the drawing state holds it scaled: a stored 0.25
    // at zoom 2 becomes 0.5, and SaveSettings divides it back.
    drawingState().HGridSpacing = section.readX10000("HGridSpacing", LoadString(IDS_DEFAULT_HGRID).toFloat()) * zoom();
    drawingState().VGridSpacing = section.readX10000("VGridSpacing", LoadString(IDS_DEFAULT_VGRID).toFloat()) * zoom();
    s.HandleSize = section.readInt("HandleSize", defaults.HandleSize);
    s.HollowLineThickness = section.readFloatBits("HollowLineThickness", defaults.HollowLineThickness);
    s.HollowWallThickness = section.readFloatBits("HollowWallThickness", defaults.HollowWallThickness);
    s.DuplicateCount = section.readInt("DuplicateCount", defaults.DuplicateCount);
    s.VerticalDuplicateOffset = section.readFloatBits("VerticalDuplicateOffset", defaults.VerticalDuplicateOffset);
    s.HorizontalDuplicateOffset =
        section.readFloatBits("HorizontalDuplicateOffset", defaults.HorizontalDuplicateOffset);
    s.ShowDimensions = section.readBool("ShowDimensions", defaults.ShowDimensions);
    s.ShowScale = section.readBool("ShowScale", defaults.ShowScale);
    s.ShowScaleLines = section.readBool("ShowScaleLines", defaults.ShowScaleLines);
    s.ShowGrid = section.readBool("ShowGrid", defaults.ShowGrid);
    s.ShowPageBreaks = section.readBool("ShowPageBreaks", defaults.ShowPageBreaks);
    s.FlickerFree = section.readBool("FlickerFree", defaults.FlickerFree);
    s.SnapWallEnds = section.readBool("SnapWallEnds", defaults.SnapWallEnds);
    s.SnapWallDistance = section.readX10000("SnapWallDistance", defaults.SnapWallDistance);
    s.WallLineCap = section.readInt("WallLineCap", defaults.WallLineCap);
    // When skipped, PaletteZoom keeps whatever the caller set before, the palette size chosen on
    // the first run.
    if (readPaletteZoom)
        s.PaletteZoom = section.readInt("PaletteZoom", defaults.PaletteZoom);
    s.WallAboveRight_BelowLeft = section.readBool("WallAboveRight_BelowLeft", defaults.WallAboveRight_BelowLeft);
    s.WallDistance = section.readX10000("WallDistance", defaults.WallDistance);
    s.DefaultDimensionGap = section.readInt("DefaultDimensionGap", defaults.DefaultDimensionGap);
    s.AutoDimensionLine = section.readInt("AutoDimensionLine", defaults.AutoDimensionLine);
    s.OutlineArrowHeads = section.readInt("OutlineArrowHeads", defaults.OutlineArrowHeads);
    s.DimensionPosRect = section.readInt("DimensionPosRect", defaults.DimensionPosRect);
    s.DimensionPos = section.readInt("DimensionPos", defaults.DimensionPos);
    s.DrawingMethod = section.readInt("DrawingMethod", defaults.DrawingMethod);
    s.FixedLineWidth = section.readInt("FixedLineWidth", defaults.FixedLineWidth);
    s.GroupWithObjects = section.readInt("GroupWithObjects", defaults.GroupWithObjects);
    s.DrawDoorInOpenings = section.readBool("DrawDoorInOpenings", defaults.DrawDoorInOpenings);
    s.ShowToolbarsFloated = section.readBool("ShowToolbarsFloated", defaults.ShowToolbarsFloated);
    // Each position and dock key falls back to the same member of defaults.
    for (const BarPosition &bar : barPositions)
        s.*bar.field = section.readInt(bar.name, defaults.*bar.field);
    for (const BarPosition &bar : barDocks)
        s.*bar.field = section.readInt(bar.name, defaults.*bar.field);
    s.Wizard = ReadWizard(section);
}

void SaveSettings(SettingsSection &section)
{
    const AppSettings &s = settings();
    // Unit and scale are written as they are; the repair happens only on reading.
    section.writeInt("Unit", UnitSetting);
    section.writeInt("Scale", ScaleSetting);
    // Divided by the same guarded zoom used on load, so a value read and saved at an unchanged
    // zoom comes back as it was: 0.5 / 2 = 0.25.
    section.writeX10000("HGridSpacing", drawingState().HGridSpacing / zoom());
    section.writeX10000("VGridSpacing", drawingState().VGridSpacing / zoom());
    section.writeInt("HandleSize", s.HandleSize);
    section.writeFloatBits("HollowLineThickness", s.HollowLineThickness);
    section.writeFloatBits("HollowWallThickness", s.HollowWallThickness);
    section.writeBool("ShowDimensions", s.ShowDimensions);
    section.writeBool("FlickerFree", s.FlickerFree);
    section.writeBool("SnapWallEnds", s.SnapWallEnds);
    section.writeX10000("SnapWallDistance", s.SnapWallDistance);
    section.writeInt("WallLineCap", s.WallLineCap);
    // Written even when LoadSettings skipped it, so the first-run choice is stored.
    section.writeInt("PaletteZoom", s.PaletteZoom);
    section.writeBool("WallAboveRight_BelowLeft", s.WallAboveRight_BelowLeft);
    section.writeX10000("WallDistance", s.WallDistance);
    section.writeInt("DefaultDimensionGap", s.DefaultDimensionGap);
    section.writeInt("AutoDimensionLine", s.AutoDimensionLine);
    section.writeInt("OutlineArrowHeads", s.OutlineArrowHeads);
    section.writeInt("DimensionPosRect", s.DimensionPosRect);
    section.writeInt("DimensionPos", s.DimensionPos);
    section.writeInt("DrawingMethod", s.DrawingMethod);
    section.writeInt("FixedLineWidth", s.FixedLineWidth);
    section.writeBool("ShowScale", s.ShowScale);
    section.writeBool("ShowScaleLines", s.ShowScaleLines);
    section.writeBool("ShowGrid", s.ShowGrid);
    section.writeBool("ShowPageBreaks", s.ShowPageBreaks);
    section.writeInt("GroupWithObjects", s.GroupWithObjects);
    section.writeBool("DrawDoorInOpenings", s.DrawDoorInOpenings);
    section.writeBool("ShowToolbarsFloated", s.ShowToolbarsFloated);
    for (const BarPosition &bar : barPositions)
        section.writeInt(bar.name, s.*bar.field);
    for (const BarPosition &bar : barDocks)
        section.writeInt(bar.name, s.*bar.field);
    // Written last; ReadWizard then returns 0, so the next start does not ask the first-run
    // question.
    section.writeInt("Wizard", 0);
}

#pragma once

// Process-wide user preferences, read once at start-up and written once at exit (see
// SettingsStorage.h). Field names are the names the values carry in the settings store. Unit and
// scale live in measure/UnitUtils.h and the grid spacing in the drawing state, since drawings
// carry them too.
struct AppSettings {
    int HandleSize = 12;                  // handle squares, in screen pixels
    float HollowLineThickness = 4.5f;     // new hollow lines, drawing pixels
    float HollowWallThickness = 4.5f;     // new hollow walls, drawing pixels
    int DuplicateCount = 1;               // copies made by Duplicate
    float VerticalDuplicateOffset = 0.0f; // between duplicates, real-world inches
    float HorizontalDuplicateOffset = 16.0f;
    bool ShowDimensions = true;  // size read-outs while drawing and resizing
    bool ShowScale = false;      // rulers
    bool ShowScaleLines = false; // ruler lines
    bool ShowGrid = false;
    bool ShowPageBreaks = false;
    bool FlickerFree = true;              // paint through an off-screen buffer
    bool SnapWallEnds = false;            // new wall ends snap onto existing wall ends
    float SnapWallDistance = 2.0f;        // drawing pixels
    int WallLineCap = 1;                  // 0 flat, 1 square, 2 round, 3 triangle
    int PaletteZoom = 2;                  // 1 small palettes, 2 large palettes
    bool WallAboveRight_BelowLeft = true; // side of the wall tool's offset: false above/left
    float WallDistance = 20.0f;           // the wall tool's distance, drawing pixels
    int DefaultDimensionGap = 20;         // automatic dimension lines from their object, drawing pixels
    int AutoDimensionLine = 1;            // 0 yes, 1 no
    int OutlineArrowHeads = 0;            // 0 solid, 1 outline
    int DimensionPosRect = 1;             // automatic dimensions of rectangles: 0 in, 1 out
    int DimensionPos = 1;                 // automatic dimensions of lines: 0 above/left, 1 below/right
    int DrawingMethod = 0;                // 0 drag, 1 click twice
    int FixedLineWidth = 1;               // automatic dimension lines drawn with width 1
    int GroupWithObjects = 1;             // automatic dimension lines grouped with their object
    bool DrawDoorInOpenings = false;      // the door tool draws a door leaf and swing in its opening
    bool ShowToolbarsFloated = false;     // kept for the store only
    // Screen positions of the floating palettes, "1" for the large palettes and "2" for the small
    // ones; -1 means none saved yet.
    int ColorNBar_X = -1;
    int ColorNBar_Y = -1;
    int PatternNBar_X = -1;
    int PatternNBar_Y = -1;
    int ToolBar1_X = -1;
    int ToolBar1_Y = -1;
    int LibraryBar1_X = -1;
    int LibraryBar1_Y = -1;
    int CapBar1_X = -1;
    int CapBar1_Y = -1;
    int ToolBar2_X = -1;
    int ToolBar2_Y = -1;
    int LibraryBar2_X = -1;
    int LibraryBar2_Y = -1;
    int CapBar2_X = -1;
    int CapBar2_Y = -1;
    // Where each palette is docked: 0 floating (as palettes start), else the frame edge as Qt
    // numbers it (1 left, 2 right, 4 top, 8 bottom).
    int ColorNBar_Dock = 0;
    int PatternNBar_Dock = 0;
    int ToolBar1_Dock = 0;
    int LibraryBar1_Dock = 0;
    int CapBar1_Dock = 0;
    int ToolBar2_Dock = 0;
    int LibraryBar2_Dock = 0;
    int CapBar2_Dock = 0;
    int Wizard = 1; // 1: ask for the palette size at start

    // Lives only while the application runs.
    bool PutDimensionLine = true;

    bool operator==(const AppSettings &) const = default;
};

class SettingsSection;

AppSettings &settings();

// The three duplicate values, written on their own when the Duplicate dialog is confirmed.
void SaveDuplicateSettings(SettingsSection &section);

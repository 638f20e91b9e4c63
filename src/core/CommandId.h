#pragma once

// Every command number of the program, declared once. The menus, the palette bars, the
// accelerators, the view and the layer commands all name them from here; what each command does
// lives in ui/CommandTable.cpp.
namespace CommandId
{
enum : int {
    // File
    FileNew = 57600,
    FileOpen = 57601,
    FileSave = 57603,
    FileSaveAs = 57604,
    FileImport = 217,
    FileExport = 32771,
    PageSetup = 238,
    FilePrint = 57607,
    RecentFirst = 57616, // the recent-file list: RecentFirst + 0 .. RecentFirst + RecentCount - 1
    RecentCount = 12,
    AppExit = 57665,

    // Edit
    Undo = 57643,
    Redo = 57644,
    FlushUndo = 32772,
    Cut = 57635,
    Copy = 57634,
    Paste = 57637,
    ClearClipboard = 230,
    Delete = 32774,
    SelectAll = 57642,
    DeselectAll = 57645,
    InverseSelection = 57646,
    Duplicate = 32775,
    RepeatDuplicate = 57647,
    ShowOnlySelected = 40087,
    ShowAllObjects = 40089,

    // View
    ShowRulers = 32809,
    ShowGrid = 32813,
    SnapToGrid = 32814,
    ShowRulerLines = 213,
    ShowPageBreaks = 214,
    Zoom = 32816,
    Unzoom = 32817,
    WholeDrawing = 32818,
    Restore = 32819,
    Refresh = 32777,
    ToolPalette = 59392,
    ColorPalette = 40041,
    PatternPalette = 40042,
    LinesPalette = 40032,
    LibraryPalette = 40034,

    // Layout
    DrawingScale = 32808,
    GridSpacing = 32815,
    DrawingSize = 32807,
    DrawingUnits = 7191,
    LayerBase = 169,
    Layer1 = 7156, // layer n is Layer1 + n - 1, up to Layer9
    Layer9 = 7164,
    LayerRenameSelected = 229,
    LayerDisableAll = 167,
    LayerEnableAll = 168,
    LayerDisableSelected = 7182,
    LayerEnableSelected = 7183,
    LayerDeleteSelected = 7186,
    LayerDisplayOrder = 40026,

    // Arrange
    BringToFront = 32778,
    SendToBack = 32779,
    Rotate90Left = 32780,
    Rotate90Right = 32781,
    Rotate1Left = 7146,
    Rotate1Right = 7144,
    FlipHorizontal = 32782,
    FlipVertical = 32783,
    AlignLeft = 40090,
    AlignRight = 40091,
    AlignTop = 40092,
    AlignBottom = 40093,
    Group = 32784,
    Ungroup = 32785,
    Lock = 32786,
    Unlock = 32787,

    // Tools
    ToolPointer = 32841,
    ToolRotation = 32897,
    ToolText = 32826,
    ToolVectorText = 32941,
    ToolLine = 32827,
    ToolAngleLine = 32828,
    ToolRectangle = 32829,
    ToolRoundRectangle = 32830,
    ToolEllipse = 32835,
    ToolArc = 32836,
    ToolArcTangent = 32944,
    ToolArcPie = 32945,
    ToolPolygon = 32831,
    ToolRegularPolygon = 32943,
    ToolClosedCurve = 32898,
    ToolFreehand = 32832,
    ToolWall = 32842,
    ToolHollowWall = 40014,
    ToolContinuousWall = 40020,
    ToolContinuousHollowWall = 40022,
    ToolHollowLine = 32874,
    ToolDoor = 40031,
    ToolScale = 32843,
    ToolMagnifier = 32837,
    ToolLibraryImage = 32876,
    ToolStamp = 40016,
    ToolEyedropper = 40030,
    ToolDuplicate = 32875,

    // Line width and dash
    LineWidth0 = 32936,
    LineWidth01 = 32940,
    LineWidth1 = 32845,
    LineWidth15 = 32939,
    LineWidth2 = 32846,
    LineWidth3 = 32847,
    LineWidth4 = 32848,
    LineDashed = 32849,
    LineDotted = 32852,
    LineDashDot = 32850,
    LineDashDotDot = 32851,
    SetLineWidth = 32902,

    // Text
    TextFont = 32788,
    TextAlignLeft = 32794,
    TextAlignCenter = 32795,
    TextAlignRight = 32796,

    // Library
    ManageLibrary = 225,
    CreateLibrary = 231,
    AddToLibrary = 224,
    LibraryPreview = 40017,
    LibraryDoors = 40001, // the shipped libraries run up to LibraryOther
    LibraryOther = 40010,

    // Options
    Preferences = 32798,
    Reports = 32800,
    ObjectProperties = 7187,
    SaveColorPalette = 32820,
    LoadColorPalette = 32821,
    EditColor = 32797,
    SavePatternPalette = 207,
    LoadPatternPalette = 208,
    SetDefaultPalette = 40018,
    EditPattern = 7155,

    // Key assist: the menu items and the large bar's buttons
    ShiftAssist = 40084,
    CtrlAssist = 40085,
    DeleteAssist = 40086,
    ShiftKey = 9877,
    CtrlKey = 9878,
    DeleteKey = 9879,

    // Help
    Manual = 32805,
    About = 32806,

    // Keys of the accelerator table that no menu shows: the platform's help and pane commands,
    // and two numbers that no handler takes.
    PlatformHelp = 57670,
    NextPane = 57680,
    PreviousPane = 57681,
    UnhandledAltF4 = 32823,
    ContextHelp = 57666,
};
} // namespace CommandId

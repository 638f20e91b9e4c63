/*
 * Builds the application's single table of command records and serves it by id and as a list of
 * keys. Each record holds text, a shortcut label, a prompt, keys and enabled, checked and run
 * callbacks. Helpers near the top fill in the callbacks for each family of commands (view,
 * palette, layer, tool, selection, clipboard, duplicate), each routing run to the part of the main
 * frame that owns it. build runs once, on the first call to all. find indexes that same vector by
 * id, and accelerators flattens every record's keys into pairs.
 */
#include "ui/CommandTable.h"

#include "document/LayerCommands.h"
#include "document/Selection.h"
#include "document/UndoHistory.h"
#include "tools/ArrangeCommands.h"
#include "tools/ClipboardCommands.h"
#include "tools/DuplicateCommand.h"
#include "tools/SelectionCommands.h"
#include "tools/ToolCode.h"
#include "tools/ToolManager.h"
#include "tools/WallCommands.h"
#include "ui/FocusedTextEdit.h"
#include "ui/dialogs/DuplicateDialog.h"
#include "ui/LibraryCommands.h"
#include "ui/MainFrame.h"
#include "ui/TextLineCommands.h"
#include "ui/StylePalettes.h"
#include "view/TarnView.h"

#include <QGuiApplication>
#include <QStatusBar>

#include <algorithm>
#include <unordered_map>

// Each record names only the fields it sets; the rest keep their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace
{
using namespace CommandId;

constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Alt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;

// Shorthands that keep the key lists in the table short.
QKeyCombination key(Qt::KeyboardModifiers mods, Qt::Key k)
{
    return QKeyCombination(mods, k);
}

QKeyCombination key(Qt::Key k)
{
    return QKeyCombination(k);
}

// A command that only changes how the view shows the drawing.
CommandRecord viewCommand(int id, const QString &text, const QString &shortcut, const QString &prompt,
                          std::vector<QKeyCombination> keys, bool checkable)
{
    // View commands are marked as not changing objects. The view itself answers whether each one
    // is checked and runs it by id.
    CommandRecord r{.id = id, .text = text, .shortcut = shortcut, .prompt = prompt, .keys = std::move(keys)};
    r.checkable = checkable;
    r.changesObjects = false;
    if (checkable)
        r.checked = [id](const CMainFrame &f) { return f.view()->IsChecked(id); };
    r.run = [id](CMainFrame &f) { return f.view()->OnCommand(id); };
    return r;
}

// A command of the colour and pattern palettes.
CommandRecord styleCommand(int id, const QString &text, const QString &prompt, bool checkable = false)
{
    // Palette commands are passed to the style palettes by id, and only the checkable ones get a
    // checked callback.
    CommandRecord r{.id = id, .text = text, .prompt = prompt, .checkable = checkable, .changesObjects = false};
    if (checkable)
        r.checked = [id](const CMainFrame &f) { return f.stylePalettes().IsChecked(id); };
    r.run = [id](CMainFrame &f) { return f.stylePalettes().OnCommand(id); };
    return r;
}

CommandRecord layerCommand(int id, const QString &text, const QString &prompt, bool checkable)
{
    CommandRecord r{.id = id, .text = text, .prompt = prompt, .checkable = checkable};
    // Layer commands need a store. Their checked state reads the store's layers, so with no store
    // they show unchecked.
    r.enabled = [](const CMainFrame &f) { return f.document().store() != nullptr; };
    if (checkable)
        r.checked = [id](const CMainFrame &f) {
            const CLayers *store = f.document().store();
            return store && CLayerCommands::IsChecked(id, *store);
        };
    r.run = [id](CMainFrame &f) { return f.RunLayerCommand(id); };
    return r;
}

// A command whose subsystem has not landed: shown, never enabled.
CommandRecord later(int id, const QString &text, const QString &prompt, const QString &shortcut = {},
                    std::vector<QKeyCombination> keys = {})
{
    // Only id, text, shortcut, prompt and keys are set; every callback keeps the record's default.
    return CommandRecord{.id = id, .text = text, .shortcut = shortcut, .prompt = prompt, .keys = std::move(keys)};
}

// Chooses a tool; shown checked while the tool is current, enabled once the tool exists.
CommandRecord toolCommand(int id, const QString &text, const QString &prompt)
{
    CommandRecord r{.id = id, .text = text, .prompt = prompt, .checkable = true};
    // A command id that maps to no tool code becomes a later record with the same text and prompt.
    const int code = ToolCode::ForCommand(id);
    if (code < 0)
        return later(id, text, prompt);
    // The pointer is always there to leave a drawing tool.
    r.enabled = [code](const CMainFrame &f) { return code == ToolCode::Pointer || f.tools().HasTool(code); };
    r.checked = [code](const CMainFrame &f) { return f.tools().CurrentTool() == code; };
    r.run = [code](CMainFrame &f) {
        // Scale with Ctrl switches the dimension lines of the walls in hand instead.
        if (code == ToolCode::Scale && (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) &&
            WallCommands::ToggleDimensions(f.tools().context()))
            return true;
        f.tools().SelectTool(code);
        // The status bar shows the new tool's status text at once.
        f.statusBar()->showMessage(f.tools().StatusText());
        return true;
    };
    return r;
}

// A command on the selection, run on the tools' context.
CommandRecord selection(int id, const QString &text, const QString &prompt, const QString &shortcut,
                        std::vector<QKeyCombination> keys, std::function<bool(const CMainFrame &)> enabled,
                        std::function<bool(ToolContext &)> action)
{
    CommandRecord r{.id = id, .text = text, .shortcut = shortcut, .prompt = prompt, .keys = std::move(keys)};
    r.enabled = std::move(enabled);
    // The action's result is dropped, and run always reports the command as handled.
    r.run = [action = std::move(action)](CMainFrame &f) {
        action(f.tools().context());
        return true;
    };
    return r;
}

// Cut, Copy or Paste: on the text of a focused text field, else on the drawing and the system
// clipboard.
CommandRecord clipboard(int id, const QString &text, const QString &prompt, const QString &shortcut,
                        std::vector<QKeyCombination> keys, std::function<bool(const CMainFrame &)> enabled,
                        std::function<void(ToolContext &, ClipboardPort &)> action)
{
    CommandRecord r{.id = id, .text = text, .shortcut = shortcut, .prompt = prompt, .keys = std::move(keys)};
    // Copy alone is marked as leaving the objects unchanged; Cut and Paste change them.
    r.changesObjects = id != Copy;
    r.enabled = [enabled = std::move(enabled)](const CMainFrame &f) {
        // A focused text field enables the command whatever the drawing's state.
        return FocusedTextEdit::HasFocus() || enabled(f);
    };
    r.run = [id, action = std::move(action)](CMainFrame &f) {
        // FocusedTextEdit::Run is tried first, and the drawing action runs only when it reports
        // that it did not handle the id.
        if (!FocusedTextEdit::Run(id))
            action(f.tools().context(), f.clipboard());
        return true;
    };
    return r;
}

bool always(const CMainFrame &f)
{
    // True only while the document has a store.
    return f.document().store() != nullptr;
}

// Duplicate, from the stored count and offset; `ask` lets the user change them first, and a
// cancelled dialog copies nothing.
CommandRecord duplicate(int id, const QString &text, const QString &prompt, bool ask, const QString &shortcut = {},
                        std::vector<QKeyCombination> keys = {})
{
    CommandRecord r{.id = id, .text = text, .shortcut = shortcut, .prompt = prompt, .keys = std::move(keys)};
    r.enabled = always;
    r.run = [ask](CMainFrame &f) {
        // A cancelled dialog still returns true, so the command counts as handled even though
        // nothing is copied.
        if (ask && !CDuplicateDialog::Ask(&f))
            return true;
        // FromSettings is called after the dialog returns, so the copy uses whatever the dialog
        // left in the settings.
        DuplicateCommand::Duplicate(f.tools().context(), DuplicateCommand::FromSettings());
        return true;
    };
    return r;
}

bool selected(const CMainFrame &f)
{
    // True when the selection list holds any object; an active object alone does not count.
    return !f.document().selection().SelectionList.empty();
}

CommandRecord laterCheck(int id, const QString &text, const QString &prompt)
{
    CommandRecord r = later(id, text, prompt);
    r.checkable = true;
    return r;
}
} // namespace

std::vector<CommandRecord> CCommandTable::build()
{
    std::vector<CommandRecord> t;
    // Each add moves its record into t, and the order of the calls here is the order all and
    // accelerators return.
    const auto add = [&t](CommandRecord r) { t.push_back(std::move(r)); };

    // File
    add({.id = FileNew,
         .text = "&New",
         .shortcut = "Ctrl+N",
         .prompt = "Create a new drawing",
         .keys = {key(Ctrl, Qt::Key_N)},
         .changesObjects = false,
         .run = [](CMainFrame &f) { return f.NewDocument(); }});
    add({.id = FileOpen,
         .text = "&Open...",
         .shortcut = "Ctrl+O",
         .prompt = "Open an existing drawing",
         .keys = {key(Ctrl, Qt::Key_O)},
         .changesObjects = false,
         .run = [](CMainFrame &f) { return f.OnFileOpen(); }});
    add({.id = FileSave,
         .text = "&Save",
         .shortcut = "Ctrl+S",
         .prompt = "Save the drawing",
         .keys = {key(Ctrl, Qt::Key_S)},
         .changesObjects = false,
         .run = [](CMainFrame &f) { return f.OnFileSave(); }});
    add({.id = FileSaveAs,
         .text = "Save &As...",
         .prompt = "Save the drawing under a new name",
         .changesObjects = false,
         .run = [](CMainFrame &f) { return f.OnFileSaveAs(); }});
    add({.id = FileImport,
         .text = "&Import...",
         .prompt = "Import a DXF file or a drawing of the older format",
         .enabled = [](const CMainFrame &f) { return f.document().store() != nullptr; },
         .run = [](CMainFrame &f) { return f.OnFileImport(); }});
    add({.id = FileExport,
         .text = "&Export...",
         .prompt = "Export the drawing as a picture, a metafile, a PDF, an SVG or a DXF file",
         .changesObjects = false,
         .run = [](CMainFrame &f) { return f.OnFileExport(); }});
    add({.id = PageSetup,
         .text = "Page Set&up",
         .prompt = "Choose the paper and the margins for printing",
         .changesObjects = false,
         .enabled = [](const CMainFrame &f) { return f.document().store() != nullptr; },
         .run = [](CMainFrame &f) { return f.OnPageSetup(); }});
    add({.id = FilePrint,
         .text = "&Print...",
         .shortcut = "Ctrl+P",
         .prompt = "Print the drawing",
         .keys = {key(Ctrl, Qt::Key_P)},
         .changesObjects = false,
         .enabled = [](const CMainFrame &f) { return f.document().store() != nullptr; },
         .run = [](CMainFrame &f) { return f.OnFilePrint(true); }});
    for (int i = 0; i < RecentCount; ++i) {
        // One record per recent-file slot, with no text set here. Slot i is enabled only while the
        // frame holds more than i recent files, so with two files only slots 0 and 1 are enabled.
        CommandRecord r{.id = RecentFirst + i, .prompt = "Open this drawing", .changesObjects = false};
        r.enabled = [i](const CMainFrame &f) { return i < f.recentFileCount(); };
        r.run = [i](CMainFrame &f) { return f.OpenRecent(i); };
        add(std::move(r));
    }
    add({.id = AppExit,
         .text = "E&xit",
         .prompt = "Quit the application; prompts to save the drawing",
         .changesObjects = false,
         .run = [](CMainFrame &f) { return f.close(), true; }});

    // Edit
    add({.id = Undo,
         .text = "&Undo",
         .shortcut = "Ctrl+Z",
         .prompt = "Undo the last change",
         .keys = {key(Ctrl, Qt::Key_Z), key(Alt, Qt::Key_Backspace)},
         .changesObjects = false,
         .enabled = [](const CMainFrame &f) { return f.document().history().CanUndo(); },
         .run = [](CMainFrame &f) { return f.RunUndoCommand(Undo); }});
    add({.id = Redo,
         .text = "&Redo ",
         .shortcut = "Ctrl+Shift+Z",
         .prompt = "Redo the change last undone",
         .keys = {key(Ctrl | Shift, Qt::Key_Z), key(Alt | Shift, Qt::Key_Backspace)},
         .changesObjects = false,
         .enabled = [](const CMainFrame &f) { return f.document().history().CanRedo(); },
         .run = [](CMainFrame &f) { return f.RunUndoCommand(Redo); }});
    // FlushUndo is enabled only when the history says it can flush.
    add({.id = FlushUndo,
         .text = "&Flush Undo",
         .prompt = "Forget every undo and redo step",
         .changesObjects = false,
         .enabled = [](const CMainFrame &f) { return f.document().history().CanFlush(); },
         .run = [](CMainFrame &f) { return f.RunUndoCommand(FlushUndo); }});
    // Cut, Copy, Bring To Front, Send To Back, the rotations and both flips share this one enabled
    // test.
    const auto target = [](const CMainFrame &f) { return SelectionCommands::HasTarget(f.document()); };
    add(clipboard(Cut, "Cu&t", "Move the selected objects to the clipboard", "Ctrl+X",
                  {key(Ctrl, Qt::Key_X), key(Shift, Qt::Key_Delete)}, target, ClipboardCommands::Cut));
    add(clipboard(Copy, "&Copy", "Copy the selected objects to the clipboard", "Ctrl+C",
                  {key(Ctrl, Qt::Key_C), key(Ctrl, Qt::Key_Insert)}, target, ClipboardCommands::Copy));
    // Paste needs only a store, not a selection.
    add(clipboard(Paste, "&Paste", "Insert the objects of the clipboard", "Ctrl+V",
                  {key(Ctrl, Qt::Key_V), key(Shift, Qt::Key_Insert)}, always, ClipboardCommands::Paste));
    add({.id = ClearClipboard,
         .text = "Clear Clipboard",
         .prompt = "Use this item to clear the clipboard before copying from another application.",
         .changesObjects = false,
         .enabled = always,
         .run = [](CMainFrame &f) {
             ClipboardCommands::ClearBuffer(f.view()->gesture());
             return true;
         }});
    // Ctrl+Delete is bound to Delete as well, with the shortcut label showing only Del.
    add(selection(Delete, "&Delete", "Delete the selected objects", "Del",
                  {key(Qt::Key_Delete), key(Ctrl, Qt::Key_Delete)}, selected, SelectionCommands::DeleteSelected));
    add(selection(SelectAll, "Select &All", "Select every object of the displayed layers", "Ctrl+A",
                  {key(Ctrl, Qt::Key_A)}, always, [](ToolContext &c) {
                      SelectionCommands::SelectAll(c);
                      return true;
                  }));
    add(selection(DeselectAll, "D&eselect All", "Clear the selection", "Ctrl+T", {key(Ctrl, Qt::Key_T)}, always,
                  [](ToolContext &c) {
                      SelectionCommands::DeselectList(c);
                      return true;
                  }));
    add(selection(InverseSelection, "&Inverse Selection", "Select the objects that are not selected, and only those",
                  "Ctrl+Shift+I", {key(Ctrl | Shift, Qt::Key_I)}, always, [](ToolContext &c) {
                      SelectionCommands::InverseSelection(c);
                      return true;
                  }));
    add(duplicate(Duplicate, "D&uplicate...", "Make copies of the selected objects at an offset", true));
    add(duplicate(RepeatDuplicate, "Repeat Duplicate", "Duplicate again with the last count and offset", false,
                  "Ctrl+D", {key(Ctrl, Qt::Key_D)}));
    add(selection(ShowOnlySelected, "Show only selected objects", "Hide every object that is not selected", {}, {},
                  selected, SelectionCommands::ShowOnlySelected));
    // Show all objects is enabled only while the view's gesture state says only the selected
    // objects are shown.
    add(selection(
        ShowAllObjects, "Show all objects", "Show the hidden objects again", {}, {},
        [](const CMainFrame &f) { return f.view()->gesture().ShowOnlySelectedActive; },
        SelectionCommands::ShowAllObjects));

    // View. Zoom has keys for keyboards without a keypad too; the menu shows the keypad's.
    add(viewCommand(ShowRulers, "Show &Rulers", {}, "Show or hide the rulers", {}, true));
    // The shortcut label is plain text given apart from the keys actually bound, so each
    // accelerator comes from the keys list alone.
    add(viewCommand(ShowGrid, "Show Grid", "Ctrl+Num *", "Show or hide the grid dots",
                    {key(Ctrl | Keypad, Qt::Key_Asterisk)}, true));
    add(viewCommand(SnapToGrid, "Snap to Grid", {}, "Make new points snap to the grid", {}, true));
    add(viewCommand(ShowRulerLines, "Show Ruler Lines", {}, "Show or hide lines at the grid spacing", {}, true));
    add(viewCommand(ShowPageBreaks, "Show Page Breaks", {}, "Show or hide where the printed pages meet", {}, true));
    // All three combinations bind the same id, and accelerators yields one entry for each of them.
    add(viewCommand(Zoom, "&Zoom In", "Ctrl+Num +", "Magnify the drawing two times",
                    {key(Ctrl | Keypad, Qt::Key_Plus), key(Ctrl, Qt::Key_Equal), key(Ctrl, Qt::Key_Plus)}, false));
    add(viewCommand(Unzoom, "Zoom &Out", "Ctrl+Num -", "Show the drawing at half the size",
                    {key(Ctrl | Keypad, Qt::Key_Minus), key(Ctrl, Qt::Key_Minus)}, false));
    add(viewCommand(WholeDrawing, "&Whole Drawing", "Ctrl+W", "Fit the whole sheet into the window",
                    {key(Ctrl, Qt::Key_W)}, false));
    add(viewCommand(Restore, "R&estore", "Ctrl+E", "Show the drawing at its actual size", {key(Ctrl, Qt::Key_E)},
                    false));
    add(viewCommand(Refresh, "Re&fresh", "F5", "Paint the drawing again", {key(Qt::Key_F5)}, false));
    add({.id = ToolPalette,
         .text = "Tool Palette",
         .prompt = "Show or hide the tool palette\nTool Palette",
         .checkable = true,
         .changesObjects = false,
         .checked = [](const CMainFrame &f) { return f.IsToolPaletteVisible(); },
         .run = [](CMainFrame &f) { return f.ToggleToolPalette(); }});
    add(styleCommand(ColorPalette, "Color Palette", "Show or hide the colour palette\nColor Palette", true));
    add(styleCommand(PatternPalette, "Pattern Palette", "Show or hide the pattern palette\nPattern Palette", true));
    add({.id = LibraryPalette,
         .text = "Library Palette",
         .prompt = "Show or hide the library palette\nLibrary Palette",
         .checkable = true,
         .changesObjects = false,
         .checked = [](const CMainFrame &f) { return f.IsLibraryPaletteVisible(); },
         .run = [](CMainFrame &f) { return f.ToggleLibraryPalette(); }});

    // Layout
    add({.id = DrawingScale,
         .text = "Drawing &Scale...",
         .prompt = "Set how many drawing pixels make one unit",
         .run = [](CMainFrame &f) { return f.ChooseDrawingScale(); }});
    add({.id = GridSpacing,
         .text = "Gr&id Spacing...",
         .prompt = "Set the spacing of the grid",
         .changesObjects = false,
         .run = [](CMainFrame &f) { return f.ChooseGridSpacing(); }});
    add({.id = DrawingSize,
         .text = "&Drawing Size...",
         .prompt = "Set the size of the sheet",
         .run = [](CMainFrame &f) { return f.ChooseDrawingSize(); }});
    add({.id = DrawingUnits,
         .text = "Drawing &Units...",
         .prompt = "Choose the units lengths are shown and entered in",
         .run = [](CMainFrame &f) { return f.ChooseDrawingUnits(); }});
    add(layerCommand(LayerBase, "Base", "Show the base layer alone\nBase", true));
    // n from 1 to 9 gives the ids Layer1 to Layer1 + 8, named Layer 1 to Layer 9.
    for (int n = 1; n <= 9; ++n)
        add(layerCommand(Layer1 + n - 1, QStringLiteral("Layer %1").arg(n),
                         QStringLiteral("Show or hide layer %1\nLayer %1").arg(n), true));
    add(layerCommand(LayerRenameSelected, "Rename Selected", "Rename the current layer", false));
    add(layerCommand(LayerDisableAll, "Disable All", "Make every layer but the current one read-only", false));
    add(layerCommand(LayerEnableAll, "Enable All", "Make every layer editable", false));
    add(layerCommand(LayerDisableSelected, "Disable Selected", "Make the displayed layers read-only", false));
    add(layerCommand(LayerEnableSelected, "Enable Selected", "Make the displayed layers editable", false));
    add(layerCommand(LayerDeleteSelected, "Delete Selected", "Delete every object of the displayed layers", false));
    add(layerCommand(LayerDisplayOrder, "Layer display order...", "Choose the order in which layers are painted",
                     false));

    // Arrange
    const auto several = [](const CMainFrame &f) { return ArrangeCommands::CanAlignOrGroup(f.document()); };
    add(selection(BringToFront, "&Bring To Front", "Paint the selected objects above all others", "Ctrl+F",
                  {key(Ctrl, Qt::Key_F)}, target, ArrangeCommands::BringToFront));
    add(selection(SendToBack, "&Send To Back", "Paint the selected objects below all others", "Ctrl+B",
                  {key(Ctrl, Qt::Key_B)}, target, ArrangeCommands::SendToBack));
    const struct {
        int id;
        const char *text;
        const char *prompt;
        const char *shortcut;
        Qt::Key key;
        float degrees;
    } turns[] = {
        {Rotate90Left, "Rotate 90 Degrees &Left", "Turn the selected objects a quarter counter-clockwise", "Ctrl+L",
         Qt::Key_L, -90},
        {Rotate90Right, "Rotate 90 Degrees &Right", "Turn the selected objects a quarter clockwise", "Ctrl+R",
         Qt::Key_R, 90},
        {Rotate1Left, "Rotate 1 Degree Left", "Turn the selected objects one degree counter-clockwise", "Ctrl+2",
         Qt::Key_2, -1},
        {Rotate1Right, "Rotate 1 Degree Right", "Turn the selected objects one degree clockwise", "Ctrl+1", Qt::Key_1,
         1},
    };
    // Negative degrees turn counter-clockwise and positive ones clockwise, as the prompts say.
    // Each record captures its own degrees by value and is bound to Ctrl with its listed key.
    for (const auto &turn : turns)
        add(selection(turn.id, turn.text, turn.prompt, turn.shortcut, {key(Ctrl, turn.key)}, target,
                      [degrees = turn.degrees](ToolContext &c) { return ArrangeCommands::Rotate(c, degrees); }));
    add(selection(FlipHorizontal, "Flip &Horizontal", "Mirror the selected objects left to right", "Ctrl+H",
                  {key(Ctrl, Qt::Key_H)}, target, [](ToolContext &c) { return ArrangeCommands::Flip(c, -1, 1); }));
    add(selection(FlipVertical, "Flip &Vertical", "Mirror the selected objects top to bottom", "Ctrl+I",
                  {key(Ctrl, Qt::Key_I)}, target, [](ToolContext &c) { return ArrangeCommands::Flip(c, 1, -1); }));
    using Edge = ArrangeCommands::Edge;
    const struct {
        int id;
        const char *text;
        const char *prompt;
        Edge edge;
    } alignments[] = {
        {AlignLeft, "Align Left", "Line the selected objects up on their left edges", Edge::Left},
        {AlignRight, "Align Right", "Line the selected objects up on their right edges", Edge::Right},
        {AlignTop, "Align Top", "Line the selected objects up on their top edges", Edge::Top},
        {AlignBottom, "Align Bottom", "Line the selected objects up on their bottom edges", Edge::Bottom},
    };
    // The alignments get no shortcut label and no keys; they are reached only through the menu and
    // the other bars.
    for (const auto &alignment : alignments)
        add(selection(alignment.id, alignment.text, alignment.prompt, {}, {}, several,
                      [edge = alignment.edge](ToolContext &c) { return ArrangeCommands::Align(c, edge); }));
    add(selection(Group, "&Group", "Join the selected objects into one group", "Ctrl+G", {key(Ctrl, Qt::Key_G)},
                  several, ArrangeCommands::Group));
    add(selection(
        Ungroup, "&Ungroup", "Split the selected group into its objects", "Ctrl+U", {key(Ctrl, Qt::Key_U)},
        [](const CMainFrame &f) { return ArrangeCommands::CanUngroup(f.document()); }, ArrangeCommands::Ungroup));
    // Lock and Unlock share one enabled test and one action, told apart by the bool they pass.
    add(selection(
        Lock, "Loc&k", "Protect the selected objects from changes", "Ctrl+K", {key(Ctrl, Qt::Key_K)},
        [](const CMainFrame &f) { return SelectionCommands::CanSetLocked(f.document(), true); },
        [](ToolContext &c) { return SelectionCommands::SetLocked(c, true); }));
    add(selection(
        Unlock, "Unloc&k", "Let the selected objects be changed again", "Ctrl+J", {key(Ctrl, Qt::Key_J)},
        [](const CMainFrame &f) { return SelectionCommands::CanSetLocked(f.document(), false); },
        [](ToolContext &c) { return SelectionCommands::SetLocked(c, false); }));

    // Tools
    const struct {
        int id;
        const char *text;
        const char *prompt;
    } tools[] = {
        {ToolPointer, "&Mouse Pointer", "Select, move and resize objects\nMouse Pointer"},
        {ToolRotation, "Rotation", "Turn the selected objects by dragging\nRotation"},
        {ToolText, "Text", "Type text into a box\nText"},
        {ToolVectorText, "Vector Text", "Type text that scales and turns with the drawing\nVector Text"},
        {ToolLine, "&Line", "Draw straight lines\nLine"},
        {ToolAngleLine, "Angle Line", "Draw lines at fixed angles\nAngle Line"},
        {ToolRectangle, "&Rectangle", "Draw rectangles\nRectangle"},
        {ToolRoundRectangle, "Round Rectangle", "Draw rectangles with rounded corners\nRound Rectangle"},
        {ToolEllipse, "&Ellipse", "Draw ellipses and circles\nEllipse"},
        {ToolArc, "&Arc", "Draw arcs\nArc"},
        {ToolArcTangent, "Arc Tangent", "Draw arcs that leave a line along its direction\nArc Tangent"},
        {ToolArcPie, "Arc Pie", "Draw pie slices\nArc Pie"},
        {ToolPolygon, "&Polygon", "Draw polygons point by point\nPolygon"},
        {ToolRegularPolygon, "Regular Polygon", "Draw polygons with equal sides\nRegular Polygon"},
        {ToolClosedCurve, "Closed Curve", "Draw smooth closed curves\nClosed Curve"},
        {ToolFreehand, "&Free-hand Drawing", "Draw by hand\nFree-hand Drawing"},
        {ToolWall, "Wall", "Draw solid walls\nWall"},
        {ToolHollowWall, "Hollow Wall", "Draw hollow walls\nHollow Wall"},
        {ToolContinuousWall, "Co&ntinuous Solid Wall", "Draw solid walls end to end\nContinuous Solid Wall"},
        {ToolContinuousHollowWall, "C&ontinuous Hollow Wall", "Draw hollow walls end to end\nContinuous Hollow Wall"},
        {ToolHollowLine, "&Hollow Line", "Draw double lines\nHollow Line"},
        {ToolDoor, "&Door", "Place a door in a wall\nDoor"},
        {ToolScale, "&Scale", "Measure a distance by dragging\nScale"},
        {ToolMagnifier, "Ma&gnifier", "Zoom in where you click\nMagnifier"},
        {ToolLibraryImage, "Library/Image", "Place a picture or a library object\nLibrary/Image"},
        {ToolStamp, "Stamp", "Place the copied objects again with each click\nStamp"},
        {ToolEyedropper, "E&yedropper",
         "Pick up the fill of an object; Shift+click pours the current fill\nEyedropper"},
    };
    // Every entry goes through toolCommand, so an id with no tool code still appears, as a later
    // record.
    for (const auto &tool : tools)
        add(toolCommand(tool.id, tool.text, tool.prompt));
    // The palette's last button is no tool: it opens the Duplicate dialog.
    add(duplicate(ToolDuplicate, "Duplicate", "Make copies of the selected objects at an offset\nDuplicate", true));
    // TextLineCommands appends its own records to the same vector, after the tools and before the
    // library commands.
    TextLineCommands::Add(t);

    // Library
    const auto library = [&add](int id, const QString &text, const QString &prompt, bool changes,
                                std::function<bool(CLibraryCommands &)> run) {
        add({.id = id, .text = text, .prompt = prompt, .changesObjects = changes,
             .enabled = [](const CMainFrame &f) { return f.document().store() != nullptr; },
             .run = [run = std::move(run)](CMainFrame &f) { return run(f.library()); }});
    };
    library(ManageLibrary, "Manage Library...", "Open, edit and save library files", true,
            &CLibraryCommands::ManageLibrary);
    library(CreateLibrary, "Create New Library...", "Create an empty library file", false,
            &CLibraryCommands::CreateLibrary);
    library(AddToLibrary, "Add Object to Library...", "Add the selected objects to a library", false,
            &CLibraryCommands::AddToLibrary);
    library(LibraryPreview, "Preview", "Open a drawing, looking at each file first", false,
            &CLibraryCommands::Preview);
    const char *libraries[] = {"Doors",     "Windows", "Kitchen", "Bathroom", "Bedroom",
                               "Furniture", "Stairs",  "Cars",    "Trees",    "Other Libraries"};
    // The loop runs from LibraryDoors to LibraryOther inclusive, so that span must have as many
    // ids as the names array has entries. The last index gets the prompt for the user's own
    // libraries and the others name their library.
    for (int i = 0; i <= LibraryOther - LibraryDoors; ++i) {
        const QString name = QString::fromLatin1(libraries[i]);
        library(LibraryDoors + i, name,
                (i == LibraryOther - LibraryDoors ? QStringLiteral("Choose one of your own libraries")
                                                  : QStringLiteral("Place objects from the %1 library").arg(name)) +
                    QLatin1Char('\n') + name,
                true, [id = LibraryDoors + i](CLibraryCommands &c) { return c.OpenPaletteLibrary(id); });
    }

    // Options
    add({.id = Preferences,
         .text = "&Preferences...",
         .prompt = "Change the settings of the application",
         .run = [](CMainFrame &f) { return f.EditPreferences(); }});
    add({.id = Reports,
         .text = "Reports...",
         .prompt = "List the objects of the drawing with their sizes",
         .changesObjects = false,
         .run = [](CMainFrame &f) { return f.ShowObjectReport(); }});
    add({.id = ObjectProperties,
         .text = "Object Properties...",
         .prompt = "Show and change the size, place and name of the selected object",
         .enabled =
             [](const CMainFrame &f) {
                 const Selection &s = f.document().selection();
                 // Enabled with an active object, or with exactly one object selected.
                 return s.ActiveObject || s.SelectionList.size() == 1;
             },
         .run = [](CMainFrame &f) { return f.EditObjectProperties(); }});
    add(styleCommand(SaveColorPalette, "S&ave Color Palette", "Save the colour palette to a file"));
    add(styleCommand(LoadColorPalette, "&Load Color Palette", "Load a colour palette from a file"));
    add(styleCommand(EditColor, "Edit Color...", "Change the colours of the colour palette"));
    add(styleCommand(SavePatternPalette, "Save Pattern Palette", "Save the pattern palette to a file"));
    add(styleCommand(LoadPatternPalette, "Load Pattern Palette", "Load a pattern palette from a file"));
    add(styleCommand(SetDefaultPalette, "Set current palette as default",
                     "Start the program with the current pattern palette"));
    add(styleCommand(EditPattern, "Edit Pattern...", "Change the patterns of the pattern palette"));

    // Key assist
    // The menu items and the large bar's buttons toggle the same two assists.
    add(viewCommand(ShiftAssist, "Shift", {}, "Pen and touch input acts as if Shift were held", {}, true));
    add(viewCommand(CtrlAssist, "Ctrl", {}, "Pen and touch input acts as if Ctrl were held", {}, true));
    add(viewCommand(ShiftKey, {}, {}, "Pen and touch input acts as if Shift were held\nShift Key", {}, true));
    add(viewCommand(CtrlKey, {}, {}, "Pen and touch input acts as if Ctrl were held\nCtrl Key", {}, true));
    for (const auto &[id, prompt] : {std::pair{DeleteAssist, "Delete the selected objects"},
                                     std::pair{DeleteKey, "Delete the selected objects\nDelete Key"}}) {
        // The Delete record must already be in t, as it is from the Edit group. The copies share
        // its enabled test and action, and dropping the keys leaves the Delete key bound to Delete
        // alone.
        CommandRecord r = *std::find_if(t.begin(), t.end(), [](const CommandRecord &c) { return c.id == Delete; });
        r.id = id;
        // The bar's DeleteKey button gets no text; only the menu item is labelled.
        r.text = id == DeleteAssist ? QStringLiteral("Delete") : QString();
        r.shortcut.clear();
        r.keys.clear();
        r.prompt = QString::fromLatin1(prompt);
        add(r);
    }

    // Help
    add({.id = Manual,
         .text = "&Manual",
         .prompt = "Open the manual",
         .changesObjects = false,
         .run = [](CMainFrame &f) { return f.OpenManual(); }});
    add({.id = About,
         .text = "&About...",
         .prompt = "Show the version of the program",
         .changesObjects = false,
         .run = [](CMainFrame &f) { return f.ShowAbout(); }});

    // Keys no menu shows.
    add(later(PlatformHelp, {}, {}, {}, {key(Qt::Key_F1)}));
    add(later(NextPane, {}, {}, {}, {key(Qt::Key_F6)}));
    add(later(PreviousPane, {}, {}, {}, {key(Shift, Qt::Key_F6)}));
    add(later(UnhandledAltF4, {}, {}, {}, {key(Alt, Qt::Key_F4)}));
    add(later(ContextHelp, {}, {}, {}, {key(Shift, Qt::Key_F1)}));
    return t;
}

const std::vector<CommandRecord> &CCommandTable::all()
{
    // Built on first use; C++ guarantees that a function-local static is initialised once, even if
    // several threads arrive together.
    static const std::vector<CommandRecord> table = build();
    return table;
}

const CommandRecord *CCommandTable::find(int id)
{
    // The menus and bars ask for every command at each update: look them up by number.
    static const std::unordered_map<int, const CommandRecord *> byId = [] {
        std::unordered_map<int, const CommandRecord *> map;
        for (const CommandRecord &r : all())
            map.emplace(r.id, &r);
        return map;
    }();
    const auto it = byId.find(id);
    // Null for an id the table does not hold.
    return it == byId.end() ? nullptr : it->second;
}

std::vector<CCommandTable::Accelerator> CCommandTable::accelerators()
{
    std::vector<Accelerator> keys;
    // One entry per key combination, in table order: a command with two keys gives two entries and
    // a command with none gives none.
    for (const CommandRecord &r : all())
        for (const QKeyCombination k : r.keys)
            keys.push_back({k, r.id});
    return keys;
}

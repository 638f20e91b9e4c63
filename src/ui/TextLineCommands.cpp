/*
 * Builds the command records of the lines palette and the text tools and appends them to the
 * frame's command table. Each record pairs an id, a menu text and a prompt with lambdas the table
 * calls: `enabled` gates the command on an open drawing, `checked` reports the button state, and
 * `run` applies the choice through LineStyleCommands or TextCommands on the tool manager's
 * context. The width, dash and cap commands go through lineCommand, which adapts functions of a
 * ToolContext to the frame-taking signatures of CommandRecord. KeepsTextEntryOpen is a separate
 * query, asked of a command id on its own.
 */
#include "ui/TextLineCommands.h"

#include "document/DrawingAttributes.h"
#include "tools/LineStyleCommands.h"
#include "tools/TextCommands.h"
#include "tools/ToolManager.h"
#include "ui/MainFrame.h"
#include "ui/dialogs/LineThicknessDialog.h"
#include "ui/dialogs/TextFontDialog.h"
#include "ui/palettes/CapToolBar.h"

// Each record names only the fields it sets; the rest keep their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace TextLineCommands
{
namespace
{
using namespace CommandId;

// The enabled test of every record here except Lines Palette: a command acts only while the
// document has a store.
bool hasDrawing(const CMainFrame &f)
{
    return f.document().store() != nullptr;
}

// The tool manager's shared context, whose attributes hold the current pen that the style commands
// read and change.
ToolContext &context(const CMainFrame &f)
{
    return f.tools().context();
}

// A command of the lines palette: checkable, on the tools' context.
CommandRecord lineCommand(int id, const QString &text, const QString &prompt,
                          std::function<bool(const ToolContext &)> checked, std::function<void(ToolContext &)> run)
{
    // The context functions are moved into the lambdas, which fetch the context from the frame
    // afresh on each call instead of holding it; run reports true whatever it changed.
    CommandRecord r{.id = id, .text = text, .prompt = prompt, .checkable = true, .enabled = hasDrawing};
    r.checked = [checked = std::move(checked)](const CMainFrame &f) { return checked(context(f)); };
    r.run = [run = std::move(run)](CMainFrame &f) {
        run(context(f));
        return true;
    };
    return r;
}

// Indexed by a cap family, the larger of a choice's two end kinds minus one, as computed in Add.
const char *const FamilyNames[LineStyleCommands::FamilyCount] = {
    "Triangle", "Large Triangle", "Arrow", "Large Arrow", "Cross", "Line", "Forward Slash", "Backward Slash", "Circle"};
} // namespace

void Add(std::vector<CommandRecord> &t)
{
    const struct {
        int id;
        const char *text;
        const char *prompt;
        float width;
    } widths[] = {
        {LineWidth0, "Width 0", "Draw new and selected objects without an outline\nWidth 0", 0.0f},
        {LineWidth01, "Width 0.1", "Line width 0.1\nWidth 0.1", 0.1f},
        {LineWidth1, "Width 1", "Line width 1\nWidth 1", 1.0f},
        {LineWidth15, "Width 1.5", "Line width 1.5\nWidth 1.5", 1.5f},
        {LineWidth2, "Width 2", "Line width 2\nWidth 2", 2.0f},
        {LineWidth3, "Width 3", "Line width 3\nWidth 3", 3.0f},
        {LineWidth4, "Width 4", "Line width 4\nWidth 4", 4.0f},
    };
    // Each width becomes one checkable command; the width is captured by copy in both lambdas, so
    // the record outlives this local array.
    for (const auto &w : widths)
        t.push_back(lineCommand(
            w.id, w.text, w.prompt,
            [width = w.width](const ToolContext &c) { return LineStyleCommands::WidthChecked(c, width); },
            [width = w.width](ToolContext &c) { LineStyleCommands::SetWidth(c, width); }));
    const struct {
        int id;
        const char *text;
        const char *prompt;
        platform::DashStyle style;
    } dashes[] = {
        {LineDashed, "Dashed", "Dashed lines of width 1\nDashed", platform::DashStyleDash},
        {LineDotted, "Dotted", "Dotted lines of width 1\nDotted", platform::DashStyleDot},
        {LineDashDot, "Dash Dot", "Dash-dot lines of width 1\nDash Dot", platform::DashStyleDashDot},
        {LineDashDotDot, "Dash Dot Dot", "Dash-dot-dot lines of width 1\nDash Dot Dot", platform::DashStyleDashDotDot},
    };
    // The dashes follow the same pattern, with a platform dash style in place of the width.
    for (const auto &d : dashes)
        t.push_back(lineCommand(
            d.id, d.text, d.prompt,
            [style = d.style](const ToolContext &c) { return LineStyleCommands::DashChecked(c, style); },
            [style = d.style](ToolContext &c) { LineStyleCommands::SetDash(c, style); }));
    // Not built by lineCommand, so this command is not checkable.
    t.push_back({.id = SetLineWidth,
                 .text = "Set Line Width",
                 .prompt = "Enter a line width\nSet Line Width",
                 .enabled = hasDrawing,
                 .run = [](CMainFrame &f) {
                     // The dialog starts from the current pen's width and edits it in place; the
                     // width is set only when Ask returns true, so Cancel leaves the pen alone.
                     float width = context(f).attributes.CurrentPen.GetWidth();
                     if (CLineThickness::Ask(width, &f))
                         LineStyleCommands::SetWidth(context(f), width);
                     return true;
                 }});

    const char *const ends[] = {"Line ending with", "Line starting with", "Line with both ends as",
                                "Dimension line with both ends as"};
    const char *const suffixes[] = {"End", "Start", "Both Ends", "Dimension"};
    // Every cap choice becomes a checkable command with no menu text, only a prompt.
    for (const LineStyleCommands::CapChoice &choice : LineStyleCommands::CapChoices()) {
        QString prompt = QStringLiteral("Plain line without ends, not showing its dimension\nPlain Line");
        // The plain line keeps the fixed prompt above, having no family to name.
        if (choice.command != CapPlainLine) {
            // A kind of 0 stands for no end, so the larger kind picks the family: start 0 and end
            // 3 give family 2, which 0, and the prompt "Line ending with arrow" over "Arrow End".
            const int family = std::max(choice.startKind, choice.endKind) - 1;
            // A dimension line wins first; otherwise no start gives "ending with", no end gives
            // "starting with", and both ends give "both ends as".
            const int which = choice.dimension ? 3 : choice.startKind == 0 ? 0 : choice.endKind == 0 ? 1 : 2;
            const QString name = QString::fromLatin1(FamilyNames[family]);
            prompt = QStringLiteral("%1 %2\n%3 %4")
                         .arg(QLatin1String(ends[which]), name.toLower(), name, QLatin1String(suffixes[which]));
        }
        t.push_back(lineCommand(
            choice.command, {}, prompt,
            [choice](const ToolContext &c) { return LineStyleCommands::CapChecked(c, choice); },
            [choice](ToolContext &c) { LineStyleCommands::SetCaps(c, choice); }));
    }

    t.push_back({.id = TextFont,
                 .text = "&Font...",
                 .prompt = "Choose the font of new and selected text",
                 .enabled = hasDrawing,
                 .run = [](CMainFrame &f) {
                     CTextEntry &entry = f.tools().textEntry();
                     // The dialog opens on a choice drawn from the context and the open text
                     // entry; ApplyFont runs only on OK.
                     TextCommands::FontChoice choice = TextCommands::StartingChoice(context(f), entry);
                     if (CTextFontDialog::Ask(choice, &f))
                         TextCommands::ApplyFont(context(f), entry, choice);
                     return true;
                 }});
    const struct {
        int id;
        const char *text;
        const char *prompt;
    } alignments[] = {
        {TextAlignLeft, "Align &Left", "Align new and selected text on the left"},
        {TextAlignCenter, "Align &Center", "Centre new and selected text"},
        {TextAlignRight, "Align &Right", "Align new and selected text on the right"},
    };
    // The alignment is the id's offset from TextAlignLeft, 0 for left.
    for (const auto &a : alignments)
        t.push_back({.id = a.id,
                     .text = a.text,
                     .prompt = a.prompt,
                     .enabled = hasDrawing,
                     .run = [alignment = a.id - TextAlignLeft](CMainFrame &f) {
                         TextCommands::SetAlignment(context(f), f.tools().textEntry(), alignment);
                         return true;
                     }});

    // Toggles the palette widget's visibility and marks itself as not changing objects; its
    // checked state is read straight from that visibility.
    t.push_back({.id = LinesPalette,
                 .text = "Lines Palette",
                 .prompt = "Show or hide the line width and ending palette\nLines Palette",
                 .checkable = true,
                 .changesObjects = false,
                 .checked = [](const CMainFrame &f) { return f.linesPalette()->isVisible(); },
                 .run = [](CMainFrame &f) {
                     f.linesPalette()->setVisible(!f.linesPalette()->isVisible());
                     return true;
                 }});
}

bool KeepsTextEntryOpen(int command)
{
    // Any command not listed falls to false, so a new command ends the text entry unless it is
    // added here.
    switch (command) {
    case TextFont:
    case TextAlignLeft:
    case TextAlignCenter:
    case TextAlignRight:
    case Cut:
    case Copy:
    case Paste:
    case ToolPalette:
    case ColorPalette:
    case PatternPalette:
    case LinesPalette:
    case LibraryPalette:
        return true;
    default:
        return false;
    }
}
} // namespace TextLineCommands

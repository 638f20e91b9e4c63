/*
 * Runs the colour and pattern bars. It builds swatch bars from styling's shared colour and pattern
 * vectors, turns clicks into fill or outline changes on the tool context, and handles the commands
 * that show the bars, edit palettes and load or save palette files. Every change to a shared
 * palette is followed by a rebuild of its bar, which keeps the swatches in step. A click also
 * updates the shared CColorShow state and repaints every CColorShow under the frame. A click that
 * changed the drawing refreshes the frame's title and command states. The file dialog and both
 * editors run through replaceable functions.
 */
#include "ui/StylePalettes.h"

#include "core/AppFolders.h"
#include "core/CommandId.h"
#include "core/Settings.h"
#include "core/SettingsSection.h"
#include "core/StringTable.h"
#include "core/Ui.h"
#include "platform/WholeFile.h"
#include "styling/PaletteColors.h"
#include "styling/PaletteFiles.h"
#include "tools/PaletteCommands.h"
#include "tools/ToolManager.h"
#include "ui/MainFrame.h"
#include "ui/dialogs/ColorEditor.h"
#include "ui/dialogs/PatternEditor.h"
#include "ui/palettes/SwatchBar.h"
#include "ui/widgets/ColorShow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace
{
using namespace CommandId;

// Each bar's command numbers start at its base value here.
constexpr int FirstColorCommand = 45043;
constexpr int FirstPatternCommand = 46043;
// The byte limit passed to every opening of a palette file: 64 MiB.
constexpr qint64 MaxPaletteFileBytes = qint64(64) * 1024 * 1024;

const QString ColorFilter = QStringLiteral("Color Palette Files (*.pal)");
const QString PatternFilter = QStringLiteral("Pattern Palette Files (*.ptp)");

// Opening asks for an existing file. Saving suggests *.pal or *.ptp and appends the suffix when
// the chosen name has none, so "blue" becomes "blue.pal". An empty answer means cancelled.
QString standardFileDialog(QWidget *parent, const QString &filter, const QString &suffix, bool save)
{
    const QString wildcard = QStringLiteral("*.") + suffix;
    if (!save)
        return QFileDialog::getOpenFileName(parent, {}, {}, filter);
    QString name = QFileDialog::getSaveFileName(parent, {}, wildcard, filter);
    if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + suffix;
    return name;
}

// Reads a palette file whole; a file that cannot be read is reported in the system's words.
bool readFile(const QString &path, QByteArray &bytes)
{
    QFile file;
    QString reason;
    if (!platform::OpenRegularFile(file, path, MaxPaletteFileBytes, &reason)) {
        ui().message(QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path), reason), UiIcon::Warning);
        return false;
    }
    bytes = file.readAll();
    return true;
}

// On failure, the path in native form and the system's reason are shown as a warning.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QString reason;
    if (platform::WriteWholeFile(path, bytes, &reason))
        return true;
    ui().message(QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path), reason), UiIcon::Warning);
    return false;
}

// True when the status is not Ok, after a warning worded for a colour file or a pattern file.
bool refused(styling::PaletteFileStatus status, bool patterns)
{
    if (status == styling::PaletteFileStatus::Ok)
        return false;
    ui().message(styling::PaletteFileMessage(status, patterns), UiIcon::Warning);
    return true;
}

// The patterns a run starts with: the built-in ones, replaced by the user's own default palette
// or else by the one installed with the program, whichever is found valid first.
void loadDefaultPatterns()
{
    std::vector<styling::Pattern> &patterns = styling::palettePatterns();
    // The search starts from the built-in patterns; the user's file is tried before the installed
    // places.
    patterns = styling::DefaultPatterns();
    QStringList places{CStylePalettes::UserDefaultPatternFile()};
    places += AppPlaces(QCoreApplication::applicationDirPath(), QStringLiteral("default.ptp"));
    for (const QString &place : places) {
        QFile file;
        // A file that cannot be opened is skipped silently, unlike the reads done by the commands.
        if (!platform::OpenRegularFile(file, place, MaxPaletteFileBytes))
            continue;
        // The first file that reads Ok ends the search; a rejected file moves the search on to the
        // next place.
        if (styling::ReadPatternPaletteFile(file.readAll(), patterns) == styling::PaletteFileStatus::Ok)
            return;
    }
}
} // namespace

// Both swatch bars are children of the frame. A PaletteZoom of 1 gives size 1 (small), and any
// other value gives 2 (large). The default patterns load before the bars are first built, so the
// pattern bar shows them from the start.
CStylePalettes::CStylePalettes(CMainFrame &frame)
    : m_frame(frame),
      m_colors(new CSwatchBar(QStringLiteral("Colors"), FirstColorCommand, LoadString(IDS_COLOR_BAR_TIP), &frame)),
      m_patterns(
          new CSwatchBar(QStringLiteral("Patterns"), FirstPatternCommand, LoadString(IDS_PATTERN_BAR_TIP), &frame)),
      m_size(settings().PaletteZoom == 1 ? 1 : 2), m_fileDialog(standardFileDialog),
      m_runColorEditor([](CColorEditor &editor) { return editor.exec() == QDialog::Accepted; }),
      m_runPatternEditor([](CPatternEditor &editor) { return editor.exec() == QDialog::Accepted; })
{
    m_colors->setObjectName(QStringLiteral("ColorNBar"));
    m_patterns->setObjectName(QStringLiteral("PatternNBar"));
    // A left click sets the fill and a right click the outline; OnColorClick ignores other
    // buttons.
    m_colors->onClick = [this](int index, Qt::MouseButton button) { OnColorClick(index, button); };
    m_colors->onDoubleClick = [this](int index) { EditColors(index); };
    // Only the left button acts on the pattern bar.
    m_patterns->onClick = [this](int item, Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            OnPatternClick(item);
    };
    // The no-pattern item has nothing to edit.
    m_patterns->onDoubleClick = [this](int item) {
        // Bar item n edits pattern n - 1, so item 3 opens the editor on pattern 2.
        if (item > 0)
            EditPatterns(item - 1);
    };
    loadDefaultPatterns();
    RebuildColorBar();
    RebuildPatternBar();
}

CStylePalettes::~CStylePalettes() = default;

QString CStylePalettes::UserDefaultPatternFile()
{
    // The settings store is opened only to learn the folder of its file; default.ptp lives in that
    // folder.
    const QString settingsFile = SettingsSection::openStore()->fileName();
    return QFileInfo(settingsFile).absoluteDir().filePath(QStringLiteral("default.ptp"));
}

// Both bars are rebuilt at the new swatch size.
void CStylePalettes::Relayout(int paletteSize)
{
    m_size = paletteSize;
    RebuildColorBar();
    RebuildPatternBar();
}

void CStylePalettes::RebuildColorBar()
{
    std::vector<CSwatchBar::Swatch> swatches;
    for (platform::ARGB c : styling::paletteColors())
        swatches.push_back({platform::Brush(c)});
    m_colors->Rebuild(swatches, m_size);
}

void CStylePalettes::RebuildPatternBar()
{
    // Swatch 0 is the no-pattern item, so bar item n shows pattern n - 1.
    std::vector<CSwatchBar::Swatch> swatches{{platform::Brush(), true}};
    for (const styling::Pattern &p : styling::palettePatterns())
        swatches.push_back({styling::PatternBrush(p)});
    m_patterns->Rebuild(swatches, m_size);
}

void CStylePalettes::OnColorClick(int index, Qt::MouseButton button)
{
    const std::vector<platform::ARGB> &colors = styling::paletteColors();
    if (index < 0 || size_t(index) >= colors.size())
        return;
    const platform::ARGB color = colors[size_t(index)];
    CColorShow::State &show = CColorShow::state();
    bool changed = false;
    if (button == Qt::LeftButton) {
        // Left button: the fill colour is applied with its index. The shown fill becomes this
        // solid colour, and no-fill is cleared.
        changed = PaletteCommands::ApplyFillColor(m_frame.tools().context(), index, color);
        show.fill = color;
        show.brush = platform::Brush(color);
        show.noFill = false;
    } else if (button == Qt::RightButton) {
        // Right button: only the outline colour changes, and the shown fill stays as it was.
        changed = PaletteCommands::ApplyOutlineColor(m_frame.tools().context(), color);
        show.outline = color;
    } else {
        return;
    }
    // The displays are repainted even when nothing in the drawing changed.
    ShowFillChanged();
    DrawingChanged(changed);
}

void CStylePalettes::OnPatternClick(int item)
{
    const std::vector<styling::Pattern> &patterns = styling::palettePatterns();
    // The bound is "> size", not ">= size", because items run from 0 to size with 0 as no-pattern;
    // 5 patterns allow items 0 to 5.
    if (item < 0 || size_t(item) > patterns.size())
        return;
    CColorShow::State &show = CColorShow::state();
    bool changed = false;
    if (item == 0) {
        changed = PaletteCommands::RemoveFill(m_frame.tools().context());
        show.noFill = true;
    } else {
        changed = PaletteCommands::ApplyPattern(m_frame.tools().context(), item, patterns[size_t(item - 1)]);
        show.brush = styling::PatternBrush(patterns[size_t(item - 1)]);
        show.noFill = false;
    }
    ShowFillChanged();
    DrawingChanged(changed);
}

void CStylePalettes::ShowFillChanged()
{
    // findChildren searches recursively, so displays inside nested bars count too.
    for (CColorShow *display : m_frame.findChildren<CColorShow *>())
        display->repaint();
}

void CStylePalettes::DrawingChanged(bool changed)
{
    if (!changed)
        return;
    m_frame.UpdateTitle();
    m_frame.UpdateCommandUi();
}

// False only for commands this class does not handle. The toggles and the edits report true
// whatever the editor answered, while the file commands report whether they succeeded.
bool CStylePalettes::OnCommand(int command)
{
    switch (command) {
    case ColorPalette:
        m_colors->setVisible(!m_colors->isVisible());
        return true;
    case PatternPalette:
        m_patterns->setVisible(!m_patterns->isVisible());
        return true;
    case SaveColorPalette:
        return SaveColors();
    case LoadColorPalette:
        return LoadColors();
    case SavePatternPalette:
        return SavePatterns();
    case LoadPatternPalette:
        return LoadPatterns();
    case SetDefaultPalette:
        return SetDefaultPatterns();
    case EditColor:
        EditColors(-1);
        return true;
    case EditPattern:
        EditPatterns(-1);
        return true;
    default:
        return false;
    }
}

bool CStylePalettes::IsChecked(int command) const
{
    if (command == ColorPalette)
        return m_colors->isVisible();
    if (command == PatternPalette)
        return m_patterns->isVisible();
    return false;
}

// A double-click passes the swatch index, and Edit Color passes -1. Only OK writes the editor's
// colours into the shared palette. The bar is rebuilt after OK, and also after a cancel started
// from the menu; a cancelled double-click leaves the bar as it is.
bool CStylePalettes::EditColors(int preselected)
{
    CColorEditor editor(styling::paletteColors(), preselected, &m_frame);
    const bool accepted = m_runColorEditor(editor);
    if (accepted)
        styling::paletteColors() = editor.colors();
    if (accepted || preselected < 0)
        RebuildColorBar();
    return accepted;
}

// Follows the same rules for the pattern palette; the index counts patterns without the no-pattern
// item.
bool CStylePalettes::EditPatterns(int preselected)
{
    CPatternEditor editor(styling::palettePatterns(), preselected, &m_frame);
    const bool accepted = m_runPatternEditor(editor);
    if (accepted)
        styling::palettePatterns() = editor.patterns();
    if (accepted || preselected < 0)
        RebuildPatternBar();
    return accepted;
}

bool CStylePalettes::SaveColors()
{
    // A cancel gives an empty path and returns false without a message.
    const QString path = m_fileDialog(&m_frame, ColorFilter, QStringLiteral("pal"), true);
    return !path.isEmpty() && writeFile(path, styling::ColorPaletteFileBytes(styling::paletteColors()));
}

bool CStylePalettes::LoadColors()
{
    const QString path = m_fileDialog(&m_frame, ColorFilter, QStringLiteral("pal"), false);
    QByteArray bytes;
    if (path.isEmpty() || !readFile(path, bytes))
        return false;
    std::vector<platform::ARGB> colors;
    // A file that is read but refused leaves the current colours untouched, because the new ones
    // go into a separate vector first.
    if (refused(styling::ReadColorPaletteFile(bytes, colors), false))
        return false;
    styling::paletteColors() = std::move(colors);
    RebuildColorBar();
    return true;
}

bool CStylePalettes::SavePatterns()
{
    const QString path = m_fileDialog(&m_frame, PatternFilter, QStringLiteral("ptp"), true);
    return !path.isEmpty() && writeFile(path, styling::PatternPaletteFileBytes(styling::palettePatterns()));
}

bool CStylePalettes::LoadPatterns()
{
    const QString path = m_fileDialog(&m_frame, PatternFilter, QStringLiteral("ptp"), false);
    QByteArray bytes;
    if (path.isEmpty() || !readFile(path, bytes))
        return false;
    std::vector<styling::Pattern> patterns;
    // As with colours, the patterns in use are replaced only after the file is accepted.
    if (refused(styling::ReadPatternPaletteFile(bytes, patterns), true))
        return false;
    styling::palettePatterns() = std::move(patterns);
    RebuildPatternBar();
    return true;
}

bool CStylePalettes::SetDefaultPatterns()
{
    // Any answer other than Yes stops the command, and it gives false.
    if (ui().message(IDS_SAVE_DEFAULT_PATTERNS, UiIcon::Question, UiButtons::YesNo) != UiAnswer::Yes)
        return false;
    const QString path = UserDefaultPatternFile();
    // The folder is created first in case it does not exist yet; this file is the first place
    // loadDefaultPatterns tries at the next start.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeFile(path, styling::PatternPaletteFileBytes(styling::palettePatterns()));
}

#pragma once

#include <QString>
#include <Qt>

#include <functional>
#include <memory>

class CMainFrame;
class CColorEditor;
class CPatternEditor;
class CSwatchBar;
class QWidget;

// The colour bar and the pattern bar of the main frame, with the commands that show them, save,
// load and edit their palettes. A click on a colour or a pattern paints the selection (one undo
// step) and the current fill displays of the main bars follow.
class CStylePalettes
{
public:
    // The file a palette command reads or writes; empty when cancelled. `save` asks before
    // overwriting. Replaceable, so the commands can run without a person.
    using FileDialog = std::function<QString(QWidget *parent, const QString &filter, const QString &suffix, bool save)>;

    // Runs the colour editor; true when it closed with OK. Replaceable, so tests can drive it.
    using EditorRun = std::function<bool(CColorEditor &editor)>;
    using PatternEditorRun = std::function<bool(CPatternEditor &editor)>;

    explicit CStylePalettes(CMainFrame &frame);
    ~CStylePalettes();

    CSwatchBar *colorBar() const { return m_colors; }
    CSwatchBar *patternBar() const { return m_patterns; }
    FileDialog &fileDialog() { return m_fileDialog; }
    EditorRun &colorEditorRun() { return m_runColorEditor; }
    PatternEditorRun &patternEditorRun() { return m_runPatternEditor; }

    // "Edit Color...": the palette editor; `preselected` is the colour double-clicked, or -1.
    // The bar is rebuilt after the command whatever the answer, after a double click only on OK.
    bool EditColors(int preselected);
    // "Edit Pattern...": the same for the pattern palette; `preselected` is a pattern index.
    bool EditPatterns(int preselected);

    // Lays both bars out for the palette size (1 small, 2 large).
    void Relayout(int paletteSize);
    // The bars again after their palettes changed.
    void RebuildColorBar();
    void RebuildPatternBar();

    bool OnCommand(int command);
    bool IsChecked(int command) const;

    // The clicks on the bars, as the swatches report them.
    void OnColorClick(int index, Qt::MouseButton button);
    void OnPatternClick(int item);

    // Where "Set current palette as default" writes: default.ptp in the user's settings folder.
    static QString UserDefaultPatternFile();

private:
    bool SaveColors();
    bool LoadColors();
    bool SavePatterns();
    bool LoadPatterns();
    bool SetDefaultPatterns();
    void ShowFillChanged();
    // The drawing changed through a click: title, menus and status follow.
    void DrawingChanged(bool changed);

    CMainFrame &m_frame;
    CSwatchBar *m_colors;
    CSwatchBar *m_patterns;
    int m_size;
    FileDialog m_fileDialog;
    EditorRun m_runColorEditor;
    PatternEditorRun m_runPatternEditor;
};

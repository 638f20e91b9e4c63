#pragma once

#include "tools/TextCommands.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QPushButton;

// "Font": the face, size (in points), bold, italic, underline and strike-out of text, its
// opaque colour, and whether it is written vertically (top to bottom, columns right to left).
class CTextFontDialog : public QDialog
{
public:
    explicit CTextFontDialog(const TextCommands::FontChoice &start, QWidget *parent = nullptr);

    TextCommands::FontChoice choice() const;
    // The colour as the colour button would set it (always made opaque).
    void setColor(platform::ARGB color);

    // Runs the dialog from `choice`; on OK stores the result there and answers true.
    static bool Ask(TextCommands::FontChoice &choice, QWidget *parent);

private:
    void ShowColor();

    TextCommands::FontChoice m_start;
    bool m_faceChosen = false;
    bool m_sizeChosen = false;
    platform::ARGB m_color;
    QFontComboBox *m_face;
    QDoubleSpinBox *m_size;
    QCheckBox *m_bold;
    QCheckBox *m_italic;
    QCheckBox *m_underline;
    QCheckBox *m_strikeout;
    QCheckBox *m_vertical;
    QPushButton *m_colorButton;
    QLabel *m_sample;
};

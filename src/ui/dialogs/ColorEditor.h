#pragma once

#include "styling/ColorEditing.h"

#include <QDialog>

#include <map>

class QLineEdit;
class QSpinBox;
class QWidget;

// "Color Palette Editor": mixes colours by hue and saturation, luminance, red, green, blue and
// alpha, and adds, replaces and deletes the colours of a copy of the palette. OK hands the copy
// back; the palette itself is never touched here.
class CColorEditor : public QDialog
{
public:
    // `selected`, when a palette index, is preselected and loaded.
    CColorEditor(const std::vector<platform::ARGB> &colors, int selected, QWidget *parent = nullptr);

    styling::ColorEditing &editing() { return m_editing; }
    // The palette as the editor leaves it.
    const std::vector<platform::ARGB> &colors() const { return m_editing.colors(); }
    // The drawing area, in reference pixels scaled to its size (480 by 309 at scale 1).
    QWidget *canvas() const { return m_canvas; }

    // Shows the model's numbers in the edits and repaints.
    void Refresh();

private:
    QLineEdit *addEdit(const char *control, void (styling::ColorEditing::*set)(int));

    styling::ColorEditing m_editing;
    QWidget *m_canvas;
    QSpinBox *m_first;
    std::map<QLineEdit *, int styling::ColorEditing::*> m_shown;
};

#pragma once

#include "styling/PatternEditing.h"

#include <QColor>
#include <QDialog>

#include <functional>

class QSpinBox;
class QWidget;

// "Pattern Editor": paints 8 by 8 patterns cell by cell and adds, replaces and deletes the
// patterns of a copy of the pattern palette. OK hands the copy back; the palette itself is never
// touched here.
class CPatternEditor : public QDialog
{
public:
    // `selected`, when a palette index, is preselected and loaded.
    CPatternEditor(const std::vector<styling::Pattern> &patterns, int selected, QWidget *parent = nullptr);

    styling::PatternEditing &editing() { return m_editing; }
    // The palette as the editor leaves it.
    const std::vector<styling::Pattern> &patterns() const { return m_editing.patterns(); }
    // The drawing area, in reference pixels scaled to its size (480 by 309 at scale 1).
    QWidget *canvas() const { return m_canvas; }

    // The colour the "Color" button asks for, from the one in use; an invalid colour for Cancel.
    // The standard colour dialog unless replaced (tests answer without a person).
    std::function<QColor(const QColor &current, QWidget *parent)> chooseColor;

    // Where the grid, the strip and the samples lie on the canvas, in reference pixels.
    static const QRect GridArea;
    static const QRect StripArea;

    void Refresh();

private:
    styling::PatternEditing m_editing;
    QWidget *m_canvas;
    QSpinBox *m_first;
};

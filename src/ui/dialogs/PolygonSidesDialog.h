#pragma once

#include <QDialog>

#include "objects/GeoPolygon.h"

class QLineEdit;

// "Polygon Shape": asks for the number of sides of a newly dragged regular polygon.
class CPolygonSidesDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MinimumSides = CGeoPolygon::MinimumSides;
    static constexpr int MaximumSides = CGeoPolygon::MaximumSides;

    explicit CPolygonSidesDialog(int sides, QWidget *parent = nullptr);

    // Runs the dialog modally, starting from `sides`; true with the accepted number in it.
    static bool Ask(int &sides, QWidget *parent = nullptr);

    int sides() const { return m_sides; }
    // Keeps the dialog open, with a message, while the field holds no number in range.
    void accept() override;

private:
    QLineEdit *m_edit = nullptr;
    int m_sides;
};

#pragma once

#include <QDialog>

class QLineEdit;
class QSpinBox;

// "Grid Spacing": the horizontal and vertical grid spacing in whole units of the unit system at the
// drawing's scale, each an edit with its arrows. The spacings come in and go out as the view keeps
// them: window pixels at the current zoom.
class CGridSpacingDialog : public QDialog
{
    Q_OBJECT
public:
    CGridSpacingDialog(float hSpacing, float vSpacing, float zoom, int scale, QWidget *parent = nullptr);

    // The chosen spacings in window pixels at the zoom, never below the floor.
    float horizontalSpacing() const;
    float verticalSpacing() const;

    // A grid finer than this many window pixels is unusable.
    static constexpr float MinimumSpacing = 5.0f;

private:
    // One spacing as the dialog carries it: drawing pixels at real size.
    struct Axis {
        QLineEdit *edit = nullptr;
        QSpinBox *spin = nullptr;
        float pixels = 0;
    };
    void setUpAxis(Axis &axis, float spacing, const char *editControl, const char *spinControl);
    float windowSpacing(const Axis &axis) const;

    Axis m_horizontal;
    Axis m_vertical;
    float m_zoom;
    int m_scale;
};

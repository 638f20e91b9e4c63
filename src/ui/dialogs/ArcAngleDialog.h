#pragma once

#include <QDialog>

class QLineEdit;

// Asks for the sweep of a newly dragged arc, in degrees.
class CArcAngleDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr float MinimumSweep = 0.1f;
    static constexpr float MaximumSweep = 360.0f;

    explicit CArcAngleDialog(float sweep = 90.0f, QWidget *parent = nullptr);

    // Runs the dialog modally, starting from `sweep`; true with the accepted sweep in it.
    static bool Ask(float &sweep, QWidget *parent = nullptr);

    float sweep() const { return m_sweep; }
    // Keeps the dialog open, with a message, while the field holds no sweep in range.
    void accept() override;

private:
    QLineEdit *m_edit = nullptr;
    float m_sweep;
};

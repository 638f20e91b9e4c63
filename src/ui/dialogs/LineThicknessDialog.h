#pragma once

#include <QDialog>

class QLineEdit;
class QSpinBox;

// "Line Thickness": a free line width, typed as a real number or stepped with the arrows in
// quarters from 0.25 to 50.
class CLineThickness : public QDialog
{
public:
    CLineThickness(float width, QWidget *parent = nullptr);

    float width() const { return m_width; }

    // Runs the dialog on `width`; on OK stores the entered width there and answers true.
    static bool Ask(float &width, QWidget *parent);

    void accept() override;

    // Arrow positions: the width is the position divided by this.
    static constexpr int StepsPerUnit = 4;

private:
    QLineEdit *m_edit;
    QSpinBox *m_spin;
    float m_width;
};

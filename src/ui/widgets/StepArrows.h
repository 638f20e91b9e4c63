#pragma once
#include <QAbstractSpinBox>

// The up and down arrows of a spin control without a value of their own: each step is handed to
// the owner, which keeps the value in the edit beside the arrows. Up steps by +1, down by -1.
class CStepArrows : public QAbstractSpinBox
{
    Q_OBJECT
public:
    CStepArrows(const QString &controlNumber, QWidget *parent);

    void stepBy(int steps) override;

Q_SIGNALS:
    void stepped(int steps);

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

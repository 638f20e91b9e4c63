/*
 * A 20-pixel-wide spin box that shows only its arrows and forwards each step as the stepped
 * signal.
 */
#include "ui/widgets/StepArrows.h"

#include <QLineEdit>

CStepArrows::CStepArrows(const QString &controlNumber, QWidget *parent) : QAbstractSpinBox(parent)
{
    setObjectName(controlNumber);
    setFixedWidth(20);
    setFocusPolicy(Qt::NoFocus);
    lineEdit()->hide();
}

void CStepArrows::stepBy(int steps)
{
    Q_EMIT stepped(steps);
}

#include "ui/widgets/LengthField.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include "core/NumberText.h"
#include "measure/DialogNumber.h"
#include "measure/UnitUtils.h"

namespace
{
float scale()
{
    return static_cast<float>(ScaleSetting >= 1 ? ScaleSetting : 1);
}
} // namespace

CLengthField::CLengthField(QLineEdit *edit, QSpinBox *spin, int minimum, int maximum, Typing typing, float pixels,
                           QObject *parent)
    : QObject(parent), m_edit(edit), m_spin(spin), m_typing(typing), m_pixels(pixels)
{
    {
        const QSignalBlocker block(m_spin);
        m_spin->setRange(minimum, maximum);
    }
    followWithSpin();
    show();
    connect(m_spin, &QSpinBox::valueChanged, this, &CLengthField::stepped);
    switch (m_typing) {
    case Typing::ReadOnLeave:
        connect(m_edit, &QLineEdit::editingFinished, this, &CLengthField::readOnLeave);
        break;
    case Typing::ReadAsTyped:
        connect(m_edit, &QLineEdit::textEdited, this, &CLengthField::readTyped);
        break;
    case Typing::Ignored:
        m_edit->setReadOnly(true);
        break;
    }
}

float CLengthField::value()
{
    if (m_typing == Typing::ReadOnLeave && m_edit->isModified())
        readOnLeave();
    return m_pixels;
}

void CLengthField::show()
{
    m_edit->setText(FormatUnitValue(m_pixels));
}

void CLengthField::stepped(int position)
{
    m_pixels = static_cast<float>(position);
    show();
}

void CLengthField::readTyped()
{
    const double typed = DialogNumber::leading(m_edit->text());
    m_pixels = UnitsToPixels(static_cast<float>(typed) / scale());
    followWithSpin();
}

void CLengthField::readOnLeave()
{
    double typed = DialogNumber::leading(m_edit->text());
    // Nothing usable typed: fall back to the spin's whole-pixel position rather than a zero length.
    if (typed == 0)
        typed = PixelsToUnits(static_cast<float>(m_spin->value())) * scale();
    m_pixels = UnitsToPixels(static_cast<float>(typed) / scale());
    followWithSpin();
    show();
}

void CLengthField::followWithSpin()
{
    const QSignalBlocker block(m_spin);
    m_spin->setValue(NumberText::truncate(m_pixels));
}

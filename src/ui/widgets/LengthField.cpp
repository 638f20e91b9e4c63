#include "ui/widgets/LengthField.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

#include "core/NumberText.h"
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
    : QObject(parent), m_edit(edit), m_spin(spin), m_typing(typing), m_pixels(pixels),
      m_minimum(static_cast<float>(minimum)), m_maximum(static_cast<float>(maximum))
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

QString CLengthField::rangeMessage() const
{
    return QStringLiteral("Please enter a length between %1 and %2.")
        .arg(FormatUnitValue(m_minimum), FormatUnitValue(m_maximum));
}

void CLengthField::show()
{
    m_edit->setText(FormatUnitValue(m_pixels));
}

void CLengthField::stepped(int position)
{
    m_pixels = static_cast<float>(position);
    m_valid = true;
    show();
}

bool CLengthField::takeText()
{
    double pixels = 0;
    // The text shows two decimals, so the ends of the range, shown rounded, read back a little
    // beyond it; half the last digit is let through and held to the range.
    const double slack = UnitsToPixels(0.005f) / scale();
    m_valid = ParseLength(m_edit->text(), pixels) && pixels >= m_minimum - slack && pixels <= m_maximum + slack;
    if (m_valid)
        m_pixels = std::clamp(static_cast<float>(pixels), m_minimum, m_maximum);
    return m_valid;
}

void CLengthField::readTyped()
{
    if (takeText())
        followWithSpin();
}

void CLengthField::readOnLeave()
{
    // A text that is refused stays for the user to mend; OK then says what is allowed.
    if (!takeText())
        return;
    followWithSpin();
    show();
}

void CLengthField::followWithSpin()
{
    const QSignalBlocker block(m_spin);
    m_spin->setValue(NumberText::truncate(m_pixels));
}

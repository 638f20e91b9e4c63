#pragma once
#include <QObject>

class QLineEdit;
class QSpinBox;

// A length held in drawing pixels, shown in an edit as the current unit (scaled) and stepped in
// whole pixels by a spin control. The spin position is always the whole-pixel part of the value.
// Typed text is read by ParseLength, other units' notations included; text it cannot read, or a
// length outside the spin's range, leaves the value as it was and the field not valid.
class CLengthField : public QObject
{
    Q_OBJECT
public:
    enum class Typing {
        ReadOnLeave, // the text is read when the edit is left and then rewritten
        ReadAsTyped, // every change of the text is read at once and the text is left as typed
        Ignored,     // only the spin control changes the value
    };

    CLengthField(QLineEdit *edit, QSpinBox *spin, int minimum, int maximum, Typing typing, float pixels,
                 QObject *parent = nullptr);

    // Reads a text typed but not yet read (the edit may still have the focus when OK is pressed).
    float value();
    // False while the text holds no length in range; valid again after a readable text or a step.
    bool valid() const { return m_valid; }
    // The message that refuses a text, naming the range in the current unit.
    QString rangeMessage() const;
    QLineEdit *edit() const { return m_edit; }

private:
    void show();
    void stepped(int position);
    void readTyped();
    void readOnLeave();
    void followWithSpin();
    bool takeText();

    QLineEdit *m_edit;
    QSpinBox *m_spin;
    Typing m_typing;
    float m_pixels;
    float m_minimum;
    float m_maximum;
    bool m_valid = true;
};

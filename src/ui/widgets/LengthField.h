#pragma once
#include <QObject>

class QLineEdit;
class QSpinBox;

// A length held in drawing pixels, shown in an edit as the current unit (scaled) and stepped in
// whole pixels by a spin control. The spin position is always the whole-pixel part of the value.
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

private:
    void show();
    void stepped(int position);
    void readTyped();
    void readOnLeave();
    void followWithSpin();

    QLineEdit *m_edit;
    QSpinBox *m_spin;
    Typing m_typing;
    float m_pixels;
};

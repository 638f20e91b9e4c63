#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QSpinBox;

// "Drawing Scale": the scale N of 1 unit : N as a number, its arrows, eleven preset scales labelled
// for the unit system (metric or inch-based), and "Rescale Objects".
class CScaleDialog : public QDialog
{
    Q_OBJECT
public:
    CScaleDialog(int unit, int scale, bool rescale, QWidget *parent = nullptr);

    int scale() const { return m_scale; }
    bool rescale() const;

    // The preset scales for `unit`: label and N, index 0 to 10.
    struct Preset {
        const char *label;
        int scale;
    };
    static const Preset *Presets(int unit);
    static constexpr int PresetCount = 11;

    // The last state of "Rescale Objects": off when the program starts, kept while it runs.
    static bool &RescaleChoice();

    void accept() override;

private:
    QLineEdit *m_edit;
    QSpinBox *m_spin;
    QCheckBox *m_rescale;
    QButtonGroup *m_presets;
    int m_scale;
};

#pragma once
#include <QDialog>

class CLengthField;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The user's drawing preferences. The fields are copied from the settings on opening; OK copies
// them back, Cancel leaves the settings as they were.
class CPreferencesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CPreferencesDialog(QWidget *parent = nullptr);

public Q_SLOTS:
    // Refuses a handle size, length or snap distance that is not a number or length in its range,
    // with the message and the focus on the field; otherwise applies every field and closes.
    void accept() override;

Q_SIGNALS:
    // The palette size changed (1 small, 2 large); sent before the setting takes the new size.
    // The frame connects to this, queued, to rebuild its palettes.
    void paletteSizeChanged(int oldSize, int newSize);
    // The settings took the dialog's values: the view drops its cached images and repaints.
    void settingsApplied();

private:
    QWidget *createGeneralGroup();
    QWidget *createWallGroup();
    QWidget *createDimensionGroup();
    QWidget *createPaletteAndMethodGroup();
    QLineEdit *edit(const char *id);
    QSpinBox *spin(const char *id);
    QCheckBox *check(const char *id, const QString &text, bool checked);
    QComboBox *combo(const char *id, const QStringList &items, int index);
    QButtonGroup *radioPair(const char *firstId, const QString &first, const char *secondId, const QString &second,
                            int checkedId);
    bool refuse(QLineEdit *field, const QString &message);

    QLineEdit *m_handleSize;
    QSpinBox *m_handleSpin;
    CLengthField *m_hollowLine = nullptr;
    CLengthField *m_hollowWall = nullptr;
    CLengthField *m_wallDistance = nullptr;
    CLengthField *m_dimensionGap = nullptr;
    QCheckBox *m_showDimensions = nullptr;
    QCheckBox *m_flickerFree = nullptr;
    QCheckBox *m_snapWallEnds = nullptr;
    QLineEdit *m_snapDistance = nullptr;
    QSpinBox *m_snapSpin = nullptr;
    QComboBox *m_wallCap = nullptr;
    QCheckBox *m_putDimensionLine = nullptr;
    QCheckBox *m_drawDoor = nullptr;
    QButtonGroup *m_wallSide = nullptr;
    QButtonGroup *m_autoDimension = nullptr;
    QButtonGroup *m_arrowHeads = nullptr;
    QButtonGroup *m_paletteSize = nullptr;
    QComboBox *m_linePosition = nullptr;
    QComboBox *m_rectanglePosition = nullptr;
    QCheckBox *m_groupWithObject = nullptr;
    QCheckBox *m_fixedWidth = nullptr;
    QButtonGroup *m_drawingMethod = nullptr;
    int m_paletteZoom;
};

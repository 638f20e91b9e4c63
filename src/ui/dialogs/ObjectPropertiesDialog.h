#pragma once
#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <memory>

#include "platform/Brush.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Object Properties": one object's type, name, rotation, layer and sizes in the current unit
// system. The object's ShowProperties fills the public members, calls run() and, on Accepted,
// reads them back: the size texts are then plain numbers in the unit (inches in the two feet
// systems) and dimensionsChanged says whether sizes and rotation are to be applied.
class CObjectPropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CObjectPropertiesDialog(QWidget *parent = nullptr);
    ~CObjectPropertiesDialog() override;

    // Filled by the object before run().
    QString typeText;
    QString name;
    QString rotationText;
    QString areaText;
    QString layerText;
    QString angleText;
    QString lengthText;
    QString horizontalText;
    QString verticalText;
    bool lineMode = false;       // Angle and Length instead of Area, Horizontal and Vertical
    bool textureAllowed = false; // shows the "Texture" button
    // The object's texture brush, when it has one; replaced by the texture dialog's choice.
    std::unique_ptr<platform::Brush> texture;

    // Results, valid after an Accepted run().
    bool dimensionsChanged = false;       // "Change Dimensions" was pressed or a texture was chosen
    bool changeDimensionsPressed = false; // the sizes and the rotation were open for editing
    bool textureChosen = false;
    bool maintainRatio = false;
    bool scaleByPercent = false;

    // The shown sizes read back as numbers when the dialog opens (feet in the two feet systems,
    // inches in Fractional Inches), their copies for percentage scaling, and horizontal / vertical.
    double parsedHorizontal = 0;
    double parsedVertical = 0;
    double parsedLength = 0;
    double initialHorizontal = 0;
    double initialVertical = 0;
    double initialLength = 0;
    double ratio = 1;

    // Puts the members into the controls and shows the dialog modally; answers QDialog::Accepted
    // after OK. While a run hook is installed, the hook gets the prepared dialog instead of the
    // user, and its answer is returned.
    int run();

    // Lets tests and the command line drive the dialog without a nested event loop. The hook
    // fills the controls, presses buttons and answers the dialog's result (result() after a
    // click on "1" or "2"). Returns the hook it replaces.
    using RunHook = std::function<int(CObjectPropertiesDialog &dialog)>;
    static RunHook setRunHook(RunHook hook);

    // The texture dialog, installed by the styling code: it starts from the current texture
    // (null when there is none) and answers the chosen texture brush, or null for Cancel.
    // Returns the chooser it replaces. Without one, the "Texture" button does nothing.
    using TextureChooser =
        std::function<std::unique_ptr<platform::Brush>(const platform::Brush *current, QWidget *parent)>;
    static TextureChooser setTextureChooser(TextureChooser chooser);

    // Reads the controls and normalises the size texts as OK does, then closes with Accepted.
    void accept() override;

Q_SIGNALS:
    // After the "Texture" button has run the chooser; chosen tells whether a texture was taken.
    void textureRequested(bool chosen);

private:
    enum SizeEdit { Horizontal, Vertical, Length };

    void buildControls();
    void prepare();
    void showModeControls();
    void changeDimensions();
    void sizeEdited(int which);
    void ratioToggled(bool on);
    void percentToggled(bool on);
    void chooseTexture();
    void setSizeText(int which, const QString &text);
    QString plainNumber(double value) const;
    QString finalSizeText(const QString &text, double initial) const;
    QLineEdit *sizeEdit(int which) const;

    QLineEdit *m_type;
    QLineEdit *m_name;
    QLineEdit *m_rotation;
    QLineEdit *m_area;
    QLineEdit *m_layer;
    QLineEdit *m_angle;
    std::array<QLineEdit *, 3> m_sizes{};
    std::array<QString, 3> m_lastSizeTexts;
    QLabel *m_areaLabel;
    QLabel *m_angleLabel;
    QLabel *m_horizontalLabel;
    QLabel *m_verticalLabel;
    QLabel *m_lengthLabel;
    QCheckBox *m_ratioCheck;
    QCheckBox *m_percentCheck;
    QPushButton *m_changeButton;
    QPushButton *m_textureButton;
    bool m_writing = false; // the dialog itself is rewriting a size edit
};

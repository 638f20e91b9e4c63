#pragma once
#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <memory>

#include "objects/ObjectPropertiesForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Object Properties": one object's type, name, rotation, layer and sizes in the current unit
// system, shown from and read back into the form it inherits.
class CObjectPropertiesDialog : public QDialog, public ObjectPropertiesForm
{
    Q_OBJECT
public:
    explicit CObjectPropertiesDialog(QWidget *parent = nullptr);
    ~CObjectPropertiesDialog() override;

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
    void markSizesUntouched();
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
    std::array<QString, 3> m_untouchedTexts;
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

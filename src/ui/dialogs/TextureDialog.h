#pragma once

#include "platform/Brush.h"
#include "styling/TextureTransform.h"

#include <QDialog>
#include <QRect>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Texture": makes a texture fill from a picture file, magnified, reduced and turned, with a
// preview of the fill. Object Properties runs it for an object's fill.
class CTextureDialog : public QDialog
{
public:
    // The preview, in the dialog's own pixels; the texture shows 1 pixel inside it.
    static const QRect PreviewArea;

    // Starts from `current` (null for no texture yet), its scale and rotation read from its
    // transform.
    explicit CTextureDialog(const platform::Brush *current, QWidget *parent = nullptr);
    ~CTextureDialog() override;

    // The texture as the preview shows it; null before one is assigned.
    const platform::Brush *brush() const { return m_brush.get(); }
    float scale() const { return m_texture.scale; }
    int rotation() const { return m_texture.rotation; }

    // "Assign Texture...", with the file chosen: false, with a message and nothing changed, when
    // the file is no picture a texture can be made of.
    bool AssignTexture(const QString &path);
    // "Magnification" and "Reduction".
    void Magnify();
    void Reduce();

    // Keeps the dialog open, with the range message, while the rotation is not a whole number
    // from 0 to 359.
    void accept() override;

    // The chooser Object Properties runs: the texture chosen, or null for Cancel.
    static std::unique_ptr<platform::Brush> Choose(const platform::Brush *current, QWidget *parent);

    // Lets tests and scripts answer without a person: the file "Assign Texture..." opens, and the
    // run of the dialog (the hook presses its buttons and answers the result). Each returns the
    // hook it replaces; empty hooks ask the user.
    using FileChooser = std::function<QString(QWidget *parent)>;
    static FileChooser setFileChooser(FileChooser chooser);
    using RunHook = std::function<int(CTextureDialog &dialog)>;
    static RunHook setRunHook(RunHook hook);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void chooseFile();
    void showValues();
    // Reads the rotation typed, rebuilds the brush's transform, shows or hides the controls
    // that need a texture and repaints.
    void UpdatePreview();

    std::unique_ptr<platform::Brush> m_brush;
    styling::TextureTransform m_texture;
    bool m_initialised = false;
    QPushButton *m_magnify;
    QPushButton *m_reduce;
    QLabel *m_rotationLabel;
    QLineEdit *m_rotation;
    QSpinBox *m_spin;
};

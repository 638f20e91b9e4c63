/*
 * Runs the Texture dialog. It holds its own texture brush (m_brush) and the scale and rotation the
 * brush is shown with (m_texture). Assign Texture loads a picture into a fresh brush with a reset
 * transform. Magnification, Reduction and the rotation edit change m_texture, and UpdatePreview
 * writes it into the brush's transform and repaints the preview square. OK checks the typed
 * rotation and applies it once more; Choose then moves the brush out to the caller. Two static
 * hooks can replace the file dialog and the dialog's run.
 */
#include "ui/dialogs/TextureDialog.h"

#include "core/AppFolders.h"
#include "core/StringTable.h"
#include "core/Ui.h"
#include "platform/Graphics.h"
#include "ui/dialogs/DialogControls.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <utility>

namespace
{
using styling::MaxTextureRotation;

constexpr platform::ARGB NoTexture = 0xC8000000; // translucent black

// These function-local statics start as empty std::function objects, which is what makes the real
// file dialog and exec the defaults.
CTextureDialog::FileChooser &fileChooser()
{
    static CTextureDialog::FileChooser chooser;
    return chooser;
}

CTextureDialog::RunHook &runHook()
{
    static CTextureDialog::RunHook hook;
    return hook;
}

QString askForPicture(QWidget *parent)
{
    // The filter of the string table, in the form Qt's file dialog takes.
    const QString filter = QStringLiteral("All Files (*.bmp *.jpg *.png *.gif);;BMP (*.bmp);;JPEG (*.jpg *.jpeg);;"
                                          "PNG (*.png);;GIF (*.gif)");
    return QFileDialog::getOpenFileName(parent, QString(), TexturesFolder(), filter);
}

// The rotation as typed, when it is a whole number in range.
bool typedRotation(const QString &text, int &rotation)
{
    bool number = false;
    // Spaces around the number are allowed: " 45 " gives 45, while "-1", "4.5" or an empty text
    // are refused.
    const int value = text.trimmed().toInt(&number);
    if (!number || value < 0 || value > MaxTextureRotation)
        return false;
    rotation = value;
    return true;
}
} // namespace

const QRect CTextureDialog::PreviewArea(5, 5, 240, 240);

CTextureDialog::CTextureDialog(const platform::Brush *current, QWidget *parent)
    : QDialog(parent), m_magnify(new QPushButton(QStringLiteral("Magnification"), this)),
      m_reduce(new QPushButton(QStringLiteral("Reduction"), this)),
      m_rotationLabel(new QLabel(QStringLiteral("Rotation:"), this)), m_rotation(new QLineEdit(this))
{
    setObjectName(QStringLiteral("116"));
    setWindowTitle(QStringLiteral("Texture"));
    // Only a texture fill is copied. Any other brush, or null, leaves m_brush null and m_texture
    // at its defaults, so the preview shows the no-texture fill and the texture controls are
    // hidden.
    if (current && current->GetType() == platform::BrushTypeTextureFill) {
        m_brush = current->Clone();
        m_texture = styling::ReadTextureTransform(current->GetTransform());
    }

    auto *assign = new QPushButton(QStringLiteral("Assign Texture..."), this);
    assign->setObjectName(QStringLiteral("1015"));
    m_magnify->setObjectName(QStringLiteral("1016"));
    m_reduce->setObjectName(QStringLiteral("1019"));
    m_rotationLabel->setObjectName(QStringLiteral("1025"));
    m_rotation->setObjectName(QStringLiteral("1005"));
    m_rotation->setMaximumWidth(60);
    m_spin = MakeArrowSpin(m_rotation, QStringLiteral("1091"), 0, MaxTextureRotation, m_texture.rotation, this);
    // Turned off so that pressing Enter is not taken by one of these buttons.
    for (QPushButton *button : {assign, m_magnify, m_reduce})
        button->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    // The margins put the grid's first cell at the preview's corner, and column 0 and row 0 are
    // kept at least as large as the preview, so the controls sit to its right.
    layout->setContentsMargins(PreviewArea.x(), PreviewArea.y(), 10, 10);
    layout->setColumnMinimumWidth(0, PreviewArea.width() + 6);
    layout->setRowMinimumHeight(0, PreviewArea.height());
    auto *controls = new QGridLayout;
    controls->addWidget(assign, 0, 0, 1, 3);
    controls->addWidget(m_magnify, 1, 0, 1, 3);
    controls->addWidget(m_reduce, 2, 0, 1, 3);
    controls->addWidget(m_rotationLabel, 3, 0);
    controls->addWidget(m_rotation, 3, 1);
    controls->addWidget(m_spin, 3, 2);
    controls->setRowStretch(4, 1);
    controls->addWidget(MakeOkCancelButtons(this), 5, 0, 1, 3);
    layout->addLayout(controls, 0, 1, Qt::AlignTop);

    connect(assign, &QPushButton::clicked, this, &CTextureDialog::chooseFile);
    connect(m_magnify, &QPushButton::clicked, this, &CTextureDialog::Magnify);
    connect(m_reduce, &QPushButton::clicked, this, &CTextureDialog::Reduce);
    connect(m_rotation, &QLineEdit::textChanged, this, &CTextureDialog::UpdatePreview);

    // Set before showValues, whose setText fires textChanged and so reaches UpdatePreview; any
    // call before this point returns at once.
    m_initialised = true;
    showValues();
    UpdatePreview();
}

CTextureDialog::~CTextureDialog() = default;

void CTextureDialog::showValues()
{
    // Only the arrows' signals are blocked; the edit's setText still emits textChanged, so
    // UpdatePreview runs from here.
    const QSignalBlocker quiet(m_spin);
    m_spin->setValue(m_texture.rotation);
    m_rotation->setText(QString::number(m_texture.rotation));
}

void CTextureDialog::UpdatePreview()
{
    if (!m_initialised)
        return;
    // While the edit holds no rotation in range the preview keeps the last one; OK says why.
    typedRotation(m_rotation->text(), m_texture.rotation);
    const bool texture = m_brush != nullptr;
    for (QWidget *control :
         {static_cast<QWidget *>(m_magnify), static_cast<QWidget *>(m_reduce), static_cast<QWidget *>(m_rotationLabel),
          static_cast<QWidget *>(m_rotation), static_cast<QWidget *>(m_spin)})
        control->setVisible(texture);
    // The brush's transform is rebuilt from m_texture with the preview's inner corner as its
    // origin, which is where paintEvent starts the fill.
    if (texture)
        styling::ApplyTextureTransform(*m_brush, m_texture,
                                       platform::PointF(PreviewArea.x() + 1.0f, PreviewArea.y() + 1.0f));
    update();
}

void CTextureDialog::paintEvent(QPaintEvent *)
{
    platform::Graphics g(this);
    // With a texture the fill stops 1 pixel inside each edge; without one, the translucent fill
    // covers the whole area.
    if (m_brush)
        g.FillRectangle(*m_brush, platform::RectF(PreviewArea.x() + 1.0f, PreviewArea.y() + 1.0f,
                                                  PreviewArea.width() - 2.0f, PreviewArea.height() - 2.0f));
    else
        g.FillRectangle(platform::Brush(NoTexture),
                        platform::RectF(PreviewArea.x(), PreviewArea.y(), PreviewArea.width(), PreviewArea.height()));
}

bool CTextureDialog::AssignTexture(const QString &path)
{
    std::shared_ptr<const platform::Image> image = platform::Image::FromFile(path);
    if (!image || image->IsMetafile() || image->GetWidth() <= 0 || image->GetHeight() <= 0) {
        ui().message(IDS_TEXTURE_FAILED, UiIcon::Warning);
        return false;
    }
    m_brush = std::make_unique<platform::Brush>(std::move(image));
    // A new picture starts with the default scale and rotation, whatever the last one had.
    m_texture = {};
    showValues();
    UpdatePreview();
    return true;
}

void CTextureDialog::chooseFile()
{
    const QString path = fileChooser() ? fileChooser()(this) : askForPicture(this);
    if (!path.isEmpty())
        AssignTexture(path);
}

void CTextureDialog::Magnify()
{
    // Magnify followed by Reduce does not come back exactly: the scale ends at (1 + step)(1 −
    // step) = 1 − step² times what it was.
    m_texture.scale *= 1 + styling::TextureScaleStep;
    UpdatePreview();
}

void CTextureDialog::Reduce()
{
    m_texture.scale *= 1 - styling::TextureScaleStep;
    UpdatePreview();
}

void CTextureDialog::accept()
{
    int rotation = 0;
    if (!typedRotation(m_rotation->text(), rotation)) {
        ui().message(QStringLiteral("Please enter an integer between 0 and %1.").arg(MaxTextureRotation),
                     UiIcon::Warning);
        m_rotation->setFocus();
        m_rotation->selectAll();
        return;
    }
    // Writes the validated rotation into the brush before closing, so the brush Choose returns
    // matches what was typed.
    UpdatePreview();
    QDialog::accept();
}

std::unique_ptr<platform::Brush> CTextureDialog::Choose(const platform::Brush *current, QWidget *parent)
{
    CTextureDialog dialog(current, parent);
    const int result = runHook() ? runHook()(dialog) : dialog.exec();
    // An accepted dialog with no texture assigned also answers null.
    if (result != QDialog::Accepted || !dialog.m_brush)
        return nullptr;
    return std::move(dialog.m_brush);
}

CTextureDialog::FileChooser CTextureDialog::setFileChooser(FileChooser chooser)
{
    // std::exchange puts the new hook in place and returns the old one, so a caller can restore it
    // afterwards.
    return std::exchange(fileChooser(), std::move(chooser));
}

CTextureDialog::RunHook CTextureDialog::setRunHook(RunHook hook)
{
    return std::exchange(runHook(), std::move(hook));
}

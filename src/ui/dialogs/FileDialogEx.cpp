/*
 * Adds a fixed-size picture label to a Qt, non-native open dialog for drawing files. Each change
 * of the current file calls ShowPreview, which loads that file into its own CDrawingPreview and
 * shows the rendering over white. When the file is not a drawing or fails to load, the label is
 * cleared.
 */
#include "ui/dialogs/FileDialogEx.h"

#include "document/DrawingPreview.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

CFileDialogEx::CFileDialogEx(QWidget *parent) : QFileDialog(parent)
{
    setObjectName(QStringLiteral("Preview"));
    setWindowTitle(QStringLiteral("Preview"));
    // Only the Qt-drawn dialog has a widget layout that the label can be added to.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilter(QStringLiteral("Vellumet Drawings (*.vdw)"));
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("PreviewPicture"));
    m_preview->setFixedSize(CDrawingPreview::ImageSize, CDrawingPreview::ImageSize);
    m_preview->setFrameShape(QFrame::StyledPanel);
    m_preview->setAlignment(Qt::AlignCenter);
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(m_preview, 0, grid->columnCount(), grid->rowCount(), 1);
    connect(this, &QFileDialog::currentChanged, this, &CFileDialogEx::ShowPreview);
}

void CFileDialogEx::ShowPreview(const QString &path)
{
    CDrawingPreview preview;
    if (!CDrawingPreview::Handles(path) || !preview.Load(path)) {
        m_preview->setPixmap(QPixmap());
        return;
    }
    // The preview is transparent around the objects: white behind it, as on the sheet.
    QImage picture(CDrawingPreview::ImageSize, CDrawingPreview::ImageSize, QImage::Format_ARGB32_Premultiplied);
    // The white fill is the backdrop, and drawImage blends the preview's transparent areas over
    // it.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(0, 0, preview.Render());
    painter.end();
    m_preview->setPixmap(QPixmap::fromImage(picture));
}

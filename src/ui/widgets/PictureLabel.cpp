/*
 * Keeps the label's pixmap rendered from the SVG file at the current contents size and device
 * pixel ratio. It draws from the constructor, on each resize and on each show, and refresh skips
 * the work when neither value changed since the last drawing.
 */
#include "ui/widgets/PictureLabel.h"

#include "platform/SvgPicture.h"

#include <QPixmap>

CPictureLabel::CPictureLabel(const QString &svgPath, QWidget *parent)
    : QLabel(parent), m_path(svgPath), m_naturalSize(platform::SvgDefaultSize(svgPath))
{
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    refresh();
}

QSize CPictureLabel::sizeHint() const
{
    // When the picture's own size is empty, the plain QLabel hints apply.
    return m_naturalSize.isEmpty() ? QLabel::sizeHint() : m_naturalSize;
}

QSize CPictureLabel::minimumSizeHint() const
{
    return m_naturalSize.isEmpty() ? QLabel::minimumSizeHint() : m_naturalSize / 2;
}

void CPictureLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    refresh();
}

void CPictureLabel::showEvent(QShowEvent *event)
{
    // Only now is the label on the screen whose pixel ratio counts.
    QLabel::showEvent(event);
    refresh();
}

void CPictureLabel::refresh()
{
    const QSize size = contentsRect().size();
    const qreal ratio = devicePixelRatioF();
    // An empty contents rect draws and records nothing, so the next non-empty size is drawn.
    if (size.isEmpty() || (size == m_drawnSize && ratio == m_drawnRatio))
        return;
    m_drawnSize = size;
    m_drawnRatio = ratio;
    setPixmap(QPixmap::fromImage(platform::RenderSvg(m_path, size, ratio)));
}

#pragma once
#include <QLabel>

// Shows an SVG picture at the label's size, drawn afresh for the device pixel ratio of the screen
// it is on, so that it stays sharp on high-density screens. Its size hint is the picture's own size.
class CPictureLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CPictureLabel(const QString &svgPath, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // Half the picture's own size: smaller than that it tells nothing.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Draws the picture again when the size or the pixel ratio changed since the last time.
    void refresh();

    QString m_path;
    QSize m_naturalSize;
    QSize m_drawnSize;
    qreal m_drawnRatio = 0;
};

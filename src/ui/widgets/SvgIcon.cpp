/*
 * Builds an icon by rendering the picture once for each distinct pixel ratio and adding every
 * image as a pixmap of the same icon.
 */
#include "ui/widgets/SvgIcon.h"

#include "platform/SvgPicture.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace
{
template <class Render> QIcon IconAtEveryRatio(Render render)
{
    // Ratios 1 and 2 are always drawn, plus each screen's ratio. Sorting and then unique drops
    // duplicates, so one screen at ratio 2 gives the list 1, 2.
    std::vector<qreal> ratios{1.0, 2.0};
    for (const QScreen *screen : QGuiApplication::screens())
        ratios.push_back(screen->devicePixelRatio());
    std::sort(ratios.begin(), ratios.end());
    ratios.erase(std::unique(ratios.begin(), ratios.end()), ratios.end());
    QIcon icon;
    for (const qreal ratio : ratios) {
        const QImage picture = render(ratio);
        // A single failed rendering makes the whole icon null rather than partial.
        if (picture.isNull())
            return QIcon();
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}
} // namespace

QIcon SvgIcon(const QString &path, QSize size)
{
    return IconAtEveryRatio([&](qreal ratio) { return platform::RenderSvg(path, size, ratio); });
}

QIcon SvgIconFromData(const QByteArray &svg, QSize size)
{
    return IconAtEveryRatio([&](qreal ratio) { return platform::RenderSvgData(svg, size, ratio); });
}

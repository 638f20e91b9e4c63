/*
 * Lays rectangular studs or bars inside a shape. Lay paints the outline black on white into a
 * bitmap of its bounds and scans rows or columns at steps of the size plus the spacing. A position
 * counts when the pixels at both the near and the far edge of the bar are inside. Each row or
 * column yields either its runs of such positions as bars or only its first one as a single stud.
 * InBox fills a plain box by arithmetic, without a bitmap.
 */
#include "objects/StudLayout.h"

#include "platform/Brush.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Path.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>

using platform::RectF;

namespace
{
constexpr QRgb Inside = 0xFF000000;
// Positions beyond this are no drawing a user made; the integer scan must not overflow on them.
constexpr float FarLimit = 1.0e9f;

// The outline painted black on white into a bitmap of its bounds, read back straight from its
// rows.
class OutlineBitmap
{
public:
    OutlineBitmap(const platform::Path &outline, const RectF &b, StudLayout::Bitmap format)
    {
        // Non-finite, empty or far-off bounds leave the image null, so valid() is false and Lay
        // returns no studs.
        if (!std::isfinite(b.X) || !std::isfinite(b.Y) || !std::isfinite(b.Width) || !std::isfinite(b.Height) ||
            b.Width <= 0.0f || b.Height <= 0.0f || std::fabs(b.X) > FarLimit || std::fabs(b.Y) > FarLimit)
            return;
        const double w = std::ceil(double(b.Width));
        const double h = std::ceil(double(b.Height));
        constexpr double maxSide = platform::Image::MaxDimension;
        // The byte limit counts 4 bytes a pixel even for the 16-bit format.
        if (w > maxSide || h > maxSide || w * h * 4 > double(platform::Image::MaxPixelBytes))
            return;
        m_wide = format == StudLayout::Bitmap::Argb32;
        m_image = QImage(int(w), int(h), m_wide ? QImage::Format_ARGB32 : QImage::Format_RGB16);
        if (m_image.isNull())
            return;
        m_image.fill(0xFFFFFFFF);
        platform::Graphics g(&m_image);
        // The shift puts the top-left corner of the bounds at bitmap pixel (0, 0).
        g.TranslateTransform(-b.X, -b.Y);
        g.FillPath(platform::Brush(Inside), outline);
        // Scan positions start one past the truncated corner: bounds at X 10.0 give x0 11, which
        // is read at bitmap column 0, and a width of 50 gives right 60.
        m_x0 = int(b.X) + 1;
        m_y0 = int(b.Y) + 1;
        m_right = int(b.X + b.Width);
        m_bottom = int(b.Y + b.Height);
    }

    bool valid() const { return !m_image.isNull(); }
    // (px, py) is read at bitmap pixel (px - x0, py - y0).
    bool inside(int px, int py) const
    {
        // 64-bit differences keep far-off positions from wrapping before the range test; anything
        // outside the bitmap reads as outside.
        const qint64 ix = qint64(px) - m_x0;
        const qint64 iy = qint64(py) - m_y0;
        if (ix < 0 || iy < 0 || ix >= m_image.width() || iy >= m_image.height())
            return false;
        const uchar *row = m_image.constScanLine(int(iy));
        // Only black reads back as Inside: 0xFF000000 in 32 bits, 0 in 5-6-5.
        if (m_wide)
            return reinterpret_cast<const QRgb *>(row)[ix] == Inside;
        return reinterpret_cast<const quint16 *>(row)[ix] == 0;
    }

    int x0() const { return m_x0; }
    int y0() const { return m_y0; }
    int right() const { return m_right; }
    int bottom() const { return m_bottom; }

private:
    QImage m_image;
    bool m_wide = true;
    int m_x0 = 0;
    int m_y0 = 0;
    int m_right = 0;
    int m_bottom = 0;
};

RectF rect(int x, int y, int w, int h)
{
    return RectF(float(x), float(y), float(w), float(h));
}

// Bars along one direction. `inside(along, across)` answers for a position along the scan and the
// row (or column) being scanned; `make(start, length, lineStart)` builds the bar.
template <class Inside, class Make>
void scanBars(int lineFrom, int lineEnd, int lineStep, int scanFrom, int scanEnd, StudLayout::Spans spans,
              const Inside &inside, const Make &make, std::vector<RectF> &out)
{
    // The line counter is 64-bit, so adding the step near the int limit cannot overflow.
    for (qint64 line = lineFrom; line < lineEnd; line += lineStep) {
        bool open = false;
        int start = 0;
        int length = 0;
        for (int pos = scanFrom; pos < scanEnd; ++pos) {
            if (inside(pos, int(line))) {
                if (open) {
                    // Length counts the inside positions after the first, so a run of five
                    // positions makes a bar of length 4.
                    ++length;
                } else {
                    open = true;
                    start = pos;
                    length = 0;
                }
                continue;
            }
            if (!open)
                continue;
            out.push_back(make(start, length, int(line)));
            open = false;
            // With FirstOnly the rest of this line is skipped after its first bar.
            if (spans == StudLayout::Spans::FirstOnly)
                break;
        }
        // A run still open at the end of the line is closed there.
        if (open)
            out.push_back(make(start, length, int(line)));
    }
}
} // namespace

namespace StudLayout
{

std::vector<RectF> Lay(const platform::Path &outline, const RectF &bounds, Pattern pattern, Sizes sizes, Spans spans,
                       Bitmap bitmap)
{
    std::vector<RectF> studs;
    const int H = sizes.height;
    const int W = sizes.width;
    // 64-bit sums keep a large size plus spacing from overflowing: a height of 4 with spacing 2
    // steps 6 rows down.
    const qint64 stepDown = qint64(H) + sizes.spacing;
    const qint64 stepAcross = qint64(W) + sizes.spacing;
    const bool across = pattern == Pattern::BarsAcross || pattern == Pattern::StudsInRows;
    // Only the step that moves the scan is checked; below 1 the loop would never advance.
    if ((across ? stepDown : stepAcross) < 1)
        return studs;
    const OutlineBitmap map(outline, bounds, bitmap);
    if (!map.valid())
        return studs;
    const int x0 = map.x0();
    const int y0 = map.y0();
    const int right = map.right();
    const int bottom = map.bottom();
    // Rows and columns whose far edge would pass the bounds are not scanned.
    const qint64 lastRow = qint64(bottom) - H;
    const qint64 lastColumn = qint64(right) - W;
    // Example: bounds at Y 10 with height 40 give y0 11 and bottom 50; with a stud height of 4,
    // rowEnd is 46, so rows start at 11, 17, 23, 29, 35 and 41.
    const int rowEnd = int(std::clamp<qint64>(lastRow, INT32_MIN, INT32_MAX));
    const int columnEnd = int(std::clamp<qint64>(lastColumn, INT32_MIN, INT32_MAX));

    switch (pattern) {
    case Pattern::BarsAcross:
        // A bar position needs both its top row and its bottom row inside the outline.
        scanBars(
            y0, rowEnd, int(stepDown), x0, right, spans,
            [&](int px, int yr) { return map.inside(px, yr) && map.inside(px, yr + H); },
            [&](int start, int length, int yr) { return rect(start, yr, length, H); }, studs);
        break;
    case Pattern::BarsDown:
        scanBars(
            x0, columnEnd, int(stepAcross), y0, bottom, spans,
            [&](int py, int xc) { return map.inside(xc, py) && map.inside(xc + W, py); },
            [&](int start, int length, int xc) { return rect(xc, start, W, length); }, studs);
        break;
    case Pattern::StudsInRows:
        for (qint64 yr = y0; yr < rowEnd; yr += stepDown) {
            for (int px = x0; px < right; ++px) {
                // Each row gives at most one stud, at the first position whose top and bottom are
                // both inside.
                if (map.inside(px, int(yr)) && map.inside(px, int(yr) + H)) {
                    studs.push_back(rect(px, int(yr), W, H));
                    break;
                }
            }
        }
        break;
    case Pattern::StudsInColumns:
        for (qint64 xc = x0; xc < columnEnd; xc += stepAcross) {
            for (int py = y0; py < bottom; ++py) {
                if (map.inside(int(xc), py) && map.inside(int(xc) + W, py)) {
                    studs.push_back(rect(int(xc), py, W, H));
                    break;
                }
            }
        }
        break;
    }
    return studs;
}

std::vector<RectF> InBox(const RectF &box, int design, Sizes sizes)
{
    std::vector<RectF> studs;
    const float H = float(sizes.height);
    const float W = float(sizes.width);
    // Designs 0 and 2 step down the box and 1 and 3 step across it; 0 and 1 lay full-width or
    // full-height bars, 2 and 3 lay single W by H studs along the left or top edge.
    const bool across = design == 0 || design == 2;
    const float step = (across ? H : W) + float(sizes.spacing);
    // The negated test also refuses a NaN step.
    if (design < 0 || design > 3 || !(step >= 1.0f))
        return studs;
    // Example: a box 20 tall with height 4 and spacing 2 gives a limit of 16 and offsets 0, 6 and
    // 12, so three bars.
    const float limit = across ? box.Height - H : box.Width - W;
    // A box is dragged by hand; this only guards against a box of absurd size.
    constexpr int MaxStuds = 1 << 20;
    for (float o = 0.0f; o < limit && int(studs.size()) < MaxStuds; o += step) {
        switch (design) {
        case 0:
            studs.emplace_back(box.X, box.Y + o, box.Width, H);
            break;
        case 1:
            studs.emplace_back(box.X + o, box.Y, W, box.Height);
            break;
        case 2:
            studs.emplace_back(box.X, box.Y + o, W, H);
            break;
        default:
            studs.emplace_back(box.X + o, box.Y, W, H);
            break;
        }
    }
    return studs;
}

} // namespace StudLayout

/*
 * Draws a library's objects into grids of cells: the manager's small thumbnail grid or a titled
 * contact sheet, which can also be saved as a PNG file. Both grids place object i at column i mod
 * the column count and row i divided by it. Each cell goes to DrawCell, which paints the white
 * square, fits a copy of the object inside it through LibraryPlacement and writes the name below.
 * The surface comes from RenderPicture, so a grid too large to hold gives a null image, and
 * WriteContactSheet turns that into a failure before the disk is touched.
 */
#include "interchange/LibrarySheet.h"

#include "document/LibraryPlacement.h"
#include "interchange/PictureExport.h"
#include "objects/DrawMode.h"
#include "objects/Group.h"
#include "platform/Graphics.h"
#include "platform/WholeFile.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>

using platform::RectF;

namespace LibrarySheet
{
namespace
{
// One cell: the white square with its frame, the object fitted inside with `margin` around it,
// and the name centred on one line in `label`.
void DrawCell(platform::Graphics &g, const CGroup &object, const RectF &square, float margin, const RectF &label,
              float fontSize, platform::ARGB frame)
{
    // The square is painted opaque first, so the object always lies on white even where the
    // thumbnail image around the cells stays transparent.
    g.FillRectangle(platform::Brush(0xFFFFFFFF), square);
    // A frame colour of 0 means no frame: Thumbnails passes 0, ContactSheet a grey.
    if (frame)
        g.DrawRectangle(platform::Pen(frame, 1.0f), square);
    // For a thumbnail the 56-pixel square with a margin of 3 leaves a 50 by 50 box starting 3
    // pixels in from the square's corner.
    const RectF inner(square.X + margin, square.Y + margin, square.Width - 2 * margin, square.Height - 2 * margin);
    const RectF box = LibraryPlacement::FitCentred(object.GetBounds(), inner);
    // The library's own object is never moved or resized: a copy is placed in the fitted box,
    // drawn, and freed when this function returns.
    std::unique_ptr<CDrawObject> copy = LibraryPlacement::CopyInto(object, box, false);
    copy->Draw(&g, DrawMode::Full);
    platform::StringFormat format;
    format.SetAlignment(platform::StringAlignmentCenter);
    format.SetFormatFlags(platform::StringFormatFlagsNoWrap);
    format.SetTrimming(platform::StringTrimmingEllipsisCharacter);
    // A name wider than its cell is cut short with an ellipsis rather than at both edges.
    const platform::Font font(QStringLiteral("Arial"), fontSize);
    QString name = object.GetName();
    // Widths are measured with the same font and format that DrawString uses, so the fit test
    // matches what is drawn.
    const auto width = [&](const QString &text) {
        return g.MeasureString(text, font, platform::PointF(0, 0), &format).Width;
    };
    if (width(name) > label.Width) {
        // Characters are dropped one at a time until the name plus the ellipsis fits. At least one
        // character is kept, so a very narrow label can still be wider than the cell. Trailing
        // spaces are trimmed before the ellipsis is added.
        while (name.size() > 1 && width(name + QChar(0x2026)) > label.Width)
            name.chop(1);
        name = name.trimmed() + QChar(0x2026);
    }
    g.DrawString(name, font, label, &format, platform::Brush(0xFF000000));
}
} // namespace

QImage Thumbnails(const std::vector<const CGroup *> &objects, qreal pixelRatio)
{
    // There is always at least one row, so an empty list gives one row of transparent cells rather
    // than a null image. Ten objects give (10 + 8) / 9 = 2 rows. At a ratio of 1.5 that is ceil(9
    // × 61 × 1.5) = 824 by ceil(2 × 79 × 1.5) = 237 device pixels.
    const int rows = std::max<int>(1, int((objects.size() + Columns - 1) / Columns));
    const int width = int(std::ceil(Columns * CellWidth * pixelRatio));
    const int height = int(std::ceil(rows * CellHeight * pixelRatio));
    QImage image = RenderPicture(width, height, [&](platform::Graphics &g) {
        // RenderPicture hands over an uncleared surface, so it is cleared to full transparency
        // here.
        g.Clear(0x00000000);
        g.SetSmoothingMode(platform::SmoothingModeAntiAlias);
        // The scale lets every cell position below stay in logical pixels.
        g.ScaleTransform(float(pixelRatio), float(pixelRatio));
        // (56 − 50) / 2 leaves a margin of 3 logical pixels on each side.
        const float margin = (Square - ObjectSize) / 2.0f;
        for (size_t i = 0; i < objects.size(); ++i) {
            const float x = float(int(i % Columns) * CellWidth);
            const float y = float(int(i / Columns) * CellHeight);
            // The label reaches 2 pixels beyond the square on each side and starts 2 below it,
            // leaving 79 − 56 − 2 = 21 pixels of height.
            DrawCell(g, *objects[i], RectF(x, y, Square, Square), margin,
                     RectF(x - 2, y + Square + 2, Square + 4, CellHeight - Square - 2), 10.0f, 0);
        }
    });
    // The image carries the ratio, so Qt shows it at its logical size.
    image.setDevicePixelRatio(pixelRatio);
    return image;
}

QImage ContactSheet(const std::vector<const CGroup *> &objects, const QString &title)
{
    constexpr int columns = 4;
    constexpr float cell = 220, square = 196, labelHeight = 30, top = 64, side = 24;
    // Each row takes 196 + 30 + 16 = 242 pixels. Five objects make 2 rows: 928 pixels wide (2 × 24
    // + 4 × 220) and 64 + 484 + 24 = 572 high.
    const int rows = std::max<int>(1, int((objects.size() + columns - 1) / columns));
    const int width = int(2 * side + columns * cell);
    const int height = int(top + rows * (square + labelHeight + 16) + side);
    return RenderPicture(width, height, [&](platform::Graphics &g) {
        g.Clear(0xFFF4F4F2);
        g.SetSmoothingMode(platform::SmoothingModeAntiAlias);
        platform::StringFormat format;
        // The title fills a band from y 18 to 52, inside the side margins, above the first row at
        // y 64.
        g.DrawString(title, platform::Font(QStringLiteral("Arial"), 24.0f, platform::FontStyleBold),
                     RectF(side, 18, float(width) - 2 * side, 34), &format, platform::Brush(0xFF202020));
        for (size_t i = 0; i < objects.size(); ++i) {
            // The square sits (220 − 196) / 2 = 12 pixels in from its cell's left edge.
            const float x = side + float(int(i % columns)) * cell + (cell - square) / 2;
            const float y = top + float(int(i / columns)) * (square + labelHeight + 16);
            // Here the margin is 18, and the label reaches 8 pixels beyond the square on each
            // side, starting 6 below it.
            DrawCell(g, *objects[i], RectF(x, y, square, square), 18, RectF(x - 8, y + square + 6, square + 16, labelHeight),
                     14.0f, 0xFFB8B8B8);
        }
    });
}

bool WriteContactSheet(const std::vector<const CGroup *> &objects, const QString &title, const QString &path,
                       QString *reason)
{
    const QImage sheet = ContactSheet(objects, title);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The PNG is built fully in memory. A null sheet, from a grid too large for RenderPicture, or
    // a failed encode returns false before the file is opened.
    if (sheet.isNull() || !buffer.open(QIODevice::WriteOnly) || !sheet.save(&buffer, "PNG")) {
        if (reason)
            *reason = QStringLiteral("The contact sheet could not be drawn.");
        return false;
    }
    return platform::WriteWholeFile(path, bytes, reason);
}
} // namespace LibrarySheet

/*
 * Draws each line-palette picture into a 24-pixel-square SVG document with the program's own pens
 * and brushes, and returns the document's bytes. Every function hands a painting lambda to Draw,
 * which sets up anti-aliased graphics on a fresh document.
 */
#include "ui/palettes/LineIcons.h"

#include "objects/CapTable.h"
#include "platform/Brush.h"
#include "platform/Graphics.h"
#include "platform/Pen.h"
#include "platform/SvgDocument.h"

#include <functional>

namespace LineIcons
{
namespace
{
constexpr int Side = 24;
constexpr platform::ARGB Ink = 0xFF202020;

QByteArray Draw(const std::function<void(platform::Graphics &)> &paint)
{
    platform::SvgDocument svg(Side, Side);
    {
        platform::Graphics g(svg.Device());
        g.SetSmoothingMode(platform::SmoothingModeAntiAlias);
        paint(g);
    }
    return svg.Bytes();
}
} // namespace

QByteArray Caps(int startKind, int endKind, bool dimension)
{
    return Draw([&](platform::Graphics &g) {
        platform::Pen pen(Ink, 1.5f);
        ApplyCapKinds(pen, startKind, endKind);
        // With the dimension the line drops from the middle to y 16, leaving room above it for the
        // two blocks that run from y 5 to 11.
        const float y = dimension ? 16.0f : 12.0f;
        g.DrawLine(pen, 5.0f, y, 19.0f, y);
        if (dimension) {
            // Two digits of a length over the line.
            const platform::Brush ink(Ink);
            g.FillRectangle(ink, 8.0f, 5.0f, 3.0f, 6.0f);
            g.FillRectangle(ink, 13.0f, 5.0f, 3.0f, 6.0f);
        }
    });
}

QByteArray Width(float width)
{
    return Draw([&](platform::Graphics &g) {
        // A width of zero or less draws a dotted line one unit wide instead of a line with no
        // width.
        platform::Pen pen(Ink, width > 0 ? width : 1.0f);
        if (width <= 0)
            pen.SetDashStyle(platform::DashStyleDot);
        g.DrawLine(pen, 3.0f, 12.0f, 21.0f, 12.0f);
    });
}

QByteArray Dash(platform::DashStyle style)
{
    return Draw([&](platform::Graphics &g) {
        platform::Pen pen(Ink, 1.5f);
        pen.SetDashStyle(style);
        g.DrawLine(pen, 2.0f, 12.0f, 22.0f, 12.0f);
    });
}

QByteArray FreeWidth()
{
    return Draw([](platform::Graphics &g) {
        const platform::Pen thin(Ink, 1.0f);
        const platform::Pen thick(Ink, 3.0f);
        // The thin and the thick line stand above the two spin arrows along the bottom edge.
        g.DrawLine(thin, 3.0f, 7.0f, 21.0f, 7.0f);
        g.DrawLine(thick, 3.0f, 13.0f, 21.0f, 13.0f);
        // The arrows of the dialog's spin.
        const platform::Brush ink(Ink);
        const platform::PointF up[] = {{15.0f, 21.0f}, {18.0f, 17.0f}, {21.0f, 21.0f}};
        g.FillPolygon(ink, up, 3);
        const platform::PointF down[] = {{3.0f, 17.0f}, {9.0f, 17.0f}, {6.0f, 21.0f}};
        g.FillPolygon(ink, down, 3);
    });
}
} // namespace LineIcons

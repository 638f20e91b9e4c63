/*
 * Draws the view's three ruler pictures. canvas gives each an image filled with the ruler colour
 * at the screen's pixel density. drawTicks walks the major and minor tick positions along one axis
 * and hands each to a line and a label callback. Build supplies those callbacks, drawing straight
 * across for the top strip and turned for the side strip. The unit and scale settings are read
 * once per build, through MajorStep and MinorDivisions.
 */
#include "view/RulerImages.h"

#include "measure/UnitUtils.h"
#include "platform/Brush.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Pen.h"

#include <cmath>

using platform::Brush;
using platform::Font;
using platform::Graphics;
using platform::Pen;
using platform::PointF;

namespace
{
constexpr platform::ARGB RulerColor = 0xFFFFFFC0;
constexpr platform::ARGB Black = 0xFF000000;
constexpr float TickPenWidth = 0.001f;
constexpr float LabelPoints = 6.45f;
constexpr int LabelMode = LengthModeLabel;

// An empty size gives a null image, which makes Build skip that picture.
QImage canvas(int width, int height, qreal pixelRatio)
{
    if (width <= 0 || height <= 0)
        return QImage();
    // The buffer is rounded up to whole device pixels: 101 window pixels at ratio 1.5 need 151.5,
    // so 152.
    QImage image(int(std::ceil(width * pixelRatio)), int(std::ceil(height * pixelRatio)),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(pixelRatio);
    image.fill(QColor::fromRgba(RulerColor));
    return image;
}

// One ruler drawn along its length axis: `along` is the distance from the sheet's edge, the
// callbacks turn it into the strip's own coordinates.
struct Ticks {
    float extent; // sheet length in drawing units
    float zoom;
    float step;    // major step in units
    int divisions; // minor ticks per major step
};

template <class Line, class Label> void drawTicks(const Ticks &t, Line line, Label label)
{
    const float w = float(RulerImages::RulerWidth);
    // The count includes the tick at 0 and the last whole step that fits, so the loop runs to
    // majors inclusive.
    const int majors = int(std::floor(PixelsToUnits(t.extent) / t.step));
    for (int i = 0; i <= majors; ++i) {
        const float at = UnitsToPixels(float(i)) * t.zoom * t.step;
        line(at, w / 2, w - 1);
        // A label shows the distance in the current scale, so a major tick i reads i × scale ×
        // step.
        label(at, float(i) * float(ScaleSetting) * t.step);
    }
    // Minor ticks also land on the major positions. They run from 0.75 of the width to the edge, a
    // part the longer major line already covers.
    const int minors = int(std::floor(PixelsToUnits(t.extent) / t.step * float(t.divisions)));
    for (int j = 0; j < minors; ++j) {
        const float at = UnitsToPixels(float(j)) * t.zoom * t.step / float(t.divisions);
        line(at, 0.75f * w, w - 1);
    }
}
} // namespace

float RulerImages::MajorStep(int unit, int scale)
{
    // This test comes before the unit switch, so these inch scales get 0.75 whatever the unit.
    if (IsInchBased(unit) && (scale == 8 || scale == 16 || scale == 32))
        return 0.75f;
    switch (unit) {
    case UnitPixel:
        return 100.0f;
    case UnitMillimeter:
        return 10.0f;
    case UnitMeter:
        return 0.01f;
    default:
        return 1.0f;
    }
}

int RulerImages::MinorDivisions(int unit, int scale)
{
    if (!IsInchBased(unit))
        return 10;
    // Each later test overrides the earlier ones, so the last one that matches wins. Scale 48
    // gives m = 4, then 8, then 12. Scale 60 gives 10, scale 8 ends at 12, scale 4 at 8 and scale
    // 2 at 24.
    const int n = scale;
    const int m = n / 12;
    int l = m;
    if (m < 6)
        l = 2 * m;
    if (m < 5)
        l = 3 * m;
    if (m < 3)
        l = 6 * m;
    if (m < 2)
        l = 12 * m;
    if (n < 12)
        l = n;
    if (n == 8)
        l = 12;
    if (n < 6)
        l = 2 * n;
    if (n < 3)
        l = 12 * n;
    return l;
}

RulerImages RulerImages::Build(int width, int height, float zoom, qreal pixelRatio)
{
    RulerImages images;
    const int w = RulerWidth;
    const Pen pen(Black, TickPenWidth);
    const Brush ink(Black);
    const Font font(QStringLiteral("Arial"), LabelPoints, platform::FontStyleRegular, platform::UnitPoint);
    // Metre labels keep two decimals, since a major step there is 0.01.
    const int precision = UnitSetting == UnitMeter ? 2 : 0;
    const float step = MajorStep(UnitSetting, ScaleSetting);
    // A scale of 0 yields 0 divisions; the clamp keeps drawTicks from dividing by zero.
    const int divisions = std::max(1, MinorDivisions(UnitSetting, ScaleSetting));
    const auto text = [&](float value) { return FormatLengthValue(value, precision, true, LabelMode); };

    // The strip spans only the sheet at this zoom, floored to whole pixels.
    const int across = int(std::floor(float(width) * zoom));
    images.horizontal = canvas(across, w, pixelRatio);
    if (!images.horizontal.isNull()) {
        Graphics g(&images.horizontal);
        drawTicks(
            Ticks{float(width), zoom, step, divisions},
            [&](float x, float from, float to) { g.DrawLine(pen, x, from, x, to); },
            [&](float x, float value) { g.DrawString(text(value), font, PointF(x + 0.1f, 0.1f), nullptr, ink); });
        g.DrawLine(pen, 0, float(w - 1), float(width) * zoom, float(w - 1));
    }

    // The same construction turned: distances grow downwards, the ticks and the base line lie on
    // the side next to the sheet, and the labels read from bottom to top.
    const int down = int(std::floor(float(height) * zoom));
    images.vertical = canvas(w, down, pixelRatio);
    if (!images.vertical.isNull()) {
        Graphics g(&images.vertical);
        drawTicks(
            Ticks{float(height), zoom, step, divisions},
            [&](float y, float from, float to) { g.DrawLine(pen, from, y, to, y); },
            [&](float y, float value) {
                // Saving and restoring the state keeps each label's shift and rotation from
                // building up on the next tick.
                const platform::GraphicsState state = g.Save();
                g.TranslateTransform(0, y);
                g.RotateTransform(-90);
                g.DrawString(text(value), font, PointF(0.1f, 0.1f), nullptr, ink);
                g.Restore(state);
            });
        g.DrawLine(pen, float(w - 1), 0, float(w - 1), float(height) * zoom);
    }

    images.corner = canvas(w, w, pixelRatio);
    if (!images.corner.isNull()) {
        Graphics g(&images.corner);
        // Only two names exist here, chosen by whether the unit is inch-based.
        const QString unit = UnitName(IsInchBased(UnitSetting) ? 1 : 0);
        g.DrawString(unit, font, PointF(0.5f, 1.5f), nullptr, ink);
    }
    return images;
}

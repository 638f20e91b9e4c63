#include "styling/TextureTransform.h"

#include <cmath>

namespace styling
{
TextureTransform ReadTextureTransform(const platform::Matrix &m)
{
    const std::array<float, 6> e = m.Elements();
    TextureTransform t;
    t.scale = std::fabs(std::sqrt(e[0] * e[0] + e[2] * e[2]));
    double angle = std::atan2(double(e[1]), double(e[3])) * 57.2957763671875;
    if (angle < 0)
        angle += 360;
    // A half turn can come out a hair above 180 and a turn just short of a full one rounds to
    // 360: both are kept inside the range the rotation edit accepts.
    t.rotation = int(std::lround(angle)) % 360;
    return t;
}

void ApplyTextureTransform(platform::Brush &brush, const TextureTransform &t, platform::PointF origin)
{
    brush.ResetTransform();
    brush.ScaleTransform(t.scale, t.scale);
    brush.RotateTransform(float(t.rotation));
    brush.TranslateTransform(origin.X, origin.Y);
}
} // namespace styling

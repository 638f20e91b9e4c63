#pragma once

#include <QImage>

// The three pictures of the view's rulers: the strip above the sheet, the strip left of it and
// the corner square with the unit name. They depend on the sheet size, the zoom, the unit system
// and the scale, and are rebuilt only when one of those changes.
struct RulerImages {
    static constexpr int RulerWidth = 18;

    QImage horizontal;
    QImage vertical;
    QImage corner;

    bool isNull() const { return corner.isNull(); }

    // Builds all three for a sheet of width by height drawing units at `zoom`, in the current unit
    // system and scale; `pixelRatio` device pixels per window pixel.
    static RulerImages Build(int width, int height, float zoom, qreal pixelRatio);

    // Distance between labelled ticks, in units of the current unit system.
    static float MajorStep(int unit, int scale);
    // Minor subdivisions of one major step.
    static int MinorDivisions(int unit, int scale);
};

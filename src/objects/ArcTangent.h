#pragma once

#include "objects/Arc.h"

// The arc closed by its chord; it may be filled. Its pen always has flat caps, as the chord
// meets the arc at both ends.
class CArcTangent : public CArc
{
public:
    CArcTangent() : CArcTangent(nullptr, nullptr) {}
    CArcTangent(const Pen *pen, const Brush *brush);

    int GetType() const override { return 16; }
    std::unique_ptr<CDrawObject> Clone() const override;

protected:
    QString PropertiesTypeText() const override;
    bool OffersTexture() const override { return false; }
    void AddFigure(const RectF &box, float startAngle, float sweep) override;
    void DrawQuarter(Graphics &g, const RectF &box, float startAngle) override;
};

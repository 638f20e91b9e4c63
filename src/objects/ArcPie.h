#pragma once

#include "objects/Arc.h"

// The pie slice of the arc: the arc joined to the centre of its ellipse; it may be filled.
class CArcPie : public CArc
{
public:
    CArcPie() : CArcPie(nullptr, nullptr) {}
    CArcPie(const Pen *pen, const Brush *brush) : CArc(pen, brush, ObjectFlags::NoFont) {}

    int GetType() const override { return 17; }
    std::unique_ptr<CDrawObject> Clone() const override;

protected:
    QString PropertiesTypeText() const override;
    void AddFigure(const RectF &box, float startAngle, float sweep) override;
    void DrawQuarter(Graphics &g, const RectF &box, float startAngle) override;
};

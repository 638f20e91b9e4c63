#pragma once

#include "objects/Rectangle.h"

// A smooth closed curve through the clicked points (a cardinal spline of the default tension).
class CClosedCurve : public CRectangle
{
public:
    CClosedCurve();
    CClosedCurve(const Pen *pen, const Brush *brush);

    int GetType() const override { return 14; }
    std::unique_ptr<CDrawObject> Clone() const override;
    QString GetTypeName() const override;
    void TrackPoint(PointF point) override;
    bool FinishCreate(bool interactive) override;
    void Draw(Graphics *g, int mode) override;

private:
    void BuildCurve();
};

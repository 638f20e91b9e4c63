#pragma once

#include "objects/Rectangle.h"

// The rounded rectangle. Its corners are quarter ellipses sized from the box (0.15 of its width
// and height), so they stretch with the box rather than keeping a fixed radius.
class CRndRectangle : public CRectangle
{
public:
    CRndRectangle() = default;
    CRndRectangle(const Pen *pen, const Brush *brush) : CRectangle(pen, brush) {}

    int GetType() const override { return 11; }
    std::unique_ptr<CDrawObject> Clone() const override;
    QString GetTypeName() const override;
    void TrackPoint(PointF point) override;
    bool FinishCreate(bool interactive) override;
    void Draw(Graphics *g, int mode) override;

private:
    void BuildRoundedPath();
};

#pragma once

#include "objects/Rectangle.h"

// The polygon clicked vertex by vertex; the finishing click closes it through the rubber-band
// point.
class CPolygon : public CRectangle
{
public:
    CPolygon();
    CPolygon(const Pen *pen, const Brush *brush);

    int GetType() const override { return 12; }
    std::unique_ptr<CDrawObject> Clone() const override;
    QString GetTypeName() const override;
    void TrackPoint(PointF point) override;
    bool FinishCreate(bool interactive) override;
    void Draw(Graphics *g, int mode) override;
};

#pragma once

#include "objects/Blinds.h"

// Studs in a clicked polygon. Its sizes are whole drawing pixels as stored, every inside run of a
// row or column gets its bar, and after a layout its bounds (and so its handles) frame the studs.
class CPolygonBlinds : public CBlinds
{
public:
    CPolygonBlinds();
    CPolygonBlinds(const Pen *pen, const Brush *brush);

    int GetType() const override { return 21; }
    std::unique_ptr<CDrawObject> Clone() const override;
    void TrackPoint(PointF point) override;
    bool FinishCreate(bool interactive) override;
    void Draw(Graphics *g, int mode) override;

protected:
    StudLayout::Sizes PixelSizes() const override;
    StudLayout::Spans LayoutSpans() const override { return StudLayout::Spans::Every; }
    StudLayout::Bitmap LayoutBitmap() const override { return StudLayout::Bitmap::Rgb565; }
    StudLayout::Pattern LayoutPattern() const override;
    void AfterLayout() override;
};

#pragma once

#include "objects/Rectangle.h"

// An open stroke that keeps every point the pointer passed through while it was pressed.
class CFreehand : public CRectangle
{
public:
    CFreehand();
    CFreehand(const Pen *pen, const Brush *brush);

    int GetType() const override { return 8; }
    std::unique_ptr<CDrawObject> Clone() const override;
    QString GetTypeName() const override;
    void TrackPoint(PointF point) override;
    bool FinishCreate(bool interactive) override;
    void Draw(Graphics *g, int mode) override;
};

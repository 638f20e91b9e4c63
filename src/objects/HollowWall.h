#pragma once

#include "objects/AbstractWall.h"
#include "objects/FillDescriptor.h"

// The hollow wall: a band of a set thickness, filled and outlined. Its inside (the band less the
// pen's width on each side) is painted again over the outlines of joining walls, so that walls of
// the same colour and fill that meet read as one.
class CHollowWall : public CAbstractWall
{
public:
    CHollowWall();
    CHollowWall(const Pen *pen, const Brush *brush, const Font *font, int wallEnd, bool belowRight);

    int GetType() const override { return 27; }
    QString GetTypeName() const override;
    std::unique_ptr<CDrawObject> Clone() const override;
    void ShowProperties() override;
    void Draw(Graphics *g, int mode) override;
    bool HitTest(PointF point, int mode) override;
    // The insides of joining walls are painted too, and handles of selected ones again.
    RectF PaintedExtent() const override;
    // Width and colour are taken; the wall ends stay.
    void SetPen(const Pen *pen) override;
    void SetPenColor(const Pen *fallback, ARGB color) override;
    // The wall takes the current palette fill's identity along with the brush.
    void SetBrush(const Brush *brush) override;

    float Thickness() const { return m_thickness; }
    // The drawing scale command keeps real-world thickness through this.
    void SetThickness(float thickness);
    const FillDescriptor &GetFillDescriptor() const { return m_fillDescriptor; }
    const Path &InnerPath() const { return m_innerPath; }
    // Bounds of the inside; empty when the wall has none.
    const RectF &InnerBounds() const { return m_innerBounds; }
    bool HasInside() const { return m_innerPath.GetPointCount() > 0; }
    // Whether `other` may join this wall: another hollow wall with an inside, the same pen colour
    // and an equal fill descriptor. The insides still have to meet.
    bool JoinsStyleOf(const CHollowWall &other) const;

protected:
    void RebuildShape() override;
    void InflateTrackedBounds() override;
    bool SaveMore(CFile &file) const override;
    bool LoadMore(CFile &file) override;

private:
    void DrawPlaced(Graphics &g);

    float m_thickness = 4.5f;
    Path m_innerPath;
    RectF m_innerBounds;
    FillDescriptor m_fillDescriptor;
};

#pragma once

#include "objects/Rectangle.h"
#include "objects/StudLayout.h"

// Studs in a dragged box: rows or columns of bars, or a line of single studs, laid out inside the
// object's outline. The outline is the object's path (bounds, handles, hit tests, transforms and
// storage) and is never painted; the stud path is what is painted. After every change of the
// outline the studs are laid out again, so they stay axis-aligned and clipped to the shape.
//
// Sizes are stored in units of the drawing scale: at scale 1:N a stored size s is s / N drawing
// pixels, truncated.
class CBlinds : public CRectangle
{
public:
    CBlinds();
    CBlinds(const Pen *pen, const Brush *brush);

    int GetType() const override { return 20; }
    QString GetTypeName() const override;
    std::unique_ptr<CDrawObject> Clone() const override;
    // The first point takes the stud settings of the moment.
    void AddPoint(PointF point) override;
    bool FinishCreate(bool interactive) override;
    // Studs are painted as bars of the fill, never as a textured area.
    bool OffersTexture() const override { return false; }
    void Draw(Graphics *g, int mode) override;
    // The studs, outlined by the pen, may reach past the outline by a pixel where the outline's
    // bounds are fractional.
    RectF PaintedExtent() const override;
    void Rotate(float degrees, const RectF *about) override;
    void MoveHandle(PointF delta, const RectF *box, bool flag) override;
    void Flip(int sx, int sy, const RectF *about) override;
    bool Save(CFile *file) const override;
    bool Load(CFile *file) override;

    // Lays the studs out again inside the outline; the drawing scale command calls it when the
    // scale changes, since the sizes in pixels follow the scale.
    void LayoutStuds();

    const Path &StudPath() const { return m_studPath; }
    int Design() const { return m_design; }
    int StudWidth() const { return m_studWidth; }
    int StudHeight() const { return m_studHeight; }
    int Spacing() const { return m_spacing; }
    void SetStudValues(int design, int width, int height, int spacing);

protected:
    // The sizes in drawing pixels.
    virtual StudLayout::Sizes PixelSizes() const;
    // How the layout samples the outline and which runs get studs.
    virtual StudLayout::Spans LayoutSpans() const { return StudLayout::Spans::FirstOnly; }
    virtual StudLayout::Bitmap LayoutBitmap() const { return StudLayout::Bitmap::Argb32; }
    virtual StudLayout::Pattern LayoutPattern() const;
    // After a layout: the box kind keeps its outline's bounds.
    virtual void AfterLayout() {}
    void CloneStudsInto(CBlinds &copy) const;
    void DrawStuds(Graphics &g);

    Path m_studPath;
    qint32 m_design = 0;
    qint32 m_studWidth = 600;
    qint32 m_studHeight = 600;
    qint32 m_spacing = 600;
};

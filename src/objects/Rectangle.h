#pragma once

#include "objects/DrawObject.h"

// The plain box: the base behaviour of a drawing object with a path record. The other closed and
// path-built kinds take its record, its copy and its properties form, and differ only in the path
// they build and in what they show while being created.
class CRectangle : public CDrawObject
{
public:
    CRectangle() = default;
    CRectangle(const Pen *pen, const Brush *brush) : CDrawObject(pen, brush) {}

    int GetType() const override { return 9; }
    std::unique_ptr<CDrawObject> Clone() const override;
    void ShowProperties() override;
    QString GetTypeName() const override;
    bool Save(CFile *file) const override;
    bool Load(CFile *file) override;

protected:
    // The text the properties dialog shows as the object's type; the display name for most kinds.
    virtual QString PropertiesTypeText() const { return GetTypeName(); }
    // Whether the properties dialog offers the "Texture" button; kinds without fill never do.
    virtual bool OffersTexture() const { return !HasFlag(ObjectFlags::NoFill); }
    // What every copy of these kinds takes over; `extras` replaces the cap kinds for the kinds
    // that copy something else.
    void CloneShapeInto(CDrawObject &copy, unsigned extras = CloneCaps) const;
    // The pen width that widens a creation preview's repaint area; 0 without a pen.
    float PenWidth() const { return m_pen ? m_pen->GetWidth() : 0.0f; }
    // The defining points a multi-point kind finishes with: the clicked points and the
    // rubber-band point after them.
    std::vector<PointF> CreationPoints() const;
    // Once the finished path is built the defining points and the size read-outs are no longer
    // needed; the bounds follow the path.
    void DropCreationPoints();
    // The same, then the shape is refused with a beep when its path has no area.
    bool CompleteFromPath();
    // The creation preview of kinds that rebuild their final path at every move: that path
    // filled and outlined, with the size read-outs.
    void DrawLivePath(Graphics &g) const;
};

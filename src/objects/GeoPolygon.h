#pragma once

#include "objects/Rectangle.h"

// The regular polygon, dragged as a box. The number of sides is asked for when the drag ends
// and is remembered for the next one.
class CGeoPolygon : public CRectangle
{
public:
    static constexpr int InitialSides = 6;
    static constexpr int MinimumSides = 3;
    static constexpr int MaximumSides = 360;

    CGeoPolygon();
    CGeoPolygon(const Pen *pen, const Brush *brush);

    int GetType() const override { return 13; }
    std::unique_ptr<CDrawObject> Clone() const override;
    QString GetTypeName() const override;
    void TrackPoint(PointF point) override;
    // Asks for the sides when `interactive`; otherwise uses the remembered number.
    bool FinishCreate(bool interactive) override;
    void Draw(Graphics *g, int mode) override;

    // The sides the next regular polygon gets, shared by every polygon of the session.
    static int RememberedSides();
    static void SetRememberedSides(int sides);

    // The vertices, from the top centre counter-clockwise on the screen, of the regular polygon
    // of `sides` sides inscribed in a box of that size centred on the origin.
    static std::vector<PointF> Vertices(int sides, float width, float height);

private:
    void BuildPolygon(const RectF &box, int sides);
};

#pragma once

#include "objects/Rectangle.h"

// The open elliptical arc. The drag runs from the arc's start towards its end and defines a
// quarter of an ellipse through both points; the finished arc continues that quarter clockwise
// for the sweep the user chooses. The pie and the chord-closed arc differ only in the figure
// they make of the same arc.
class CArc : public CRectangle
{
public:
    static constexpr float DefaultSweep = 90.0f;

    CArc();
    CArc(const Pen *pen, const Brush *brush);

    int GetType() const override { return 15; }
    std::unique_ptr<CDrawObject> Clone() const override;
    QString GetTypeName() const override;
    void TrackPoint(PointF point) override;
    // Asks for the sweep when `interactive`; the importers' arcs keep the quarter.
    bool FinishCreate(bool interactive) override;
    // The importers' arcs of any sweep: the arc of the ellipse inscribed in `box` from
    // `startAngle` (degrees, clockwise on screen) for `sweep` degrees, finished without asking.
    bool FinishWithSweep(const RectF &box, float startAngle, float sweep);
    void Draw(Graphics *g, int mode) override;

    // The box of the ellipse centred at (from.x, to.y) through both points, and the start angle
    // at which the quarter from the drag begins; false when the drag is horizontal or vertical.
    static bool QuarterBox(PointF from, PointF to, RectF &box, float &startAngle);

protected:
    CArc(const Pen *pen, const Brush *brush, quint32 kindFlags);
    // The figure of the finished object, added to the empty path.
    virtual void AddFigure(const RectF &box, float startAngle, float sweep);
    // The creation preview of the quarter between the two dragged points.
    virtual void DrawQuarter(Graphics &g, const RectF &box, float startAngle);
};

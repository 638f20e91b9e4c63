#pragma once

#include "objects/DrawObject.h"

// What the straight-line kinds share. A line is its two end points; its path is the outline of
// the line widened by a pen, so that it has an area for hit tests, marquee selection and bounds,
// while drawing always uses the two points. The kinds differ in how they finish, which read-outs
// they show, whether they print their length on a label and whether they follow the arrow-head
// setting.
class CAbstractLine : public CDrawObject
{
public:
    bool FinishCreate(bool interactive) override;
    void TrackPoint(PointF point) override;
    void Draw(Graphics *g, int mode) override;
    bool HitTest(PointF point, int mode) override;
    // A line is reshaped by its two end handles only, never by the points of its widened outline.
    bool HitTestReshape(PointF point, bool select) override;
    bool HitTestHandle(PointF point) override;
    // Taking an end readies the drag read-out, which paints the text it holds.
    void SetHandle(int handle) override;
    PointF GetHandlePoint() override;
    void MoveHandle(PointF delta, const RectF *box, bool flag) override;
    void Rotate(float degrees, const RectF *about) override;
    void Flip(int sx, int sy, const RectF *about) override;
    // Start and end square.
    std::span<const RectF> GetHandleRects() override;
    void ShowProperties() override;
    bool Save(CFile *file) const override;
    bool Load(CFile *file) override;
    // Dimension lines also paint their length label, which can stick out of a short line.
    RectF PaintedExtent() const override;

    // Direction in degrees within 0..180 (screen y grows downwards); 0 for a line without length.
    float Direction() const;
    static float DirectionOf(PointF start, PointF end);
    float Length() const;
    // The angle read-out of plain lines: ", 45 deg".
    static QString DirectionReadout(float direction);

protected:
    CAbstractLine(const Pen *pen, const Brush *brush);

    // Dimension lines print their length on a white label at the middle of the line.
    virtual bool IsDimension() const { return false; }
    // Plain and dimension lines (not the angle-line kinds) swap solid and outlined arrow heads to
    // follow the arrow-head setting whenever they draw.
    virtual bool FollowsArrowHeadSetting() const { return false; }
    // The angle part of the read-out while drawing; dimension lines show none.
    virtual QString AngleReadout() const;
    // Whether the read-outs at the middle of the line carry the angle after the length.
    virtual bool ReadoutShowsAngle() const { return true; }
    // What finishing builds once the two points are set: the path widened a unit past the pen on
    // each side; kinds that draw a band of their own build the band.
    virtual void FinishShape();
    // Text colour of the label of a placed dimension line.
    virtual Brush PlacedLabelBrush() const;

    // The path becomes the line widened by the pen; bounds follow.
    void Rebuild(const Pen &widening);
    // `path` becomes the segment from a to b widened by the pen.
    static void WidenSegment(Path &path, PointF a, PointF b, const Pen &widening);
    // What every edit of the two points (handles, rotation, flipping) ends with. Lines take the
    // hit-tolerance outline; kinds that draw a band of their own rebuild that band.
    virtual void RebuildShape();
    // How far the bounds of a line being dragged out reach beyond the two points, so that the
    // repaint covers what the preview draws.
    virtual void InflateTrackedBounds();
    // The length and angle read-outs of a drag in progress, with the bounds grown over the label
    // at the pointer.
    void UpdateTrackReadouts(PointF point);
    // The read-out in the read-out font at the middle of the line.
    void DrawReadoutAtMiddle(Graphics &g) const;
    // For a selected line: the read-out of an end being dragged, then the handles.
    void DrawSelectionMarks(Graphics &g);
    // The segment from Start to End as a path, kept between paints.
    const Path &Segment() const;
    // A length label: `text` in a white box centred between a and b; with a cache, the glyph
    // outlines are kept there for the next paint.
    static void DrawLengthLabel(Graphics &g, const QString &text, const Font *font, PointF a, PointF b,
                                const Brush &textBrush, platform::TextCache *cache = nullptr);
    // Everything DrawLengthLabel paints for the same arguments: the white box and the text.
    static RectF LengthLabelExtent(const QString &text, const Font *font, PointF a, PointF b);
    // The hit-tolerance pen widened by the line's own pen width.
    Pen ToleranceWidenedPen() const;
    float PenWidth() const;
    void CloneLineInto(CAbstractLine &target) const;

private:
    // The length and angle read-outs of an end being dragged.
    void UpdateDragReadouts();
    void ApplyArrowHeadSetting();
    void DrawPreview(Graphics &g);
    void DrawGhost(Graphics &g);
    void DrawPlaced(Graphics &g, int mode);
    void DrawLabel(Graphics &g, const Brush &textBrush) const;
    void ScaleEnds(PointF delta, const RectF &box);
    void TransformEnds(const Matrix &matrix);

public:
    // The two ends, as drawn.
    PointF Start() const { return m_points[0]; }
    PointF End() const { return m_points[1]; }

protected:
    void EnsureTwoPoints();
};

#pragma once

#include "objects/AbstractLine.h"

// What solid and hollow walls share: the wall ends, which are the line caps of the wall's pen, and
// the wall's own dimension line, drawn parallel to the wall at a set distance on a chosen side with
// the wall's length on a label in the wall's font.
class CAbstractWall : public CAbstractLine
{
public:
    // The wall ends stay what the wall was made with.
    void SetLineCaps(int startKind, int endKind) override;
    void SetPenStyle(const Pen *pen) override;
    bool Save(CFile *file) const override;
    bool Load(CFile *file) override;
    // The wall's own dimension line and its label lie outside the band.
    RectF PaintedExtent() const override;

    bool ShowsDimension() const { return m_showDimension != 0; }
    // The wall tools toggle the dimension of the selected walls.
    void SetShowDimension(bool show)
    {
        NoteChange();
        m_showDimension = show ? 1 : 0;
    }
    bool DimensionBelowRight() const { return m_dimensionBelowRight != 0; }
    float DimensionDistance() const { return m_dimensionDistance; }
    // The GDI+ line cap of both ends (0 flat, 1 square, 2 round, 3 triangle).
    int WallEnd() const { return m_wallEnd; }
    // Moves the wall's ends and builds it again, as the door tool shortens a wall whose opening
    // reaches one end; false (with a beep) when the wall left has no area.
    bool SetEnds(PointF start, PointF end);
    // The two ends of the dimension line; false for a wall without length, which has no direction
    // to measure along.
    bool DimensionLine(PointF *from, PointF *to) const;

protected:
    // No attributes: the reader's form, whose record brings them.
    CAbstractWall();
    // The pen becomes solid with the wall end at both ends; the font is the label's.
    CAbstractWall(const Pen *pen, const Brush *brush, const Font *font, int wallEnd, bool belowRight);

    // Gives the pen the wall end at both ends with flat dash caps.
    void ApplyWallEnd();
    // The pen whose stroke along the axis is the wall's band: the wall's own pen at `width`, or for
    // a wall without one a black pen with the wall end at both ends.
    Pen WallStroke(float width) const;
    void DrawWallDimension(Graphics &g, bool ghost);
    void CloneWallInto(CAbstractWall &target) const;
    // Payload after the common wall fields.
    virtual bool SaveMore(CFile &file) const;
    virtual bool LoadMore(CFile &file);
    // A wall is finished as its band, not as a widened line.
    void FinishShape() override;
    // Whether finishing records the direction as the angle.
    virtual bool KeepsDirectionAsAngle() const { return false; }

    qint32 m_wallEnd = 0;
    // Stored as the bytes the record holds, so that a record reads and writes back unchanged.
    quint8 m_showDimension = 0;
    quint8 m_dimensionBelowRight = 0;
    float m_dimensionDistance = 20.0f;
};

#pragma once

#include "objects/AbstractWall.h"

// The solid wall: the line between its two points drawn with the wall's own pen, whose width is
// the wall's thickness and whose line caps are the wall ends. It has no fill.
class CWall : public CAbstractWall
{
public:
    CWall();
    // The wall end is a GDI+ line cap (0 flat, 1 square, 2 round, 3 triangle); new walls are
    // 3 pixels thick.
    CWall(const Pen *pen, const Brush *brush, const Font *font, int wallEnd, bool belowRight);

    int GetType() const override { return 18; }
    QString GetTypeName() const override;
    std::unique_ptr<CDrawObject> Clone() const override;
    void Draw(Graphics *g, int mode) override;
    // Only the thickness is taken: a wall keeps its colour and its ends.
    void SetPen(const Pen *pen) override;
    void SetPenColor(const Pen *fallback, ARGB color) override;

protected:
    void RebuildShape() override;
    void InflateTrackedBounds() override;
    bool KeepsDirectionAsAngle() const override { return true; }
};

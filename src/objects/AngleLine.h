#pragma once

#include "objects/AbstractLine.h"

// The line of the angle-line tool, whose direction the tool keeps to multiples of 45 degrees; its
// angle read-out names the direction exactly.
class CAngleLine : public CAbstractLine
{
public:
    explicit CAngleLine(const Pen *pen = nullptr, const Brush *brush = nullptr);

    int GetType() const override { return 5; }
    QString GetTypeName() const override;
    std::unique_ptr<CDrawObject> Clone() const override;

    // ", 225.00" and the like for the eight directions of the tool, before the degree word.
    static QString OctantReadout(PointF start, PointF end);

protected:
    QString AngleReadout() const override;
};

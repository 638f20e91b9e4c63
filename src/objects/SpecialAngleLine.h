#pragma once

#include "objects/SpecialLine.h"

// The dimension line of the angle-line tool. It draws its caps as stored and keeps its own text
// colour on the label once placed.
class CSpecialAngleLine : public CSpecialLine
{
public:
    explicit CSpecialAngleLine(const Pen *pen = nullptr, const Brush *brush = nullptr, const Font *font = nullptr);

    int GetType() const override { return 7; }
    std::unique_ptr<CDrawObject> Clone() const override;

protected:
    bool FollowsArrowHeadSetting() const override { return false; }
    Brush PlacedLabelBrush() const override;
};

#pragma once

#include "objects/AbstractLine.h"

// The dimension line: a line that prints its own length on a white label at its middle. Its
// brush is the label's text colour while it is drawn, its font the label's font.
class CSpecialLine : public CAbstractLine
{
public:
    explicit CSpecialLine(const Pen *pen = nullptr, const Brush *brush = nullptr, const Font *font = nullptr);

    int GetType() const override { return 6; }
    QString GetTypeName() const override { return QString(); }
    std::unique_ptr<CDrawObject> Clone() const override;

protected:
    bool IsDimension() const override { return true; }
    bool FollowsArrowHeadSetting() const override { return true; }
    QString AngleReadout() const override { return QString(); }
    // Every dimension line carries a font: the record has no form without one.
    void InitFont(const Font *font);
};

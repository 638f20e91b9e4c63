#pragma once

#include "objects/AbstractLine.h"

// The plain line. It remembers its direction at creation as its angle and is accepted at any
// length.
class CLine : public CAbstractLine
{
public:
    explicit CLine(const Pen *pen = nullptr, const Brush *brush = nullptr);

    int GetType() const override { return 4; }
    QString GetTypeName() const override;
    std::unique_ptr<CDrawObject> Clone() const override;
    bool FinishCreate(bool interactive) override;

protected:
    bool FollowsArrowHeadSetting() const override { return true; }
};

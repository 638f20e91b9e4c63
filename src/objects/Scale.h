#pragma once

#include "objects/DrawObject.h"

// The measuring tape of the scale tool: a line shown with its length and direction while the
// button is down. It never finishes, so the tool discards it on release and it never reaches a
// layer or a file.
class CScale : public CDrawObject
{
public:
    // The pen and brush of the tool are not used: the tape has its own look.
    explicit CScale(const Pen *pen = nullptr, const Brush *brush = nullptr);

    int GetType() const override { return 0; }
    std::unique_ptr<CDrawObject> Clone() const override { return nullptr; }
    void ShowProperties() override {}
    void TrackPoint(PointF point) override;
    bool FinishCreate(bool interactive) override;
    void Draw(Graphics *g, int mode) override;
    bool Save(CFile *file) const override;
    bool Load(CFile *file) override;
};

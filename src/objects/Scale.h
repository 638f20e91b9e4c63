#pragma once

#include "objects/DrawObject.h"

#include <optional>

// The measuring tape of the scale tool: a line shown with its length and direction while the
// button is down. It never finishes, so the tool discards it on release and it never reaches a
// layer or a file.
class CScale : public CDrawObject
{
public:
    // The tape has its own look (black, round anchors); a pen given sets its colour and width, so
    // the tool can keep it one screen pixel wide at any zoom. The brush is not used.
    explicit CScale(const Pen *pen = nullptr, const Brush *brush = nullptr);

    int GetType() const override { return 0; }
    std::unique_ptr<CDrawObject> Clone() const override { return nullptr; }
    void ShowProperties() override {}
    void TrackPoint(PointF point) override;
    bool FinishCreate(bool interactive) override;
    void Draw(Graphics *g, int mode) override;
    bool Save(CFile *file) const override;
    bool Load(CFile *file) override;

private:
    std::optional<Pen> m_measurePen;
};

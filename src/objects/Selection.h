#pragma once

#include "objects/DrawObject.h"

// The rubber-band marquee of the selection tool. It lives only while the drag lasts: it is never
// stored and never enters a layer.
class CSelection : public CDrawObject
{
public:
    CSelection();

    int GetType() const override { return 0; }
    std::unique_ptr<CDrawObject> Clone() const override;
    void ShowProperties() override {}
    void TrackPoint(PointF point) override;
    bool FinishCreate(bool interactive) override;
    void Draw(Graphics *g, int mode) override;
    // A marquee has no record form.
    bool Save(CFile *file) const override;
    bool Load(CFile *file) override;
};

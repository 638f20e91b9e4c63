#pragma once

#include "objects/AbstractLine.h"

// A band of a set thickness along a line, filled and outlined, with neither wall ends nor a
// dimension of its own.
class CHollowLine : public CAbstractLine
{
public:
    explicit CHollowLine(const Pen *pen = nullptr, const Brush *brush = nullptr);

    int GetType() const override { return 19; }
    QString GetTypeName() const override;
    std::unique_ptr<CDrawObject> Clone() const override;
    void TrackPoint(PointF point) override;
    void Draw(Graphics *g, int mode) override;
    bool HitTest(PointF point, int mode) override;
    bool Save(CFile *file) const override;
    bool Load(CFile *file) override;

    float Thickness() const { return m_thickness; }
    // The drawing scale command keeps real-world thickness through this.
    void SetThickness(float thickness);

protected:
    void RebuildShape() override;
    void FinishShape() override;
    void InflateTrackedBounds() override;
    // The band's read-outs give its length only.
    bool ReadoutShowsAngle() const override { return false; }

private:
    float m_thickness = 4.5f;
};

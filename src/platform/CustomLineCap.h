#pragma once

#include "platform/Enums.h"
#include "platform/Path.h"

#include <memory>
#include <optional>

namespace platform
{

// A line-end shape drawn at an open figure's end. Cap space: the line ends at (0, 0) and comes
// from negative y; one unit is one pen width (times the width scale), so the cap grows with the
// pen like GDI+'s.
class CustomLineCap
{
public:
    CustomLineCap(const Path *fillPath, const Path *strokePath, LineCap baseCap = LineCapFlat, float baseInset = 0.0f);

    std::unique_ptr<CustomLineCap> Clone() const { return std::make_unique<CustomLineCap>(*this); }

    // Null when the cap has no such path.
    const Path *GetFillPath() const { return m_fill ? &*m_fill : nullptr; }
    const Path *GetStrokePath() const { return m_stroke ? &*m_stroke : nullptr; }
    LineCap GetBaseCap() const { return m_baseCap; }
    void SetBaseCap(LineCap cap) { m_baseCap = cap; }
    float GetBaseInset() const { return m_baseInset; }
    void SetBaseInset(float inset) { m_baseInset = inset; }
    float GetWidthScale() const { return m_widthScale; }
    void SetWidthScale(float scale) { m_widthScale = scale; }
    LineJoin GetStrokeJoin() const { return m_join; }
    void SetStrokeJoin(LineJoin join) { m_join = join; }

    // The cap laid at end point `tip`, the line arriving from direction `from` -> `tip`, for a pen
    // of the given width: stroke part and fill part in world coordinates. False when the direction
    // is undefined (both points equal).
    bool Place(const PointF &from, const PointF &tip, float penWidth, Path *stroke, Path *fill) const;

private:
    std::optional<Path> m_fill;
    std::optional<Path> m_stroke;
    LineCap m_baseCap = LineCapFlat;
    float m_baseInset = 0.0f;
    float m_widthScale = 1.0f;
    LineJoin m_join = LineJoinMiter;
};

} // namespace platform

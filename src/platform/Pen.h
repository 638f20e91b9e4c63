#pragma once

#include "platform/CustomLineCap.h"
#include "platform/Enums.h"
#include "platform/Geometry.h"

#include <memory>
#include <vector>

namespace platform
{

// Outline pen. Copying is cheap: custom caps are immutable and shared between copies.
class Pen
{
public:
    explicit Pen(ARGB color = 0xFF000000, float width = 1.0f) : m_color(color), m_width(width) {}

    std::unique_ptr<Pen> Clone() const { return std::make_unique<Pen>(*this); }

    ARGB GetColor() const { return m_color; }
    void SetColor(ARGB c) { m_color = c; }
    // World units; 0 draws a one-device-pixel line.
    float GetWidth() const { return m_width; }
    void SetWidth(float w) { m_width = w; }
    DashStyle GetDashStyle() const { return m_dashStyle; }
    void SetDashStyle(DashStyle s) { m_dashStyle = s; }
    // Dash and gap lengths in pen widths, used with DashStyleCustom.
    const std::vector<float> &GetDashPattern() const { return m_dashPattern; }
    void SetDashPattern(const float *lengths, int count);
    float GetDashOffset() const { return m_dashOffset; }
    void SetDashOffset(float offset) { m_dashOffset = offset; }
    // Dash and gap lengths in pen widths for the current style (empty for solid).
    std::vector<float> DashLengths() const;
    DashCap GetDashCap() const { return m_dashCap; }
    void SetDashCap(DashCap c) { m_dashCap = c; }
    PenAlignment GetAlignment() const { return m_alignment; }
    void SetAlignment(PenAlignment a) { m_alignment = a; }
    LineJoin GetLineJoin() const { return m_join; }
    void SetLineJoin(LineJoin j) { m_join = j; }
    float GetMiterLimit() const { return m_miterLimit; }
    void SetMiterLimit(float m) { m_miterLimit = m; }

    LineCap GetStartCap() const { return m_startCap; }
    void SetStartCap(LineCap c);
    LineCap GetEndCap() const { return m_endCap; }
    void SetEndCap(LineCap c);
    void SetLineCap(LineCap start, LineCap end, DashCap dash);

    // The pen keeps its own (shared, immutable) copy; the cap kind becomes LineCapCustom. A null
    // cap or a cap without paths returns the end to a flat cap.
    void SetCustomStartCap(const CustomLineCap &cap);
    void SetCustomEndCap(const CustomLineCap &cap);
    void SetCustomStartCap(std::shared_ptr<const CustomLineCap> cap);
    void SetCustomEndCap(std::shared_ptr<const CustomLineCap> cap);
    const CustomLineCap *GetCustomStartCap() const { return m_customStart.get(); }
    const CustomLineCap *GetCustomEndCap() const { return m_customEnd.get(); }

private:
    ARGB m_color;
    float m_width;
    DashStyle m_dashStyle = DashStyleSolid;
    std::vector<float> m_dashPattern;
    float m_dashOffset = 0.0f;
    DashCap m_dashCap = DashCapFlat;
    PenAlignment m_alignment = PenAlignmentCenter;
    LineJoin m_join = LineJoinMiter;
    float m_miterLimit = 10.0f;
    LineCap m_startCap = LineCapFlat;
    LineCap m_endCap = LineCapFlat;
    std::shared_ptr<const CustomLineCap> m_customStart;
    std::shared_ptr<const CustomLineCap> m_customEnd;
};

} // namespace platform

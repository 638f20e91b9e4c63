#include "platform/Pen.h"

namespace platform
{

void Pen::SetDashPattern(const float *lengths, int count)
{
    m_dashPattern.assign(lengths, lengths + (lengths && count > 0 ? count : 0));
    m_dashStyle = DashStyleCustom;
}

std::vector<float> Pen::DashLengths() const
{
    // GDI+'s stock patterns, in pen widths.
    switch (m_dashStyle) {
    case DashStyleDash:
        return {3, 1};
    case DashStyleDot:
        return {1, 1};
    case DashStyleDashDot:
        return {3, 1, 1, 1};
    case DashStyleDashDotDot:
        return {3, 1, 1, 1, 1, 1};
    case DashStyleCustom:
        return m_dashPattern;
    default:
        return {};
    }
}

void Pen::SetStartCap(LineCap c)
{
    m_startCap = c;
    if (c != LineCapCustom)
        m_customStart.reset();
}

void Pen::SetEndCap(LineCap c)
{
    m_endCap = c;
    if (c != LineCapCustom)
        m_customEnd.reset();
}

void Pen::SetLineCap(LineCap start, LineCap end, DashCap dash)
{
    SetStartCap(start);
    SetEndCap(end);
    m_dashCap = dash;
}

void Pen::SetCustomStartCap(const CustomLineCap &cap)
{
    SetCustomStartCap(std::make_shared<const CustomLineCap>(cap));
}

void Pen::SetCustomEndCap(const CustomLineCap &cap)
{
    SetCustomEndCap(std::make_shared<const CustomLineCap>(cap));
}

void Pen::SetCustomStartCap(std::shared_ptr<const CustomLineCap> cap)
{
    m_customStart = std::move(cap);
    m_startCap = m_customStart ? LineCapCustom : LineCapFlat;
}

void Pen::SetCustomEndCap(std::shared_ptr<const CustomLineCap> cap)
{
    m_customEnd = std::move(cap);
    m_endCap = m_customEnd ? LineCapCustom : LineCapFlat;
}

} // namespace platform

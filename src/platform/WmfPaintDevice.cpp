/*
 * Builds a placeable Windows Metafile from this device's drawing. The constructor picks how many
 * file units make one pixel and gives the size and that scale to a WmfPaintEngine, which collects
 * records while a QPainter draws. Bytes then wraps those records in the placeable header, the
 * metafile header and the end record. Every word is written little-endian.
 */
#include "platform/WmfPaintDevice.h"

#include "platform/MetafileMetrics.h"

#include "platform/WmfPaintEngine.h"

#include <algorithm>
#include <cmath>

namespace platform
{

namespace
{

// Little-endian: the low byte is pushed first.
void put16(std::vector<uint8_t> &out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t> &out, uint32_t v)
{
    put16(out, uint16_t(v));
    put16(out, uint16_t(v >> 16));
}

constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr int MaxUnitsPerPixel = 16;

} // namespace

// Units per pixel come from the larger side, so the picture fits 16-bit coordinates: 1000 by 500
// gives 32767 / 1000 = 32, clamped to 16; 4000 wide gives 8; 40000 gives 0, clamped to 1. Sides
// under 1 become 1, so the division never sees zero.
WmfPaintDevice::WmfPaintDevice(int width, int height)
    : m_width(std::max(1, width)), m_height(std::max(1, height)),
      m_units(std::clamp(MaxSide / std::max(m_width, m_height), 1, MaxUnitsPerPixel)),
      m_engine(std::make_unique<WmfPaintEngine>(m_width, m_height, m_units))
{
}

WmfPaintDevice::~WmfPaintDevice() = default;

QPaintEngine *WmfPaintDevice::paintEngine() const
{
    return m_engine.get();
}

int WmfPaintDevice::metric(PaintDeviceMetric metric) const
{
    return MetafileMetric(metric, m_width, m_height, 24);
}

std::vector<uint8_t> WmfPaintDevice::Bytes() const
{
    // Only here can width times units pass 32767, since units stay at 1 once a side is larger than
    // MaxSide.
    if (m_width > MaxSide || m_height > MaxSide)
        return {};
    const std::vector<uint16_t> &records = m_engine->Records();
    const uint16_t right = uint16_t(m_width * m_units), bottom = uint16_t(m_height * m_units);
    std::vector<uint8_t> out;
    // The placeable header: where the picture lies in its units, and how many units make an inch.
    const uint16_t placeable[] = {
        uint16_t(PlaceableKey), uint16_t(PlaceableKey >> 16), 0, 0, 0, right, bottom, uint16_t(96 * m_units), 0, 0};
    // The checksum is the XOR of the ten words before it.
    uint16_t checksum = 0;
    for (uint16_t w : placeable) {
        put16(out, w);
        checksum ^= w;
    }
    put16(out, checksum);
    // The metafile header, then the records and the end record (three words, function 0).
    const uint32_t headerWords = 9, eofWords = 3;
    // The size in words of everything after the placeable header.
    const uint32_t totalWords = headerWords + uint32_t(records.size()) + eofWords;
    for (uint16_t w : {uint16_t(1), uint16_t(headerWords), uint16_t(0x0300)})
        put16(out, w);
    put32(out, totalWords);
    put16(out, m_engine->ObjectCount());
    // The longest record in words; the end record counts too.
    put32(out, std::max(m_engine->LargestRecord(), eofWords));
    put16(out, 0);
    for (uint16_t w : records)
        put16(out, w);
    // The end record: a size of three words and function 0.
    put32(out, eofWords);
    put16(out, 0);
    return out;
}

} // namespace platform

#pragma once

#include <QPaintDevice>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform
{

class WmfPaintEngine;

// A paint device whose drawing is kept as a placeable Windows Metafile of the given size in
// pixels at 96 dpi: the placeable header (bounds and units per inch), the metafile header, the
// records of WmfPaintEngine and the end record. Coordinates are in as many units per pixel as
// 16 bits allow (up to 16), so lines keep their sub-pixel positions.
class WmfPaintDevice : public QPaintDevice
{
public:
    // The format's coordinates are 16-bit: a sheet wider or taller than this cannot be written.
    static constexpr int MaxSide = 32767;

    WmfPaintDevice(int width, int height);
    ~WmfPaintDevice() override;

    QPaintEngine *paintEngine() const override;
    // The complete file (empty when the size is beyond MaxSide).
    std::vector<uint8_t> Bytes() const;
    int UnitsPerPixel() const { return m_units; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int m_width;
    int m_height;
    int m_units;
    std::unique_ptr<WmfPaintEngine> m_engine;
};

} // namespace platform

#pragma once

#include <QPaintDevice>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform
{

class EmfPaintEngine;

// A paint device whose drawing is kept as an enhanced metafile of the given size in pixels at
// 96 dpi. Paint on it through Graphics or QPainter, end the painting, then take the bytes.
class EmfPaintDevice : public QPaintDevice
{
public:
    EmfPaintDevice(int width, int height);
    ~EmfPaintDevice() override;

    QPaintEngine *paintEngine() const override;
    // The complete metafile: header, the recorded drawing, end record.
    std::vector<uint8_t> Bytes() const;
    bool Save(const QString &path) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int m_width;
    int m_height;
    std::unique_ptr<EmfPaintEngine> m_engine;
};

} // namespace platform

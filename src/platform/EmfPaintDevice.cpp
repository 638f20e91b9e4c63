/*
 * Builds an enhanced metafile in memory. The paint engine collects the records, and Bytes wraps
 * them in a 108-byte header and a 20-byte end record. Their sizes and counts are read from the
 * engine at the time of the call, so painting must be done first. Save writes those same bytes to
 * a file.
 */
#include "platform/EmfPaintDevice.h"

#include "platform/MetafileMetrics.h"

#include "platform/EmfPaintEngine.h"

#include <QFile>

#include <cmath>

namespace platform
{

namespace
{

void put(std::vector<uint8_t> &out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// The reference device: 96 pixels per inch, written as 4800 pixels over 1270 millimetres.
constexpr uint32_t kDevicePixels = 4800, kDeviceMillimetres = 1270;

} // namespace

EmfPaintDevice::EmfPaintDevice(int width, int height)
    : m_width(std::max(1, width)), m_height(std::max(1, height)), m_engine(std::make_unique<EmfPaintEngine>())
{
}

EmfPaintDevice::~EmfPaintDevice() = default;

QPaintEngine *EmfPaintDevice::paintEngine() const
{
    return m_engine.get();
}

int EmfPaintDevice::metric(PaintDeviceMetric metric) const
{
    return MetafileMetric(metric, m_width, m_height, 32);
}

std::vector<uint8_t> EmfPaintDevice::Bytes() const
{
    const std::vector<uint8_t> &records = m_engine->Records();
    const uint32_t headerSize = 108, eofSize = 20;
    const uint32_t total = headerSize + uint32_t(records.size()) + eofSize;
    std::vector<uint8_t> out;
    out.reserve(total);
    const uint32_t w = uint32_t(m_width), h = uint32_t(m_height);
    // The frame is in hundredths of a millimetre at 96 pixels per inch: 96 pixels give 2540.
    const uint32_t frameW = uint32_t(std::lround(m_width * 2540.0 / 96.0));
    const uint32_t frameH = uint32_t(std::lround(m_height * 2540.0 / 96.0));
    // In order, the words are the record type and size, bounds, frame, signature, version, total
    // bytes and record count; the count includes the header and the end record. Then come handles,
    // an empty description and palette, the reference device in pixels and millimetres, no pixel
    // format or OpenGL, and the device in micrometres. The 27 words make 108 bytes.
    const uint32_t header[] = {1,
                               headerSize,
                               0,
                               0,
                               w - 1,
                               h - 1,
                               0,
                               0,
                               frameW,
                               frameH,
                               0x464D4520,
                               0x10000,
                               total,
                               m_engine->RecordCount() + 2,
                               m_engine->HandleCount(),
                               0,
                               0,
                               0,
                               kDevicePixels,
                               kDevicePixels,
                               kDeviceMillimetres,
                               kDeviceMillimetres,
                               0,
                               0,
                               0,
                               kDeviceMillimetres * 1000,
                               kDeviceMillimetres * 1000};
    // nHandles and the reserved half share one word.
    for (size_t i = 0; i < sizeof(header) / sizeof(header[0]); ++i)
        put(out, header[i]);
    out.insert(out.end(), records.begin(), records.end());
    // The end record is type 14, size 20, with no palette entries, their offset 16, and the record
    // size repeated last.
    for (uint32_t v : {14u, eofSize, 0u, 16u, eofSize})
        put(out, v);
    return out;
}

bool EmfPaintDevice::Save(const QString &path) const
{
    const std::vector<uint8_t> bytes = Bytes();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Succeeds only when every byte was written.
    return f.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
}

} // namespace platform

#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QSvgGenerator>

namespace platform
{

// A drawing recorded as an SVG document of width by height pixels at 96 per inch: one pixel is one
// user unit (the viewBox), and the width and height attributes give the physical size in
// millimetres, so the picture imports at its size. Paint on Device(), end the painting, then take
// the bytes.
class SvgDocument
{
public:
    SvgDocument(int width, int height, const QString &title = {});

    QPaintDevice *Device() { return &m_generator; }
    QByteArray Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
    QSvgGenerator m_generator;
};

} // namespace platform

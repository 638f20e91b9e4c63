#include "platform/SvgDocument.h"

namespace platform
{

SvgDocument::SvgDocument(int width, int height, const QString &title) : m_buffer(&m_bytes)
{
    m_generator.setOutputDevice(&m_buffer);
    // The generator writes width and height as size × 25.4 / resolution millimetres.
    m_generator.setResolution(96);
    m_generator.setSize(QSize(width, height));
    m_generator.setViewBox(QRect(0, 0, width, height));
    if (!title.isEmpty())
        m_generator.setTitle(title);
}

} // namespace platform

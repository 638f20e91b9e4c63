#include "document/DrawingPreview.h"

#include "document/DrawingFile.h"
#include "document/LayerPainter.h"
#include "objects/DrawObject.h"
#include "platform/File.h"
#include "platform/Graphics.h"

#include <QFile>

bool CDrawingPreview::Handles(const QString &path)
{
    return path.endsWith(QStringLiteral(".vdw"), Qt::CaseInsensitive);
}

void CDrawingPreview::Clear()
{
    m_layers.reset();
    m_block = DocumentBlock{};
    m_version = 0;
}

bool CDrawingPreview::Load(const QString &path)
{
    Clear();
    QFile device(path);
    return device.open(QIODevice::ReadOnly) && Load(device);
}

bool CDrawingPreview::Load(QIODevice &device)
{
    Clear();
    CFile file(&device);
    char header[CDrawingFile::HeaderSize];
    if (!file.Read(header, sizeof header))
        return false;
    // A preview is only a picture: a version text it does not know is read like version 9.
    const int known = CDrawingFile::VersionOf(header + 8);
    m_version = known != 0 ? known : 9;
    if (!m_block.Read(file, m_version))
        return false;

    // The object records are read in the layout of the version the preview settled on.
    file.setVersion(m_version);
    m_layers = std::make_unique<CLayers>();
    return m_layers->Read(file);
}

QImage CDrawingPreview::Render() const
{
    QImage image(ImageSize, ImageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!m_layers)
        return image;
    platform::Graphics g(&image);
    g.ScaleTransform(Scale, Scale);
    // The previewed file's walls join among themselves, never with the open drawing's.
    const StoreJoinScope joins(*m_layers);
    for (int slot = 0; slot < CLayers::SlotCount; ++slot) {
        if (!m_layers->InUse(slot) || m_layers->lists[slot]->count() == 0)
            continue;
        if (slot != 0 && !m_layers->Displayed(slot))
            continue;
        for (const CLLNode *node = m_layers->lists[slot]->head(); node; node = node->next.get())
            node->object->Draw(&g, 1);
    }
    return image;
}

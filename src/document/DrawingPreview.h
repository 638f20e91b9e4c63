#pragma once

#include "document/DocumentBlock.h"
#include "document/Layers.h"

#include <QImage>
#include <QString>

#include <memory>

class QIODevice;

// The picture of a drawing file that the open dialog shows beside the file list. It reads the
// file into values and a layer store of its own, so the open drawing and the settings stay as
// they are, and keeps them until the next file or until it is destroyed.
class CDrawingPreview
{
public:
    static constexpr int ImageSize = 300;
    static constexpr float Scale = 0.3f;

    // Whether a file of this name is previewed at all (drawing files only, by extension).
    static bool Handles(const QString &path);

    // Reads the file; false when it could not be opened, holds no header and document block, or
    // is corrupt. The objects read before a fault are kept and drawn.
    bool Load(const QString &path);
    bool Load(QIODevice &device);
    void Clear();

    int version() const { return m_version; }
    const DocumentBlock &document() const { return m_block; }
    const CLayers *layers() const { return m_layers.get(); }

    // The objects of every slot that has any and is displayed (the Base always is), at the
    // preview scale on a transparent image of ImageSize square; the dialog paints white behind.
    QImage Render() const;

private:
    std::unique_ptr<CLayers> m_layers;
    DocumentBlock m_block;
    int m_version = 0;
};

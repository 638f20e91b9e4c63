// Feeds arbitrary bytes to the object record reader: the common header, every attribute
// sub-record (pen, brush, texture with bitmap or metafile, font) and the path record. The record's
// own flags decide which sub-records follow; the first input byte picks the file version (bit 3
// set: version 12, which stores textures without their transform).
#include "document/BinaryFile.h"
#include "document/FileVersion.h"
#include "objects/DrawObject.h"
#include "objects/ObjectFlags.h"

#include <QBuffer>
#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace
{

class CFuzzBox : public CDrawObject
{
public:
    CFuzzBox() = default;
    explicit CFuzzBox(quint32 kindFlags) { SetKindFlags(kindFlags); }
    int GetType() const override { return 9; }
    std::unique_ptr<CDrawObject> Clone() const override
    {
        auto copy = std::make_unique<CFuzzBox>(m_flags & ObjectFlags::KindMask);
        CloneBaseInto(*copy, CloneLockAndSelect | CloneBounds | CloneCaps);
        return copy;
    }
    void ShowProperties() override {}
    bool Save(CFile *file) override { return CDrawObject::Save(file) && file && SavePathRecord(*file); }
    bool Load(CFile *file) override { return CDrawObject::Load(file) && file && LoadPathRecord(*file); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    LoadVersion = (data[0] & 0x8) ? 12 : 13;
    SaveVersion = LoadVersion;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CFile file(&buffer);
    CFuzzBox box;
    if (!box.Load(&file))
        return 0;
    // What loaded must be usable: geometry, hit tests, handles and writing it again.
    box.HitTest({0, 0}, 0);
    box.GetPointHandleRects();
    box.Rotate(30, nullptr);
    QByteArray out;
    QBuffer sink(&out);
    sink.open(QIODevice::WriteOnly);
    CFile written(&sink);
    box.Save(&written);
    return 0;
}

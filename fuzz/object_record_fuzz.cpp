// Feeds arbitrary bytes to the object record reader: the common header, every attribute
// sub-record (pen, brush, texture with bitmap or metafile, font) and the path record. The record's
// own flags decide which sub-records follow; the first input byte picks the file version (bit 3
// set: version 12, which stores textures without their transform) and the kind that reads the
// record (bits 4 and 5: a plain path box, a placed picture, a group whose members are made from
// their codes, or a placed picture of a version 11 file, which keeps a box instead of corners).
#include "FuzzApp.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "objects/DrawObject.h"
#include "objects/Group.h"
#include "objects/ImageLib.h"
#include "objects/ObjectFlags.h"
#include "platform/File.h"
#include "platform/Graphics.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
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
        CloneBaseInto(*copy, CloneLockAndSelect | CloneCaps);
        return copy;
    }
    void ShowProperties() override {}
    bool Save(CFile *file) const override { return CDrawObject::Save(file) && file && SavePathRecord(*file); }
    bool Load(CFile *file) override { return CDrawObject::Load(file) && file && LoadPathRecord(*file); }
};

std::unique_ptr<CDrawObject> readerFor(uint8_t selector)
{
    switch ((selector >> 4) & 0x3) {
    case 1:
    case 3:
        return std::make_unique<CImageLib>();
    case 2:
        return std::make_unique<CGroup>();
    default:
        return std::make_unique<CFuzzBox>();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // Pictures and metafiles are drawn, and metafile text needs fonts.
    StartFuzzApp("object_record_fuzz");
    RecordingUi recorder;
    UiScope scope(recorder);
    const int version = ((data[0] >> 4) & 0x3) == 3 ? 11 : (data[0] & 0x8) ? 12 : 13;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CFile file(&buffer);
    file.setVersion(version);
    std::unique_ptr<CDrawObject> object = readerFor(data[0]);
    if (!object->Load(&file)) {
        object.reset();
        EndFuzzRun();
        return 0;
    }
    // What loaded must be usable: geometry, hit tests, handles, drawing and writing it again.
    object->HitTest({0, 0}, 0);
    object->ObjectAt({1, 1});
    object->GetPointHandleRects();
    object->Rotate(30, nullptr);
    QImage canvas(32, 32, QImage::Format_ARGB32);
    {
        platform::Graphics g(&canvas);
        object->Draw(&g, 0);
    }
    QByteArray out;
    QBuffer sink(&out);
    sink.open(QIODevice::WriteOnly);
    CFile written(&sink);
    written.setVersion(version);
    object->Save(&written);
    object.reset();
    EndFuzzRun();
    return 0;
}

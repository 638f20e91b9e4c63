#pragma once

#include "core/Settings.h"
#include "core/ViewState.h"
#include "objects/DrawObject.h"
#include "platform/File.h"
#include "support/ProcessState.h"

#include <QBuffer>
#include <QByteArray>

// A rectangle-like kind that adds nothing to the base: its path comes from the base FinishCreate
// and its record is the common part plus the path record. The kind flags can be chosen, so the
// attribute sub-records of every combination can be exercised.
class CTestBox : public CDrawObject
{
public:
    CTestBox() = default;
    CTestBox(const Pen *pen, const Brush *brush) : CDrawObject(pen, brush) {}
    explicit CTestBox(quint32 kindFlags) { SetKindFlags(kindFlags); }

    int GetType() const override { return 9; }
    std::unique_ptr<CDrawObject> Clone() const override
    {
        auto copy = std::make_unique<CTestBox>(m_pen.get(), m_brush.get());
        copy->SetKindFlags(m_flags & ObjectFlags::KindMask);
        if (m_font)
            copy->m_font = m_font->Clone();
        CloneBaseInto(*copy, CloneLockAndSelect | CloneCaps);
        return copy;
    }
    void ShowProperties() override {}
    bool Save(CFile *file) override { return CDrawObject::Save(file) && file && SavePathRecord(*file); }
    bool Load(CFile *file) override { return CDrawObject::Load(file) && file && LoadPathRecord(*file); }

    using CDrawObject::AlignTextureToBounds;
    using CDrawObject::RefreshBounds;
    void SetPath(const Path &path) { m_path = path; }
    void SetBounds(const RectF &bounds) { m_bounds = bounds; }
    void SetAngle(float angle) { m_angle = angle; }
};

// A finished box from (x, y) with the given size, made through the creation protocol.
inline std::unique_ptr<CTestBox> makeBox(float x, float y, float w, float h, const platform::Pen *pen = nullptr,
                                         const platform::Brush *brush = nullptr)
{
    auto box = std::make_unique<CTestBox>(pen, brush);
    box->AddPoint({x, y});
    box->TrackPoint({x + w, y + h});
    box->FinishCreate(true);
    return box;
}

// The record an object writes, as bytes.
inline QByteArray recordOf(CDrawObject &object, bool *ok = nullptr, int version = CurrentFileVersion)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CFile file(&buffer);
    file.setVersion(version);
    const bool saved = object.Save(&file);
    if (ok)
        *ok = saved;
    buffer.close();
    return bytes;
}

// Loads the bytes into the object; *consumed gets the bytes the load read.
inline bool loadRecord(CDrawObject &object, const QByteArray &bytes, qint64 *consumed = nullptr,
                       int version = CurrentFileVersion)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    CFile file(&buffer);
    file.setVersion(version);
    const bool loaded = object.Load(&file);
    if (consumed)
        *consumed = file.GetPosition();
    return loaded;
}

#include "objects/DrawObject.h"

#include "objects/CapTable.h"
#include "objects/ObjectRecord.h"
#include "platform/File.h"

using namespace platform;

bool CDrawObject::Save(CFile *file) const
{
    if (!file)
        return false;
    if (!file->WriteUInt32(m_flags & ObjectFlags::Stored) || !file->WriteInt32(m_startCap) ||
        !file->WriteInt32(m_endCap) || !file->WriteInt32(m_textAlignment) || !file->WriteFloat(m_angle) ||
        !file->WriteInt32(m_layer) || !ObjectRecord::WriteCountedString(*file, m_name))
        return false;
    if (!HasFlag(ObjectFlags::NoFill) && !ObjectRecord::WriteBrush(*file, m_brush.get(), file->version()))
        return false;
    if (!HasFlag(ObjectFlags::NoOutline)) {
        if (!ObjectRecord::WritePen(*file, m_pen.get()))
            return false;
        if (m_pen && (!file->WriteInt32(m_startCap) || !file->WriteInt32(m_endCap)))
            return false;
    }
    if (!HasFlag(ObjectFlags::NoFont)) {
        // Without a font the record could not be read back; refuse rather than write it.
        if (!m_font || !ObjectRecord::WriteFont(*file, *m_font) || !file->WriteInt32(m_textAlignment))
            return false;
    }
    return true;
}

bool CDrawObject::Load(CFile *file)
{
    NoteChange();
    if (!file)
        return false;
    quint32 flags = 0;
    if (!file->ReadUInt32(flags) || !file->ReadInt32(m_startCap) || !file->ReadInt32(m_endCap) ||
        !file->ReadInt32(m_textAlignment) || !file->ReadFloat(m_angle) || !file->ReadInt32(m_layer))
        return false;
    m_flags = flags;
    if (!ObjectRecord::ReadCountedString(*file, m_name))
        return false;
    if (!HasFlag(ObjectFlags::NoFill) && !ObjectRecord::ReadBrush(*file, m_brush, file->version()))
        return false;
    if (!HasFlag(ObjectFlags::NoOutline)) {
        if (!ObjectRecord::ReadPen(*file, m_pen))
            return false;
        if (m_pen) {
            if (!file->ReadInt32(m_startCap) || !file->ReadInt32(m_endCap))
                return false;
            ApplyCapKinds(*m_pen, m_startCap, m_endCap);
        }
        FitGhostPenWidth();
    }
    if (!HasFlag(ObjectFlags::NoFont)) {
        if (!ObjectRecord::ReadFont(*file, m_font) || !file->ReadInt32(m_textAlignment))
            return false;
    }
    return true;
}

bool CDrawObject::SavePathRecord(CFile &file) const
{
    return ObjectRecord::WritePath(file, m_path);
}

bool CDrawObject::LoadPathRecord(CFile &file)
{
    if (!ObjectRecord::ReadPath(file, m_path))
        return false;
    RefreshBounds();
    AlignTextureToBounds();
    return true;
}

bool CDrawObject::SaveTwoPoints(CFile &file) const
{
    const PointF a = m_points.size() > 0 ? m_points[0] : PointF();
    const PointF b = m_points.size() > 1 ? m_points[1] : PointF();
    return file.WriteFloat(a.X) && file.WriteFloat(a.Y) && file.WriteFloat(b.X) && file.WriteFloat(b.Y);
}

bool CDrawObject::LoadTwoPoints(CFile &file)
{
    PointF a, b;
    if (!file.ReadFloat(a.X) || !file.ReadFloat(a.Y) || !file.ReadFloat(b.X) || !file.ReadFloat(b.Y))
        return false;
    if (m_points.size() < 2)
        m_points.resize(2);
    m_points[0] = a;
    m_points[1] = b;
    return true;
}

/*
 * Writes and reads four kinds of record for a drawing object: the main record, a session record of
 * selection and point state, a path record and a two-point record. Save and Load must match field
 * for field. The fixed fields come first, then a brush, a pen with its caps repeated, and a font,
 * each present only when its No* flag is clear. Load reads the flags first and uses them to decide
 * which optional parts follow, so changing a flag changes the layout of the record. Load ends by
 * interning whatever attributes it read.
 */
#include "objects/DrawObject.h"

#include "objects/CapTable.h"
#include "objects/ObjectRecord.h"
#include "platform/File.h"

using namespace platform;

bool CDrawObject::Save(CFile *file) const
{
    if (!file)
        return false;
    // Only the Stored bits of m_flags are written, so after Load the object keeps only those bits.
    if (!file->WriteUInt32(m_flags & ObjectFlags::Stored) || !file->WriteInt32(m_startCap) ||
        !file->WriteInt32(m_endCap) || !file->WriteInt32(m_textAlignment) || !file->WriteFloat(m_angle) ||
        !file->WriteInt32(m_layer) || !ObjectRecord::WriteCountedString(*file, GetName()))
        return false;
    // The brush is written with the file's version, and Load reads it back with the same version.
    if (!HasFlag(ObjectFlags::NoFill) && !ObjectRecord::WriteBrush(*file, m_brush.get(), file->version()))
        return false;
    if (!HasFlag(ObjectFlags::NoOutline)) {
        if (!ObjectRecord::WritePen(*file, m_pen.get()))
            return false;
        // The caps go out a second time only when a pen exists. Load reads them again only when it
        // gets a pen back, so the two tests must stay in step.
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
    // The change is noted before the null check, so a call that fails still counts as a change.
    NoteChange();
    if (!file)
        return false;
    quint32 flags = 0;
    // The caps and alignment read here are read again further down when a pen or font part
    // follows.
    if (!file->ReadUInt32(flags) || !file->ReadInt32(m_startCap) || !file->ReadInt32(m_endCap) ||
        !file->ReadInt32(m_textAlignment) || !file->ReadFloat(m_angle) || !file->ReadInt32(m_layer))
        return false;
    // The flags must be set before the HasFlag tests below, because those tests choose which
    // optional parts the record holds.
    m_flags = flags;
    QString name;
    if (!ObjectRecord::ReadCountedString(*file, name))
        return false;
    SetName(name);
    // The brush is read into a local and moved in only after a successful read, so a failed read
    // leaves the old brush in place.
    std::unique_ptr<Brush> brush;
    if (!HasFlag(ObjectFlags::NoFill)) {
        if (!ObjectRecord::ReadBrush(*file, brush, file->version()))
            return false;
        m_brush = std::move(brush);
    }
    if (!HasFlag(ObjectFlags::NoOutline)) {
        std::unique_ptr<Pen> pen;
        if (!ObjectRecord::ReadPen(*file, pen))
            return false;
        m_pen = std::move(pen);
        if (m_pen) {
            if (!file->ReadInt32(m_startCap) || !file->ReadInt32(m_endCap))
                return false;
            // The second copy of the caps is applied to the pen that was just read.
            ApplyCapKinds(*m_pen, m_startCap, m_endCap);
        }
        FitGhostPenWidth();
    }
    if (!HasFlag(ObjectFlags::NoFont)) {
        std::unique_ptr<Font> font;
        if (!ObjectRecord::ReadFont(*file, font) || !file->ReadInt32(m_textAlignment))
            return false;
        m_font = std::move(font);
    }
    // Interning runs only after every part has been read successfully.
    InternAttributes();
    return true;
}

// Calls Intern on the pen, brush and font that are present. Absent ones are skipped.
void CDrawObject::InternAttributes()
{
    if (m_pen)
        m_pen->Intern();
    if (m_brush)
        m_brush->Intern();
    if (m_font)
        m_font->Intern();
}

bool CDrawObject::SaveSession(CFile &file) const
{
    // The flags are written unmasked, unlike Save. After them come visibility as one byte, the
    // handle, the point count, the number of stored points with their X/Y float pairs, and finally
    // the width and height readout texts.
    if (!file.WriteUInt32(m_flags) || !file.WriteUInt8(m_visible ? 1 : 0) || !file.WriteInt32(m_currentHandle) ||
        !file.WriteInt32(m_pointCount) || !file.WriteInt32(qint32(m_points.size())))
        return false;
    for (const PointF &point : m_points) {
        if (!file.WriteFloat(point.X) || !file.WriteFloat(point.Y))
            return false;
    }
    return ObjectRecord::WriteCountedString(file, GetWidthText()) &&
           ObjectRecord::WriteCountedString(file, GetHeightText());
}

bool CDrawObject::LoadSession(CFile &file)
{
    quint32 flags = 0;
    quint8 visible = 0;
    qint32 handle = 0, pointCount = 0, points = 0;
    // Rejects a negative count, or one whose 8 bytes per point (two floats) would run past the end
    // of the file, before anything is allocated. For example, 1000 points need 8000 remaining
    // bytes. The qint64 keeps the product from overflowing.
    if (!file.ReadUInt32(flags) || !file.ReadUInt8(visible) || !file.ReadInt32(handle) || !file.ReadInt32(pointCount) ||
        !file.ReadInt32(points) || points < 0 || 8 * qint64(points) > file.Remaining())
        return false;
    // Everything is read into locals and assigned only once the whole record has been read, so a
    // failure leaves the object unchanged.
    std::vector<PointF> read(static_cast<size_t>(points));
    for (PointF &point : read) {
        if (!file.ReadFloat(point.X) || !file.ReadFloat(point.Y))
            return false;
    }
    QString width, height;
    if (!ObjectRecord::ReadCountedString(file, width) || !ObjectRecord::ReadCountedString(file, height))
        return false;
    m_flags = flags;
    m_visible = visible != 0;
    m_currentHandle = handle;
    m_pointCount = pointCount;
    m_points.assign(read.begin(), read.end());
    // Side() is reached only when m_side is already set or one of the texts is non-empty, so two
    // empty readouts leave an object without a side record as it was.
    if (m_side || !width.isEmpty() || !height.isEmpty()) {
        Side().widthText = std::move(width);
        Side().heightText = std::move(height);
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
    // The bounds are recomputed from the path just read before the texture step runs.
    RefreshBounds();
    AlignTextureToBounds();
    return true;
}

bool CDrawObject::SaveTwoPoints(CFile &file) const
{
    // A missing point is written as a default PointF, so the record is always four floats.
    const PointF a = m_points.size() > 0 ? m_points[0] : PointF();
    const PointF b = m_points.size() > 1 ? m_points[1] : PointF();
    return file.WriteFloat(a.X) && file.WriteFloat(a.Y) && file.WriteFloat(b.X) && file.WriteFloat(b.Y);
}

bool CDrawObject::LoadTwoPoints(CFile &file)
{
    PointF a, b;
    if (!file.ReadFloat(a.X) || !file.ReadFloat(a.Y) || !file.ReadFloat(b.X) || !file.ReadFloat(b.Y))
        return false;
    // The point list grows to two points but never shrinks, so any points past the second are
    // kept.
    if (m_points.size() < 2)
        m_points.resize(2);
    m_points[0] = a;
    m_points[1] = b;
    return true;
}

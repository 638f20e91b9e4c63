/*
 * Reads the older program's bytes through the cursor `m_in` and turns them into drawing objects. A
 * drawing is a header (resolution and sheet size), optional palette and pattern blocks, a settings
 * block, a font table and one top-level group record. A library is a count of entries, and each
 * entry holds a name, a size, its own font table and one record. ReadRecord reads the fixed record
 * header and ReadBody dispatches on its kind, with groups recursing through ReadRecord. Stop,
 * m_error and m_stopped are shared across all of this, and end loops at every level. The public
 * reads run their parts first and only then call LogStop, so the stop line comes last in the log.
 */
#include "interchange/LegacyReader.h"

#include "interchange/LegacyText.h"
#include "objects/Group.h"

#include <algorithm>
#include <cmath>

namespace
{
// Sizes of the blocks the reader skips or takes whole.
constexpr int IdentificationBytes = 26;
constexpr int DrawingHeaderRest = 1022;
constexpr int SettingsBytes = 459 + 2;
constexpr int LibraryHeaderBeforeCount = 31;
constexpr int EntryHeaderBytes = 26;
constexpr int EntryNameBytes = 19;
// Less than this left and no record or library entry can follow.
constexpr int RecordMinimum = 136;
constexpr int EntryMinimum = 164;
constexpr int LibraryPaletteSize = 52;
constexpr int FontNameStart = 6;
constexpr int FontNameMaxLength = 32;
} // namespace

CLegacyReader::CLegacyReader(QByteArrayView bytes, ShowLog showLog) : m_in(bytes), m_showLog(std::move(showLog)) {}

CLegacyReader::~CLegacyReader() = default;

// Only the first stop is kept, so m_stoppedAt is where the bytes first ran out; later calls do not
// move it.
void CLegacyReader::Stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    m_stoppedAt = m_in.pos();
}

void CLegacyReader::LogStop()
{
    // m_stoppedAt stays -1 unless Stop ran. The depth limit in ReadGroup sets m_stopped directly
    // and writes its own line, so nothing is added for it here.
    if (m_stoppedAt >= 0)
        Log("\r\n%x: The file ends inside this record; reading stopped.", unsigned(m_stoppedAt));
}

void CLegacyReader::ShowResult()
{
    if (m_showLog)
        m_showLog(m_log);
}

platform::PointF CLegacyReader::Convert(int x, int y) const
{
    // For example, at a resolution of 300, x = 300 becomes 300 * 96 / 300 = 96 pixels. Libraries
    // keep the default of 96, so their coordinates pass unchanged.
    const float r = float(m_resolution);
    return platform::PointF(float(x) * 96.0f / r, float(y) * 96.0f / r);
}

bool CLegacyReader::ColorAt(qint64 index, platform::ARGB &color) const
{
    // An index from the file that lies outside the palette leaves `color` as it was, so the
    // caller's default stands.
    if (index < 0 || index >= qint64(m_palette.size()))
        return false;
    color = m_palette[std::size_t(index)];
    return true;
}

bool CLegacyReader::ReadPalette()
{
    quint16 count = 0;
    // The whole table is checked before the resize, so a large count in a short file allocates
    // nothing.
    if (!m_in.Skip(4) || !m_in.U16(count) || !m_in.Has(qint64(count) * 4)) {
        Stop();
        return false;
    }
    m_palette.resize(count);
    for (platform::ARGB &color : m_palette) {
        quint8 rgbx[4] = {};
        for (quint8 &byte : rgbx)
            m_in.U8(byte);
        // The first three bytes are taken as red, green and blue, the fourth is ignored, and alpha
        // is forced opaque. For example, bytes 10 20 30 give 0xFF0A141E.
        color = 0xFF000000u | platform::ARGB(rgbx[0]) << 16 | platform::ARGB(rgbx[1]) << 8 | rgbx[2];
    }
    Log("Pallete-%d-\r\n", int(count));
    return true;
}

bool CLegacyReader::ReadPatterns()
{
    quint16 count = 0;
    if (!m_in.U16(count) || !m_in.Skip(qint64(count) * 16)) {
        Stop();
        return false;
    }
    Log("Paterns-%d-\r\n", int(count));
    return true;
}

bool CLegacyReader::ReadFontTable()
{
    quint16 count = 0;
    // Every entry takes at least its length byte.
    if (!m_in.U16(count) || !m_in.Has(count)) {
        Stop();
        return false;
    }
    Log("Fonts");
    // Makes `count` empty slots, so the loop below can fill them from the back.
    m_fonts = QStringList(count);
    for (int k = 0; k < count; ++k) {
        quint8 length = 0;
        QByteArrayView entry;
        if (!m_in.U8(length) || !m_in.Bytes(length, entry)) {
            Stop();
            return false;
        }
        LogNumber(length);
        // The first FontNameStart bytes of an entry come before the name. An entry of six bytes or
        // fewer gives an empty name, and ReadText treats an empty name as the default family.
        const QByteArrayView name = length > FontNameStart ? entry.sliced(FontNameStart) : QByteArrayView();
        // The first entry fills the last slot.
        m_fonts[count - 1 - k] = LegacyText::DecodeCp932(name).left(FontNameMaxLength);
    }
    return true;
}

void CLegacyReader::UseLibraryPalette()
{
    // A library carries no palette. Index 0 is white, index 1 stays black, and every later index i
    // takes i * 32000 as its colour; for example, 2 gives 64000 = 0xFA00, so 0xFF00FA00.
    m_palette.assign(LibraryPaletteSize, 0xFF000000u);
    m_palette[0] = 0xFFFFFFFFu;
    for (int i = 2; i < LibraryPaletteSize; ++i)
        m_palette[std::size_t(i)] = 0xFF000000u | platform::ARGB(i * 32000);
}

bool CLegacyReader::ReadDrawing(Drawing &drawing)
{
    const bool read = ReadDrawingParts(drawing);
    LogStop();
    return read;
}

bool CLegacyReader::ReadDrawingParts(Drawing &drawing)
{
    qint16 horizontal = 0, vertical = 0;
    quint16 width = 0, height = 0, flags = 0;
    // A header that cannot be read returns false without calling Stop, so the file counts as no
    // drawing and no stop line is logged.
    if (!m_in.Skip(IdentificationBytes) || !m_in.I16(horizontal) || !m_in.I16(vertical) || !m_in.U16(width) ||
        !m_in.U16(height) || !m_in.U16(flags) || !m_in.Skip(DrawingHeaderRest))
        return false;
    // Coordinates are divided by the resolution: one that is not positive makes no drawing.
    if (horizontal <= 0 || vertical <= 0)
        return false;
    m_resolution = horizontal;
    // For example, a width of 3000 at a horizontal resolution of 300 gives 3000 / 300 * 96 = 960
    // pixels.
    drawing.width = int(std::floor(double(width) / horizontal * 96));
    drawing.height = int(std::floor(double(height) / vertical * 96));

    // From here on, failures still return true: the file was a drawing and keeps its sheet size,
    // but the group stays null.
    if ((flags & 1) && !ReadPalette())
        return true;
    if ((flags & 2) && !ReadPatterns())
        return true;
    if (!m_in.Skip(SettingsBytes)) {
        Stop();
        return true;
    }
    if (!ReadFontTable())
        return true;
    // A drawing always holds its top-level group: a file that ends before it was cut short.
    if (m_in.remaining() < RecordMinimum) {
        Stop();
        return true;
    }
    quint8 kind = 0xFF;
    const qsizetype start = m_in.pos();
    // The kind is peeked and the cursor is set back, so ReadRecord reads the whole header. A top
    // record that is not a group is destroyed with `top`.
    if (m_in.U8(kind) && m_in.Seek(start) && kind == 0) {
        std::unique_ptr<CDrawObject> top = ReadRecord(0);
        if (auto *group = dynamic_cast<CGroup *>(top.get())) {
            // The pointer is released before reset so that only `drawing.group` owns the group.
            top.release();
            drawing.group.reset(group);
        }
    }
    m_hadErrors = m_error;
    return true;
}

std::vector<std::unique_ptr<CDrawObject>> CLegacyReader::ReadLibrary()
{
    std::vector<std::unique_ptr<CDrawObject>> objects = ReadLibraryEntries();
    LogStop();
    return objects;
}

std::vector<std::unique_ptr<CDrawObject>> CLegacyReader::ReadLibraryEntries()
{
    std::vector<std::unique_ptr<CDrawObject>> objects;
    quint16 count = 0;
    if (!m_in.Skip(LibraryHeaderBeforeCount) || !m_in.U16(count)) {
        Stop();
        return objects;
    }
    UseLibraryPalette();
    Log("Header-%d", int(count));
    bool mismatched = false;
    for (int index = 0; index < count && !m_stopped; ++index) {
        // A count that promises more entries than the file holds.
        if (m_in.remaining() < EntryMinimum) {
            Stop();
            break;
        }
        const qint64 entryStart = m_in.pos();
        Log("\r\n\r\n%x: ", unsigned(entryStart));
        QByteArrayView name;
        qint32 size = 0;
        // These reads are not checked because EntryMinimum bytes remain, which is more than the
        // 26-byte entry header they take.
        m_in.Bytes(EntryNameBytes, name);
        m_in.Skip(3);
        m_in.I32(size);
        // A negative size reads as a very large one. Its end then lies past the file, and the seek
        // below stops the reading.
        const qint64 rest = qint64(quint32(size));
        Log("Object No - %d and size - %lld", index, rest + EntryHeaderBytes);
        // For example, an entry at 0x40 with a size of 200 ends at 0x40 + 26 + 200 = 0x122; this
        // span covers the font table and the record.
        const qint64 entryEnd = entryStart + EntryHeaderBytes + rest;
        Log("\r\n");
        if (!ReadFontTable())
            break;
        std::unique_ptr<CDrawObject> object = ReadRecord(0);
        if (object) {
            object->SetName(LegacyText::DecodeCp932(name));
            objects.push_back(std::move(object));
        }
        if (m_stopped)
            break;
        // An entry whose record used a different number of bytes, or met an unsupported kind, is
        // resumed at its declared end. m_error is cleared here so that it does not cut short the
        // next entry's groups.
        if (m_in.pos() != entryEnd || m_error) {
            if (!m_in.Seek(entryEnd)) {
                Stop();
                break;
            }
            Log("\r\nThis Object didnt match the size");
            m_error = false;
            mismatched = true;
        }
    }
    m_hadErrors = mismatched;
    return objects;
}

std::unique_ptr<CDrawObject> CLegacyReader::ReadRecord(int depth)
{
    // The RecordMinimum check up front covers the header fields below, which are read without
    // checks.
    if (m_stopped || m_in.remaining() < RecordMinimum)
        return nullptr;
    Log("\r\n%x: ", unsigned(m_in.pos()));
    quint8 kind = 0;
    quint16 layer = 0;
    qint16 attribute = 0;
    m_in.U8(kind);
    m_in.Skip(2);
    m_in.U16(layer);
    m_in.Skip(63);
    m_in.I16(attribute);
    m_in.Skip(24);
    // Layers above 9 are clamped, so layer 12 becomes 9.
    Header header{kind, std::min<int>(layer, 9), attribute};
    std::unique_ptr<CDrawObject> object = ReadBody(header, depth);
    // If the body's reads ran into the end of the bytes, the reading stops here, even when an
    // object came back.
    if (m_in.metEnd())
        Stop();
    if (!object)
        return nullptr;
    object->SetLayer(header.layer);
    object->SetGrouped(false);
    return object;
}

std::unique_ptr<CDrawObject> CLegacyReader::ReadBody(const Header &header, int depth)
{
    switch (header.kind) {
    case 0:
        return ReadGroup(depth);
    case 1:
        return ReadText();
    case 2:
    case 3:
        return ReadLine(header.kind);
    case 4:
    case 5:
    case 6:
        return ReadBox(header.kind);
    case 7:
    case 12:
    case 13:
        return ReadArc(header.kind);
    case 8:
    case 9:
    case 18:
        return ReadPointList(header.kind);
    case 10:
        return ReadChart();
    case 11:
        return ReadImage();
    case 14:
        return ReadDimension();
    case 15:
        return ReadWall(header);
    case 17:
        return ReadHollowLine();
    case 20:
        return ReadHollowWall();
    default:
        // Kinds 16 and 19, and any kind not listed above, are skipped as unsupported.
        ReadUnsupported(header.kind);
        return nullptr;
    }
}

std::unique_ptr<CDrawObject> CLegacyReader::ReadGroup(int depth)
{
    qint16 count = 0;
    if (!m_in.I16(count) || !m_in.Skip(44))
        return nullptr;
    Log("Group-%d", int(count));
    // The depth check comes after the group's own fields and log line, so the log shows the group
    // that went too deep.
    if (depth >= MaxGroupDepth) {
        m_stopped = true;
        Log("\r\n%x: Groups nested deeper than %d; reading stopped.", unsigned(m_in.pos()), MaxGroupDepth);
        return nullptr;
    }
    CGroup::MemberList members;
    // An unsupported member sets m_error, which ends this loop; the group is then built from the
    // members read before it.
    for (int n = 0; n < count && !m_error && !m_stopped; ++n) {
        // A count that promises more members than the file holds.
        if (m_in.remaining() < RecordMinimum) {
            Stop();
            break;
        }
        if (std::unique_ptr<CDrawObject> member = ReadRecord(depth + 1))
            members.push_back(std::move(member));
    }
    // When only listing, the members are still read so the cursor moves past them, but no group is
    // built.
    if (!m_creating)
        return nullptr;
    // Each member goes to the front: the group holds them in reverse reading order.
    std::reverse(members.begin(), members.end());
    auto group = std::make_unique<CGroup>();
    if (!members.empty())
        group->SetMembers(members);
    if (!group->IsComplete()) {
        Log(" - Deleted");
        return nullptr;
    }
    return group;
}

void CLegacyReader::ReadUnsupported(int kind)
{
    // The flag is set before the log is shown, and the log is shown once for each unsupported
    // record met.
    m_error = true;
    if (kind == 16)
        Log("MultiView");
    else if (kind == 19)
        Log("Horizon Line");
    else
        Log("Unknown-%d- - Deleted", kind);
    ShowResult();
}

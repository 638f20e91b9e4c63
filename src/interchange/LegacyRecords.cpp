// The bodies of the older program's object records, one reader per kind: each reads all of its
// fields before it logs or builds anything, so a body cut short by the end of the file builds
// nothing.
#include "interchange/LegacyReader.h"

#include "core/Settings.h"
#include "interchange/LegacyText.h"
#include "objects/Arc.h"
#include "objects/ArcPie.h"
#include "objects/ArcTangent.h"
#include "objects/Ellipse.h"
#include "objects/FillDescriptor.h"
#include "objects/Freehand.h"
#include "objects/HandleId.h"
#include "objects/HollowLine.h"
#include "objects/HollowWall.h"
#include "objects/Line.h"
#include "objects/Polygon.h"
#include "objects/Rectangle.h"
#include "objects/RndRectangle.h"
#include "objects/SpecialLine.h"
#include "objects/Text.h"
#include "objects/Wall.h"

#include <algorithm>

using platform::ARGB;
using platform::PointF;

namespace
{
constexpr ARGB Black = 0xFF000000u;
constexpr ARGB White = 0xFFFFFFFFu;
// What a fill that names no palette colour becomes: green at half opacity, so it shows.
constexpr ARGB MarkerFill = 0x8040C040u;
constexpr ARGB ChartFill = 0xC04040FFu;
constexpr ARGB ImageFill = 0xC0FF4040u;
constexpr float Hairline = 0.0001f;
constexpr int PaletteColors = 256;
constexpr int WallEndRound = 2;
// Texts are widened by this much through their far corner, so the glyphs of the other program's
// narrower layout fit on their line.
constexpr float TextWidening = 15.0f;

// Only a value with its top bit set (and not -1) names a palette colour, in bits 16..22.
bool namesPaletteColor(qint32 value)
{
    return value != -1 && (quint32(value) & 0x80000000u) != 0;
}

qint64 paletteIndexOf(qint32 value)
{
    return (quint32(value) >> 16) & 0x7F;
}

const platform::Font &readoutFont()
{
    static const platform::Font font(QStringLiteral("Arial"), 10.0f, platform::FontStyleRegular, platform::UnitPixel);
    return font;
}

const char *boxName(int kind)
{
    return kind == 4 ? "Rectangle" : kind == 5 ? "Round Rectangle" : "Ellipse";
}
} // namespace

bool CLegacyReader::ReadShorts(int count, int *values)
{
    for (int i = 0; i < count; ++i) {
        qint16 v = 0;
        if (!m_in.I16(v))
            return false;
        values[i] = v;
    }
    return true;
}

bool CLegacyReader::ReadStyle(Style &style)
{
    quint16 width = 0;
    qint32 penColor = 0, fill = 0;
    if (!m_in.U16(width) || !m_in.I32(penColor) || !m_in.I32(fill) || !m_in.Skip(32))
        return false;
    // The low 12 bits are the width in 1/300 inch.
    const float pixels = float(width & 0x0FFF) / 300.0f * 96.0f + 0.0001f;
    ARGB color = Black;
    if (penColor < PaletteColors) {
        // An index the palette does not hold keeps the width and draws black.
        ColorAt(penColor, color);
        style.pen = platform::Pen(color, pixels);
    } else {
        style.pen = platform::Pen(Black, Hairline);
    }
    ARGB fillColor = MarkerFill;
    if (!namesPaletteColor(fill) || !ColorAt(paletteIndexOf(fill), fillColor))
        fillColor = MarkerFill;
    style.fill = platform::Brush(fillColor);
    return true;
}

bool CLegacyReader::ReadPoints(std::vector<PointF> &points)
{
    quint16 count = 0;
    // The count is checked against the bytes left before any room is made for the points.
    if (!m_in.U16(count) || !m_in.Has(qint64(count) * 4)) {
        m_in.Skip(qint64(count) * 4);
        return false;
    }
    LogNumber(count);
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        int xy[2] = {};
        ReadShorts(2, xy);
        Log(i == 0 ? "(%d,%d)" : "-(%d,%d)", xy[0], xy[1]);
        points.push_back(Convert(xy[0], xy[1]));
    }
    return true;
}

std::unique_ptr<CDrawObject> CLegacyReader::Finish(std::unique_ptr<CDrawObject> object)
{
    if (!m_creating) {
        Log(" - Not Created");
        return nullptr;
    }
    if (!object->FinishCreate(false)) {
        Log(" - Deleted");
        return nullptr;
    }
    return object;
}

std::unique_ptr<CDrawObject> CLegacyReader::TwoPoints(std::unique_ptr<CDrawObject> object, PointF a, PointF b)
{
    object->AddPoint(a);
    object->TrackPoint(b);
    return Finish(std::move(object));
}

std::unique_ptr<CDrawObject> CLegacyReader::ReadText()
{
    Log("Text");
    int box[4] = {};
    quint16 slot = 0, size = 0;
    quint8 skipped = 0, flagsA = 0, flagsB = 0;
    qint32 textColor = 0, background = 0;
    qint16 length = 0;
    QByteArrayView bytes;
    if (!ReadShorts(4, box) || !m_in.U16(slot) || !m_in.U16(size) || !m_in.U8(skipped) || !m_in.U8(flagsA) ||
        !m_in.Skip(2) || !m_in.I32(textColor) || !m_in.I32(background) || !m_in.U8(flagsB) || !m_in.Skip(33) ||
        !m_in.I16(length) || !m_in.Bytes(std::max<int>(length, 0), bytes))
        return nullptr;
    const QString text = LegacyText::DecodeCp932(bytes);
    Log("-%d-", int(length));
    m_log += text;
    Log("(%d,%d)-(%d,%d)", box[0], box[1], box[2], box[3]);

    ARGB color = Black;
    if ((flagsA & 0xFE) != 0 || (flagsB & 0xFC) != 0 || textColor >= PaletteColors || !ColorAt(textColor, color))
        color = Black;
    ARGB backColor = White;
    if (!namesPaletteColor(background) || !ColorAt(paletteIndexOf(background), backColor))
        backColor = White;
    // A slot the table does not hold keeps the default family.
    const QString family = slot >= 1 && slot <= m_fonts.size() && !m_fonts[slot - 1].isEmpty()
                               ? m_fonts[slot - 1]
                               : platform::Font().GetFamily();
    // Sizes are in 1/10.5 point; fonts the program makes measure their em in pixels.
    const float points = float(size) / 10.5f;
    const platform::Font font(family, points * 96.0f / 72.0f, platform::FontStyleRegular, platform::UnitPixel);
    const platform::Pen pen(backColor, 1.0f);
    const platform::Brush brush(color);
    if (!m_creating) {
        Log(" - Not Created");
        return nullptr;
    }
    auto object = std::make_unique<CText>(&pen, &brush, &font, 0, false);
    object->AddPoint(Convert(box[0], box[1]));
    object->TrackPoint(Convert(box[2], box[3]));
    if (!object->FinishCreateText(text)) {
        Log(" - Deleted");
        return nullptr;
    }
    object->SetHandle(HandleId::BottomRight);
    object->MoveHandle(PointF(TextWidening, 0.0f), nullptr, false);
    object->SetHandle(HandleId::None);
    return object;
}

std::unique_ptr<CDrawObject> CLegacyReader::ReadLine(int kind)
{
    Log(kind == 2 ? "Line" : "CoLine");
    Style style;
    int ends[4] = {};
    if (!ReadStyle(style) || !ReadShorts(4, ends) || !m_in.Skip(20 + 18))
        return nullptr;
    Log("(%d,%d)-(%d,%d)", ends[0], ends[1], ends[2], ends[3]);
    return TwoPoints(std::make_unique<CLine>(&style.pen, &style.fill), Convert(ends[0], ends[1]),
                     Convert(ends[2], ends[3]));
}

std::unique_ptr<CDrawObject> CLegacyReader::ReadBox(int kind)
{
    Log(boxName(kind));
    Style style;
    int corners[4] = {};
    qint16 rotated = 0;
    if (!ReadStyle(style) || !ReadShorts(4, corners) || !m_in.Skip(12) || !m_in.I16(rotated) || !m_in.Skip(34))
        return nullptr;
    Log("(%d,%d)-(%d,%d)", corners[0], corners[1], corners[2], corners[3]);
    if (rotated == 0) {
        std::unique_ptr<CDrawObject> object;
        if (kind == 4)
            object = std::make_unique<CRectangle>(&style.pen, &style.fill);
        else if (kind == 5)
            object = std::make_unique<CRndRectangle>(&style.pen, &style.fill);
        else
            object = std::make_unique<CEllipse>(&style.pen, &style.fill);
        return TwoPoints(std::move(object), Convert(corners[0], corners[1]), Convert(corners[2], corners[3]));
    }
    // A turned shape is kept as the polygon of its outline's points.
    std::vector<PointF> points;
    if (!ReadPoints(points))
        return nullptr;
    auto polygon = std::make_unique<CPolygon>(&style.pen, &style.fill);
    for (const PointF &p : points)
        polygon->AddPoint(p);
    return Finish(std::move(polygon));
}

std::unique_ptr<CDrawObject> CLegacyReader::ReadPointList(int kind)
{
    Log(kind == 8 ? "Polygon" : kind == 9 ? "Freehand" : "Studs");
    Style style;
    std::vector<PointF> points;
    if (!ReadStyle(style) || !ReadPoints(points))
        return nullptr;
    // The stud settings (spacing, sizes, kinds) have no counterpart: the outline is kept.
    if (kind == 18 && !m_in.Skip(2 + 2 + 2 + 2 + 2 + 1 + 2 + 8))
        return nullptr;
    std::unique_ptr<CDrawObject> object;
    if (kind == 9)
        object = std::make_unique<CFreehand>(&style.pen, &style.fill);
    else
        object = std::make_unique<CPolygon>(&style.pen, &style.fill);
    // Every point is a defining point: the path runs through them as the file lists them.
    for (const PointF &p : points)
        object->AddPoint(p);
    return Finish(std::move(object));
}

std::unique_ptr<CDrawObject> CLegacyReader::ReadArc(int kind)
{
    if (kind == 13)
        Log("Chord");
    Style style;
    int v[6] = {};
    if (!ReadStyle(style) || !ReadShorts(6, v) || !m_in.Skip(58))
        return nullptr;
    const int x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3], cx = v[4], cy = v[5];
    Log("(%d,%d)-(%d,%d)", x1, y1, x2, y2);
    std::unique_ptr<CDrawObject> arc;
    if (kind == 7)
        arc = std::make_unique<CArc>(&style.pen, &style.fill);
    else if (kind == 12)
        arc = std::make_unique<CArcPie>(&style.pen, &style.fill);
    else
        arc = std::make_unique<CArcTangent>(&style.pen, &style.fill);
    // The quarter runs counter-clockwise on screen from the first end to the second; which end
    // starts the drag follows from the corner of the ends' box the centre sits in.
    const PointF first = Convert(x1, y1), second = Convert(x2, y2);
    const auto add = [&arc](PointF a, PointF b) {
        arc->AddPoint(a);
        arc->TrackPoint(b);
    };
    if (cx < x1 && y2 < cy)
        add(second, first);
    if (x2 < cx && y1 < cy)
        add(first, second);
    if (x1 < cx && cy < y2)
        add(second, first);
    if (cx < x2 && cy < y1)
        add(first, second);
    return Finish(std::move(arc));
}

std::unique_ptr<CDrawObject> CLegacyReader::ReadChart()
{
    Log("Chart");
    if (!m_in.Skip(2 + 42 + 56))
        return nullptr;
    // A chart cannot be brought over: a short marker line says where one was.
    const platform::Pen pen(Black, Hairline);
    const platform::Brush fill(ChartFill);
    return TwoPoints(std::make_unique<CLine>(&pen, &fill), PointF(0, 0), PointF(-10, -10));
}

std::unique_ptr<CDrawObject> CLegacyReader::ReadImage()
{
    Log("Image");
    ShowResult();
    int corners[4] = {};
    if (!ReadShorts(4, corners) || !m_in.Skip(6))
        return nullptr;
    for (int block = 0; block < 2; ++block) {
        qint32 length = 0;
        if (!m_in.I32(length) || !m_in.Skip(length < 0 ? m_in.remaining() + 1 : length))
            return nullptr;
    }
    Log("(%d,%d)-(%d,%d)", corners[0], corners[1], corners[2], corners[3]);
    // The picture's place, as the file gives it, marked by a red box.
    const platform::Pen pen(Black, Hairline);
    const platform::Brush fill(ImageFill);
    return TwoPoints(std::make_unique<CRectangle>(&pen, &fill), PointF(float(corners[0]), float(corners[1])),
                     PointF(float(corners[2]), float(corners[3])));
}

std::unique_ptr<CDrawObject> CLegacyReader::ReadDimension()
{
    Log("Dimension Line");
    Style style;
    int ends[4] = {};
    if (!ReadStyle(style) || !ReadShorts(4, ends) || !m_in.Skip(20 + 18 + 4))
        return nullptr;
    Log("(%d,%d)-(%d,%d)", ends[0], ends[1], ends[2], ends[3]);
    auto line = std::make_unique<CSpecialLine>(&style.pen, &style.fill, &readoutFont());
    std::unique_ptr<CDrawObject> object = TwoPoints(std::move(line), Convert(ends[0], ends[1]), Convert(ends[2], ends[3]));
    if (object)
        object->SetLineCaps(1, 1);
    return object;
}

std::unique_ptr<CDrawObject> CLegacyReader::ReadWall(const Header &header)
{
    Log("Wall");
    Style style;
    int ends[4] = {};
    if (!ReadStyle(style) || !ReadShorts(4, ends) || !m_in.Skip(20 + 18))
        return nullptr;
    // Later versions of the format add bytes, told apart by the record's attribute word.
    const int more = header.attribute == 8 ? 60 : header.attribute > 8 ? 148 : 0;
    if (!m_in.Skip(more))
        return nullptr;
    Log("(%d,%d)-(%d,%d)", ends[0], ends[1], ends[2], ends[3]);
    auto wall = std::make_unique<CWall>(&style.pen, &style.fill, &readoutFont(), WallEndRound, true);
    return TwoPoints(std::move(wall), Convert(ends[0], ends[1]), Convert(ends[2], ends[3]));
}

std::unique_ptr<CDrawObject> CLegacyReader::ReadHollowLine()
{
    Log("HollowLine");
    Style style;
    int ends[4] = {};
    qint16 thickness = 0;
    if (!ReadStyle(style) || !ReadShorts(4, ends) || !m_in.Skip(10) || !m_in.I16(thickness) || !m_in.Skip(48))
        return nullptr;
    Log("(%d,%d)-(%d,%d)", ends[0], ends[1], ends[2], ends[3]);
    // The thickness becomes the setting new hollow lines take, this one first. One that is not
    // positive would make every later hollow line vanish: the setting keeps its value then.
    if (m_creating && thickness > 0)
        settings().HollowLineThickness = float(thickness);
    const platform::Brush white(White);
    return TwoPoints(std::make_unique<CHollowLine>(&style.pen, &white), Convert(ends[0], ends[1]),
                     Convert(ends[2], ends[3]));
}

std::unique_ptr<CDrawObject> CLegacyReader::ReadHollowWall()
{
    Log("HollowWall");
    Style style;
    int ends[4] = {};
    qint16 thickness = 0;
    if (!ReadStyle(style) || !ReadShorts(4, ends) || !m_in.Skip(16) || !m_in.I16(thickness) || !m_in.Skip(2))
        return nullptr;
    Log("(%d,%d)-(%d,%d)", ends[0], ends[1], ends[2], ends[3]);
    if (m_creating && thickness > 0)
        settings().HollowWallThickness = float(thickness);
    // The wall is made with a solid white fill from palette item 1, whatever the palettes hold now.
    FillDescriptor &current = fillDescriptor();
    const FillDescriptor kept = current;
    current.words = {0, 0, White, 1};
    const platform::Brush white(White);
    auto wall = std::make_unique<CHollowWall>(&style.pen, &white, &readoutFont(), WallEndRound, true);
    current = kept;
    return TwoPoints(std::move(wall), Convert(ends[0], ends[1]), Convert(ends[2], ends[3]));
}

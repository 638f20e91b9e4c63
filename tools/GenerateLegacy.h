#pragma once

// Files of the older architecture program for the import tests, the fuzz seeds and
// `make-drawing legacy DIR`, written byte by byte from the layout the reader expects, so a test
// shows which bytes make which object.

#include <QByteArray>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace LegacyBuild
{
inline QByteArray &u8(QByteArray &b, int v)
{
    b.append(char(std::uint8_t(v)));
    return b;
}
inline QByteArray &i16(QByteArray &b, int v)
{
    const auto u = std::uint16_t(v);
    u8(b, u & 0xFF);
    return u8(b, u >> 8);
}
inline QByteArray &i32(QByteArray &b, std::int64_t v)
{
    const auto u = std::uint32_t(v);
    i16(b, int(u & 0xFFFF));
    return i16(b, int(u >> 16));
}
inline QByteArray &zeros(QByteArray &b, int n)
{
    b.append(QByteArray(n, '\0'));
    return b;
}

// The style block: pen width in 1/300 inch (low 12 bits), pen colour (palette index), fill.
struct Style {
    int width = 300;
    std::int64_t pen = 1;
    std::int64_t fill = -1;
};
// A fill value naming palette colour `index`.
inline std::int64_t PaletteFill(int index)
{
    return std::int64_t(0x80000000u | std::uint32_t(index) << 16);
}

inline QByteArray StyleBlock(const Style &s)
{
    QByteArray b;
    i16(b, s.width);
    i32(b, s.pen);
    i32(b, s.fill);
    return zeros(b, 32);
}

// The 94-byte header of an object record.
inline QByteArray Header(int kind, int layer = 0, int attribute = 0)
{
    QByteArray b;
    u8(b, kind);
    zeros(b, 2);
    i16(b, layer);
    zeros(b, 63);
    i16(b, attribute);
    return zeros(b, 24);
}

inline QByteArray Record(int kind, const QByteArray &body, int layer = 0, int attribute = 0)
{
    return Header(kind, layer, attribute) + body;
}

// Kinds 2, 3 (lines) and 14 (dimension line): ends, then 20 and 18 bytes (and 4 more for 14).
inline QByteArray Line(int kind, int x1, int y1, int x2, int y2, const Style &s = {}, int layer = 0)
{
    QByteArray b = StyleBlock(s);
    i16(b, x1), i16(b, y1), i16(b, x2), i16(b, y2);
    zeros(b, 20 + 18 + (kind == 14 ? 4 : 0));
    return Record(kind, b, layer);
}

inline QByteArray PointList(const std::vector<std::pair<int, int>> &points)
{
    QByteArray b;
    i16(b, int(points.size()));
    for (const auto &[x, y] : points)
        i16(b, x), i16(b, y);
    return b;
}

// Kinds 4, 5, 6: a box, or with points a turned shape.
inline QByteArray Box(int kind, int l, int t, int r, int bottom, const Style &s = {},
                      const std::vector<std::pair<int, int>> &turned = {})
{
    QByteArray b = StyleBlock(s);
    i16(b, l), i16(b, t), i16(b, r), i16(b, bottom);
    zeros(b, 12);
    i16(b, turned.empty() ? 0 : 1);
    zeros(b, 34);
    if (!turned.empty())
        b += PointList(turned);
    return Record(kind, b);
}

// Kinds 8, 9 and 18 (studs, with their settings after the points).
inline QByteArray Points(int kind, const std::vector<std::pair<int, int>> &points, const Style &s = {})
{
    QByteArray b = StyleBlock(s) + PointList(points);
    if (kind == 18)
        zeros(b, 21);
    return Record(kind, b);
}

// Kinds 7, 12, 13: first end, second end, centre.
inline QByteArray Arc(int kind, int x1, int y1, int x2, int y2, int cx, int cy, const Style &s = {})
{
    QByteArray b = StyleBlock(s);
    i16(b, x1), i16(b, y1), i16(b, x2), i16(b, y2), i16(b, cx), i16(b, cy);
    return Record(kind, zeros(b, 58));
}

inline QByteArray Chart()
{
    return Record(10, QByteArray(2 + 42 + 56, '\0'));
}

inline QByteArray Image(int x1, int y1, int x2, int y2, int firstBlock = 16, int secondBlock = 40)
{
    QByteArray b;
    i16(b, x1), i16(b, y1), i16(b, x2), i16(b, y2);
    zeros(b, 6);
    i32(b, firstBlock);
    zeros(b, firstBlock);
    i32(b, secondBlock);
    return Record(11, zeros(b, secondBlock));
}

// Kind 15; the attribute word decides how many more bytes follow.
inline QByteArray Wall(int x1, int y1, int x2, int y2, int attribute = 0, const Style &s = {})
{
    QByteArray b = StyleBlock(s);
    i16(b, x1), i16(b, y1), i16(b, x2), i16(b, y2);
    zeros(b, 20 + 18 + (attribute == 8 ? 60 : attribute > 8 ? 148 : 0));
    return Record(15, b, 0, attribute);
}

inline QByteArray HollowLine(int x1, int y1, int x2, int y2, int thickness, const Style &s = {})
{
    QByteArray b = StyleBlock(s);
    i16(b, x1), i16(b, y1), i16(b, x2), i16(b, y2);
    zeros(b, 10);
    i16(b, thickness);
    return Record(17, zeros(b, 48));
}

inline QByteArray HollowWall(int x1, int y1, int x2, int y2, int thickness, const Style &s = {})
{
    QByteArray b = StyleBlock(s);
    i16(b, x1), i16(b, y1), i16(b, x2), i16(b, y2);
    zeros(b, 16);
    i16(b, thickness);
    return Record(20, zeros(b, 2));
}

struct Text {
    int l = 0, t = 0, r = 100, b = 20;
    int fontSlot = 1;
    int size = 105; // 10 points
    int flagsA = 0, flagsB = 0;
    std::int64_t color = 1;
    std::int64_t background = -1;
    QByteArray text = "Hello";
};

inline QByteArray TextRecord(const Text &t, int layer = 0)
{
    QByteArray b;
    i16(b, t.l), i16(b, t.t), i16(b, t.r), i16(b, t.b);
    i16(b, t.fontSlot);
    i16(b, t.size);
    zeros(b, 1);
    u8(b, t.flagsA);
    zeros(b, 2);
    i32(b, t.color);
    i32(b, t.background);
    u8(b, t.flagsB);
    zeros(b, 33);
    i16(b, int(t.text.size()));
    b += t.text;
    return Record(1, b, layer);
}

inline QByteArray Group(const std::vector<QByteArray> &members, int layer = 0, int count = -1)
{
    QByteArray b;
    i16(b, count < 0 ? int(members.size()) : count);
    zeros(b, 44);
    for (const QByteArray &m : members)
        b += m;
    return Record(0, b, layer);
}

// A font table of Shift JIS names; each entry has six leading bytes before its name.
inline QByteArray Fonts(const std::vector<QByteArray> &names)
{
    QByteArray b;
    i16(b, int(names.size()));
    for (const QByteArray &name : names) {
        u8(b, 6 + int(name.size()));
        zeros(b, 6);
        b += name;
    }
    return b;
}

struct Drawing {
    int resolution = 96;
    int vertical = -1; // -1: the same as the horizontal resolution
    int width = 960, height = 480;
    std::vector<std::uint32_t> palette = {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00};
    int patterns = 0;
    std::vector<QByteArray> fonts = {"Arial"};
    QByteArray top;
};

inline QByteArray DrawingFile(const Drawing &d)
{
    QByteArray b(26, 'A');
    i16(b, d.resolution);
    i16(b, d.vertical < 0 ? d.resolution : d.vertical);
    i16(b, d.width);
    i16(b, d.height);
    i16(b, (d.palette.empty() ? 0 : 1) | (d.patterns > 0 ? 2 : 0));
    zeros(b, 1022);
    if (!d.palette.empty()) {
        zeros(b, 4);
        i16(b, int(d.palette.size()));
        for (std::uint32_t rgb : d.palette)
            u8(b, int(rgb >> 16)), u8(b, int(rgb >> 8)), u8(b, int(rgb)), u8(b, 0);
    }
    if (d.patterns > 0) {
        i16(b, d.patterns);
        zeros(b, 16 * d.patterns);
    }
    zeros(b, 459 + 2);
    b += Fonts(d.fonts);
    return b + d.top;
}

struct Entry {
    QByteArray name;
    QByteArray record;
    int extra = 0; // bytes after the record that the entry's size covers
};

inline QByteArray LibraryFile(const std::vector<Entry> &entries, int count = -1)
{
    QByteArray b(31, 'L');
    i16(b, count < 0 ? int(entries.size()) : count);
    for (const Entry &e : entries) {
        QByteArray name = e.name.left(19);
        name.append(QByteArray(19 - name.size(), '\0'));
        const QByteArray rest = Fonts({"Arial"}) + e.record + QByteArray(e.extra, '\0');
        b += name;
        zeros(b, 3);
        i32(b, rest.size());
        b += rest;
    }
    return b;
}

// "ＭＳ 明朝" in Shift JIS: a Japanese font name.
inline QByteArray JapaneseFontName()
{
    return QByteArray("\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9");
}

// One drawing per record kind, a drawing with a palette and Shift JIS font names, a library of
// three objects, a turned rectangle, a text with a background colour and an unsupported MultiView
// record: file name and bytes.
inline std::vector<std::pair<std::string, QByteArray>> SampleFiles()
{
    const auto drawing = [](const QByteArray &record) {
        Drawing d;
        d.top = Group({record});
        return DrawingFile(d);
    };
    const Style red{150, 2, PaletteFill(3)};
    Text background;
    background.background = PaletteFill(3);
    background.color = 2;
    Drawing japanese;
    japanese.fonts = {JapaneseFontName(), "Arial"};
    Text japaneseText;
    japaneseText.fontSlot = 2;
    japaneseText.text = "\x82\xa0\x82\xa2";
    japanese.top = Group({TextRecord(japaneseText)});
    return {
        {"text.aig", drawing(TextRecord(Text{}))},
        {"line.aig", drawing(Line(2, 10, 20, 300, 40, red))},
        {"coline.aig", drawing(Line(3, 10, 20, 300, 40))},
        {"rectangle.aig", drawing(Box(4, 10, 20, 110, 80, red))},
        {"round-rectangle.aig", drawing(Box(5, 10, 20, 110, 80))},
        {"ellipse.aig", drawing(Box(6, 10, 20, 110, 80))},
        {"turned-rectangle.aig", drawing(Box(4, 0, 0, 100, 100, red, {{50, 0}, {100, 50}, {50, 100}, {0, 50}}))},
        {"arc.aig", drawing(Arc(7, 200, 100, 100, 0, 100, 100))},
        {"polygon.aig", drawing(Points(8, {{0, 0}, {100, 0}, {50, 80}}, red))},
        {"freehand.aig", drawing(Points(9, {{0, 0}, {10, 5}, {20, 0}, {30, 5}}))},
        {"chart.aig", drawing(Chart())},
        {"image.aig", drawing(Image(10, 10, 60, 40))},
        {"pie.aig", drawing(Arc(12, 200, 100, 100, 0, 100, 100))},
        {"chord.aig", drawing(Arc(13, 200, 100, 100, 0, 100, 100))},
        {"dimension.aig", drawing(Line(14, 0, 50, 200, 50))},
        {"wall.aig", drawing(Wall(0, 0, 200, 0, 9, red))},
        {"multiview.aig", drawing(Record(16, Group({}) + QByteArray(56, '\0')))},
        {"hollow-line.aig", drawing(HollowLine(0, 0, 200, 0, 6))},
        {"studs.aig", drawing(Points(18, {{0, 0}, {100, 0}, {100, 100}}))},
        {"horizon.aig", drawing(Record(19, QByteArray(64, '\0')))},
        {"hollow-wall.aig", drawing(HollowWall(0, 0, 200, 0, 8))},
        {"text-background.aig", drawing(TextRecord(background))},
        {"japanese-fonts.aig", DrawingFile(japanese)},
        {"three.awl", LibraryFile({{"Door", Group({Line(2, 0, 0, 40, 0), Arc(7, 80, 40, 40, 0, 40, 40)})},
                                   {"Table", Box(4, 0, 0, 60, 40)},
                                   {"Chair", Box(6, 0, 0, 20, 20)}})},
    };
}
} // namespace LegacyBuild

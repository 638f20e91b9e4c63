#include "platform/TextLayout.h"

#include "platform/Font.h"
#include "platform/QtConvert.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>

namespace platform
{

namespace
{

// Glyphs are shaped at a large size and scaled down, so advances carry no pixel rounding.
constexpr float kShapePixels = 1024.0f;

double fraction(StringAlignment a)
{
    return a == StringAlignmentCenter ? 0.5 : a == StringAlignmentFar ? 1.0 : 0.0;
}

struct Line {
    QString text;
    QPainterPath glyphs; // shaping units, baseline at y = 0, starting at x = 0
    double width = 0;    // shaping units
};

struct Block {
    std::vector<Line> lines;
    double scale = 1;                                          // world units per shaping unit
    double lineSpacing = 0;                                    // world units
    double ascent = 0;                                         // world units
    double pad = 0;                                            // world units at each end of a line
    double underlinePos = 0, strikePos = 0, lineThickness = 0; // world units below the baseline
};

// Outlines of glyphs at the shaping size, by font and glyph. FreeType runs a glyph's hinting
// program every time it is asked for an outline, which made every repaint of a drawing with
// labels cost more than all its shapes together; a label's glyphs never change.
class GlyphOutlines
{
public:
    const QPainterPath &Get(const QRawFont &raw, const QString &fontKey, quint32 glyph)
    {
        const Key key{fontKey, glyph};
        auto found = m_paths.constFind(key);
        if (found != m_paths.constEnd())
            return *found;
        // Many fonts and long texts must not grow the cache without end.
        if (m_paths.size() >= MaxGlyphs)
            m_paths.clear();
        return *m_paths.insert(key, raw.pathForGlyph(glyph));
    }

    static QString FontKey(const QRawFont &raw)
    {
        return raw.familyName() + QLatin1Char('|') + raw.styleName() + QLatin1Char('|') +
               QString::number(raw.pixelSize()) + QLatin1Char('|') + QString::number(raw.weight()) + QLatin1Char('|') +
               QString::number(int(raw.style()));
    }

private:
    static constexpr qsizetype MaxGlyphs = 8192;
    using Key = std::pair<QString, quint32>;
    QHash<Key, QPainterPath> m_paths;
};

GlyphOutlines &glyphOutlines()
{
    thread_local GlyphOutlines outlines;
    return outlines;
}

Block layoutBlock(const QString &text, const Font &font, const StringFormat &format, double wrapWidth)
{
    Block b;
    b.scale = font.GetSize() / kShapePixels;
    b.lineSpacing = font.GetHeight();
    b.ascent = font.GetAscent();
    b.pad = format.IsTypographic() ? 0.0 : font.GetSize() / 6.0;
    const QFont qfont = font.ToQFont(kShapePixels);
    const QFontMetricsF fm(qfont);
    b.underlinePos = fm.underlinePos() * b.scale;
    b.strikePos = -fm.strikeOutPos() * b.scale;
    b.lineThickness = std::max(fm.lineWidth(), 1.0) * b.scale;

    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const bool wrap = wrapWidth > 0 && !format.IsNoWrap();
    const double lineWidth = wrap ? std::max(0.0, wrapWidth - 2 * b.pad) / b.scale : 1e9;

    QFont shaping = qfont;
    shaping.setUnderline(false);
    shaping.setStrikeOut(false);
    for (const QString &para : normalized.split(QLatin1Char('\n'))) {
        QTextLayout layout(para, shaping);
        QTextOption option;
        option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        std::vector<QTextLine> lines;
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(lineWidth);
            lines.push_back(l);
        }
        layout.endLayout();
        if (lines.empty()) {
            b.lines.push_back(Line());
            continue;
        }
        for (const QTextLine &l : lines) {
            Line out;
            out.text = para.mid(l.textStart(), l.textLength());
            out.width = l.naturalTextWidth();
            const double baseline = l.y() + l.ascent();
            for (const QGlyphRun &run : l.glyphRuns()) {
                const QRawFont raw = run.rawFont();
                const QString fontKey = GlyphOutlines::FontKey(raw);
                const auto indexes = run.glyphIndexes();
                const auto positions = run.positions();
                for (qsizetype i = 0; i < indexes.size(); ++i) {
                    QPainterPath g = glyphOutlines().Get(raw, fontKey, indexes[i]);
                    g.translate(positions[i].x() - l.x(), positions[i].y() - baseline);
                    out.glyphs.addPath(g);
                }
            }
            b.lines.push_back(std::move(out));
        }
    }
    return b;
}

// Local frame: for vertical text the block is laid out in a frame turned a quarter clockwise.
struct Frame {
    RectF local;
    Matrix toWorld;
};

Frame frameFor(const RectF &layout, bool vertical)
{
    if (!vertical)
        return {layout, Matrix()};
    // Local (u, v) -> world (X + W - v, Y + u): text runs down, lines stack leftwards.
    return {RectF(0, 0, layout.Height, layout.Width), Matrix(0, 1, -1, 0, layout.X + layout.Width, layout.Y)};
}

// Calls place(line, x, baseline) for every line, in the local frame, with the line's left end
// at x on its baseline.
template <typename Place>
void placeLines(const Block &b, const RectF &local, const StringFormat &format, Place place)
{
    const double blockHeight = b.lines.size() * b.lineSpacing;
    const double top = local.Y + (local.Height - blockHeight) * fraction(format.GetLineAlignment());
    for (size_t i = 0; i < b.lines.size(); ++i) {
        const double width = b.lines[i].width * b.scale;
        const double x = local.X + (local.Width - (width + 2 * b.pad)) * fraction(format.GetAlignment()) + b.pad;
        place(b.lines[i], x, top + i * b.lineSpacing + b.ascent);
    }
}

} // namespace

TextLayout::TextLayout(const QString &text, const QString &family, int style, float emSize, const StringFormat *format)
    : m_text(text), m_family(family), m_style(style), m_emSize(emSize), m_format(format ? *format : StringFormat())
{
}

Path TextLayout::Outline(const RectF &layout) const
{
    const Font font(m_family, m_emSize, m_style);
    const Frame frame = frameFor(layout, m_format.IsVertical());
    const Block b = layoutBlock(m_text, font, m_format, frame.local.Width);
    QPainterPath all;
    all.setFillRule(Qt::WindingFill);
    placeLines(b, frame.local, m_format, [&](const Line &line, double x, double baseline) {
        const double width = line.width * b.scale;
        QTransform place;
        place.translate(x, baseline);
        place.scale(b.scale, b.scale);
        all.addPath(place.map(line.glyphs));
        if (width > 0 && (font.IsUnderline() || font.IsStrikeout())) {
            if (font.IsUnderline())
                all.addRect(QRectF(x, baseline + b.underlinePos, width, b.lineThickness));
            if (font.IsStrikeout())
                all.addRect(QRectF(x, baseline + b.strikePos, width, b.lineThickness));
        }
    });
    Path out = fromQt(all, FillModeAlternate);
    if (!frame.toWorld.IsIdentity())
        out.Transform(frame.toWorld);
    return out;
}

void TextLayout::DrawText(QPainter &painter, const RectF &layout) const
{
    const Font font(m_family, m_emSize, m_style);
    const Frame frame = frameFor(layout, m_format.IsVertical());
    const Block b = layoutBlock(m_text, font, m_format, frame.local.Width);
    // The lines are drawn at the shaping size and scaled down, so every glyph lands where the
    // outline of the same text would.
    painter.setFont(font.ToQFont(kShapePixels));
    const QTransform outer = painter.transform();
    const QTransform toWorld = toQt(frame.toWorld);
    placeLines(b, frame.local, m_format, [&](const Line &line, double x, double baseline) {
        if (line.text.isEmpty())
            return;
        QTransform place;
        place.translate(x, baseline);
        place.scale(b.scale, b.scale);
        painter.setTransform(place * toWorld * outer);
        painter.drawText(QPointF(0, 0), line.text);
    });
    painter.setTransform(outer);
}

RectF TextLayout::Measure(const RectF &layout, int *linesFilled) const
{
    const Font font(m_family, m_emSize, m_style);
    const Frame frame = frameFor(layout, m_format.IsVertical());
    const Block b = layoutBlock(m_text, font, m_format, frame.local.Width);
    double widest = 0;
    for (const Line &l : b.lines)
        widest = std::max(widest, l.width * b.scale);
    const double w = m_text.isEmpty() ? 0.0 : widest + 2 * b.pad;
    const double h = m_text.isEmpty() ? 0.0 : b.lines.size() * b.lineSpacing;
    const double x = frame.local.X + (frame.local.Width - w) * fraction(m_format.GetAlignment());
    const double y = frame.local.Y + (frame.local.Height - h) * fraction(m_format.GetLineAlignment());
    if (linesFilled)
        *linesFilled = m_text.isEmpty() ? 0 : int(b.lines.size());
    Path box;
    box.AddRectangle(RectF(float(x), float(y), float(w), float(h)));
    box.Transform(frame.toWorld);
    return box.GetBounds();
}

} // namespace platform

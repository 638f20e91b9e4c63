#include "platform/Font.h"

#include "platform/InternTable.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>

#include <cmath>
#include <map>
#include <mutex>

namespace platform
{

namespace
{

// The Windows core faces map onto their metric-compatible Liberation faces, so text lays out with
// the advances and line spacing the drawings were made with.
void installSubstitutions()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    });
}

int16_t be16(const QByteArray &t, int at)
{
    return int16_t((uint8_t(t[at]) << 8) | uint8_t(t[at + 1]));
}

// Metrics are read at a large size so that hinting and integer rounding do not distort them.
constexpr float kReferencePixels = 1024.0f;

struct DesignMetrics {
    double ascent = 0.9;
    double descent = 0.2;
    double lineSpacing = 1.15;
};

DesignMetrics readMetrics(const Font &font)
{
    DesignMetrics m;
    const QRawFont raw = font.ToRawFont(kReferencePixels);
    if (!raw.isValid())
        return m;
    const double em = raw.unitsPerEm() > 0 ? raw.unitsPerEm() : 2048.0;
    // Line spacing as GDI+ reports it: the horizontal header's ascender - descender + line gap.
    const QByteArray hhea = raw.fontTable("hhea");
    if (hhea.size() >= 10) {
        const double asc = be16(hhea, 4), desc = -double(be16(hhea, 6)), gap = be16(hhea, 8);
        m.ascent = asc / em;
        m.descent = desc / em;
        m.lineSpacing = (asc + desc + gap) / em;
    } else {
        m.ascent = raw.ascent() / kReferencePixels;
        m.descent = raw.descent() / kReferencePixels;
        m.lineSpacing = (raw.ascent() + raw.descent() + raw.leading()) / kReferencePixels;
    }
    // Windows ascent/descent (what GDI+ places the first baseline by) when the font carries them.
    const QByteArray os2 = raw.fontTable("OS/2");
    if (os2.size() >= 78) {
        const double winAscent = uint16_t(be16(os2, 74)), winDescent = uint16_t(be16(os2, 76));
        if (winAscent > 0) {
            m.ascent = winAscent / em;
            m.descent = winDescent / em;
        }
    }
    return m;
}

// Reading the face's tables is far slower than the layout that needs them; faces do not change
// while the program runs.
DesignMetrics designMetrics(const Font &font)
{
    static std::map<std::pair<QString, int>, DesignMetrics> cache;
    const std::pair<QString, int> key(font.GetFamily().toLower(), font.GetStyle() & FontStyleBoldItalic);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, readMetrics(font)).first;
    return it->second;
}

} // namespace

Font::Font(const QString &family, float emSize, int style, Unit unit) : d(new Value)
{
    d->family = family;
    d->size = emSize;
    d->style = style;
    d->unit = unit;
    // No font machinery is touched here: fonts may be made before the application object exists.
}

void Font::Intern()
{
    InternTable<Value>::Intern(d, [](const Value &v) { return qHashMulti(0, v.family, v.size, v.style, int(v.unit)); });
}

float Font::GetSizeInPixels(float dpi) const
{
    switch (d->unit) {
    case UnitPoint:
        return d->size * dpi / 72.0f;
    case UnitInch:
        return d->size * dpi;
    case UnitDocument:
        return d->size * dpi / 300.0f;
    case UnitMillimeter:
        return d->size * dpi / 25.4f;
    default:
        return d->size;
    }
}

float Font::GetHeight(float dpi) const
{
    return float(designMetrics(*this).lineSpacing * GetSizeInPixels(dpi));
}

float Font::GetAscent(float dpi) const
{
    return float(designMetrics(*this).ascent * GetSizeInPixels(dpi));
}

float Font::GetDescent(float dpi) const
{
    return float(designMetrics(*this).descent * GetSizeInPixels(dpi));
}

bool Font::IsAvailable() const
{
    const QFont f = ToQFont(kReferencePixels);
    return QFontInfo(f).family().compare(f.family(), Qt::CaseInsensitive) == 0 || QFontDatabase::hasFamily(d->family) ||
           QFont::substitute(d->family) != d->family;
}

QFont Font::ToQFont(float pixelSize) const
{
    installSubstitutions();
    QFont f(d->family);
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setBold(IsBold());
    f.setItalic(IsItalic());
    f.setUnderline(IsUnderline());
    f.setStrikeOut(IsStrikeout());
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

QRawFont Font::ToRawFont(float pixelSize) const
{
    QRawFont raw = QRawFont::fromFont(ToQFont(kReferencePixels));
    if (raw.isValid())
        raw.setPixelSize(pixelSize);
    return raw;
}

} // namespace platform

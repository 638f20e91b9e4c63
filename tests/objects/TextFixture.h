#pragma once

#include "ShapeTestSupport.h"

#include "objects/Text.h"
#include "objects/TextVector.h"

#include <functional>
#include <ostream>

// The two text kinds, made with the attribute constructor.
struct TextKind {
    const char *name;
    int type;
    std::function<std::unique_ptr<CAbstractText>(const platform::Pen *, const platform::Brush *, const platform::Font *,
                                                 int alignment, bool vertical)>
        make;
};

inline void PrintTo(const TextKind &kind, std::ostream *os)
{
    *os << kind.name;
}

template <class Kind>
std::unique_ptr<CAbstractText> makeTextKind(const platform::Pen *pen, const platform::Brush *brush,
                                            const platform::Font *font, int alignment, bool vertical)
{
    return std::make_unique<Kind>(pen, brush, font, alignment, vertical);
}

inline const std::vector<TextKind> &textKinds()
{
    static const std::vector<TextKind> kinds{
        {"Text", 2, makeTextKind<CText>},
        {"VectorText", 3, makeTextKind<CTextVector>},
    };
    return kinds;
}

// The text tool's gesture: drag the box, release, then hand over the typed text.
inline bool typeText(CDrawObject &text, platform::PointF from, platform::PointF to, const QString &typed)
{
    text.AddPoint(from);
    text.TrackPoint(to);
    return text.FinishCreate(true) && text.FinishCreateText(typed);
}

// Keeps the process-wide state, records beeps and gives every test the same attributes.
class TextTest : public ShapeTest
{
protected:
    std::unique_ptr<CAbstractText> make(const TextKind &kind, int alignment = 0, bool vertical = false,
                                        bool withPen = true, bool withBrush = true) const
    {
        return kind.make(withPen ? &pen : nullptr, withBrush ? &brush : nullptr, &font, alignment, vertical);
    }

    const platform::Pen pen{0xFFFF0000, 1.0f};
    const platform::Brush brush{0xFF000000};
    const platform::Font font{QStringLiteral("Arial"), 20.0f};
};

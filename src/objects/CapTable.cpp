#include "objects/CapTable.h"

#include "platform/Pen.h"

namespace
{

// The custom cap shapes of kinds 1..12 (triangles, arrows, cross, strokes, circle) are built into
// this table once they exist; until then every kind, known or not, ends the line flat. Kinds
// themselves are kept by the objects and stored unchanged, so drawings keep their caps.
void applyEnd(platform::Pen &pen, int kind, bool start)
{
    (void)kind;
    if (start)
        pen.SetStartCap(platform::LineCapFlat);
    else
        pen.SetEndCap(platform::LineCapFlat);
}

} // namespace

void ApplyCapKinds(platform::Pen &pen, int startKind, int endKind)
{
    applyEnd(pen, startKind, true);
    applyEnd(pen, endKind, false);
}

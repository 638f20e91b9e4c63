#include "objects/Line.h"

CLine::CLine(const Pen *pen, const Brush *brush) : CAbstractLine(pen, brush)
{
    SetKindFlags(ObjectFlags::NoFill | ObjectFlags::NoFont);
}

QString CLine::GetTypeName() const
{
    return QStringLiteral("Line");
}

std::unique_ptr<CDrawObject> CLine::Clone() const
{
    auto copy = std::make_unique<CLine>(m_pen.get(), m_brush.get());
    CloneLineInto(*copy);
    return copy;
}

bool CLine::FinishCreate(bool interactive)
{
    NoteChange();
    (void)interactive;
    if (IsComplete())
        return true;
    m_points.resize(2);
    m_pointCount = 2;
    Rebuild(ToleranceWidenedPen());
    m_angle = Direction();
    m_path.CloseFigure();
    // A plain line is kept even without length: a click leaves a dot the user can see and grab.
    SetFlag(ObjectFlags::Complete, true);
    return true;
}

/*
 * The measuring tape takes its look from one shared black pen with round anchors, recoloured and
 * resized from the pen the tool gives. While points are tracked it fills the size read-outs with
 * length and direction when dimensions are shown. It is drawn only while it stays incomplete;
 * finishing always fails, and so do Save and Load.
 */
#include "objects/Scale.h"

#include "core/Settings.h"
#include "measure/UnitUtils.h"
#include "objects/AbstractLine.h"
#include "platform/Graphics.h"

#include <cmath>

using namespace platform;

namespace
{
// Solid black, one unit wide, with round anchors so both ends of the measure stand out.
const Pen &measuringPen()
{
    // Built once on first use and shared; each tape copies it rather than changing it.
    static const Pen pen = [] {
        Pen p(0xFF000000, 1.0f);
        p.SetStartCap(LineCapRoundAnchor);
        p.SetEndCap(LineCapRoundAnchor);
        return p;
    }();
    return pen;
}

} // namespace

CScale::CScale(const Pen *pen, const Brush *brush)
{
    (void)brush;
    // The tool hands over a pen one screen pixel wide at the zoom of the measurement.
    if (pen) {
        m_measurePen = measuringPen();
        m_measurePen->SetWidth(pen->GetWidth());
        m_measurePen->SetColor(pen->GetColor());
    }
    SetKindFlags(ObjectFlags::NoFill | ObjectFlags::NoOutline | ObjectFlags::NoFont);
}

void CScale::TrackPoint(PointF point)
{
    NoteChange();
    CDrawObject::TrackPoint(point);
    if (!settings().ShowDimensions)
        return;
    const PointF a = m_points[0];
    const PointF b = m_points[1];
    Side().widthText = FormatLength(std::hypot(b.X - a.X, b.Y - a.Y), LengthModeLabel);
    Side().heightText = CAbstractLine::DirectionReadout(CAbstractLine::DirectionOf(a, b));
    const float zoom = ViewZoom();
    const float chars = float(GetWidthText().size() + GetHeightText().size());
    // The bounds grow by a box at the tracked point, 8 units a read-out character wide and 12
    // tall, divided by the zoom so it keeps its screen size: 10 characters at zoom 2 add 40 by 6.
    RectF::Union(m_bounds, m_bounds, RectF(point.X, point.Y, 8.0f * chars / zoom, 12.0f / zoom));
}

bool CScale::FinishCreate(bool interactive)
{
    NoteChange();
    (void)interactive;
    SetFlag(ObjectFlags::Complete, false);
    return false;
}

void CScale::Draw(Graphics *g, int mode)
{
    (void)mode;
    if (!g || !m_visible || IsComplete() || m_points.size() < 2)
        return;
    const PointF a = m_points[0];
    const PointF b = m_points[1];
    g->DrawLine(m_measurePen ? *m_measurePen : measuringPen(), a, b);
    g->DrawString(GetWidthText() + GetHeightText(), ReadoutFont(), PointF((a.X + b.X) / 2, (a.Y + b.Y) / 2), nullptr,
                  ReadoutBrush());
}

bool CScale::Save(CFile *file) const
{
    (void)file;
    return false;
}

bool CScale::Load(CFile *file)
{
    NoteChange();
    (void)file;
    return false;
}

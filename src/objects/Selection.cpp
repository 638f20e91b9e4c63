/*
 * The marquee keeps its bounds as the box between its two points, at each tracked move and on
 * finishing. It is drawn as a faint fill with a stronger outline, only while incomplete; finishing
 * completes it only for a real drag, and Save and Load always fail.
 */
#include "objects/Selection.h"

#include "objects/ObjectGeometry.h"
#include "platform/Graphics.h"

using namespace platform;

namespace
{
constexpr ARGB MarqueeFill = 0x20000080;
constexpr ARGB MarqueeOutline = 0xC0000080;
constexpr float MarqueeOutlineWidth = 0.06f;
// A drag shorter than this in either direction is a click, not a marquee.
constexpr float MinimumExtent = 2.0f;
} // namespace

CSelection::CSelection()
{
    SetKindFlags(ObjectFlags::NoFill | ObjectFlags::NoOutline | ObjectFlags::NoFont);
}

std::unique_ptr<CDrawObject> CSelection::Clone() const
{
    auto copy = std::make_unique<CSelection>();
    CloneBaseInto(*copy, ClonePoints);
    return copy;
}

void CSelection::TrackPoint(PointF point)
{
    NoteChange();
    CDrawObject::TrackPoint(point);
    m_bounds = ObjectGeometry::RectFromPoints(m_points[0], m_points[1]);
}

bool CSelection::FinishCreate(bool interactive)
{
    NoteChange();
    (void)interactive;
    // A finish without two points pads them with default points, so the indexing below stays in
    // range.
    if (m_points.size() < 2)
        m_points.resize(2);
    m_bounds = ObjectGeometry::RectFromPoints(m_points[0], m_points[1]);
    // Both sides must exceed 2: a drag 3 wide and 2 tall is refused as a click.
    const bool valid = m_bounds.Width > MinimumExtent && m_bounds.Height > MinimumExtent;
    SetFlag(ObjectFlags::Complete, valid);
    return valid;
}

void CSelection::Draw(Graphics *g, int mode)
{
    (void)mode;
    if (!g || !m_visible || IsComplete())
        return;
    g->FillRectangle(Brush(MarqueeFill), m_bounds);
    g->DrawRectangle(Pen(MarqueeOutline, MarqueeOutlineWidth), m_bounds);
}

bool CSelection::Save(CFile *file) const
{
    (void)file;
    return false;
}

bool CSelection::Load(CFile *file)
{
    NoteChange();
    (void)file;
    return false;
}

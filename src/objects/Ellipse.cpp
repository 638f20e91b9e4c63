/*
 * Creates an ellipse inscribed in the box spanned by the first two creation points. While the
 * object is being created, Draw previews the ellipse straight from those points. Once it is
 * complete, the ellipse is stored as a path and drawing passes to the rectangle base.
 */
#include "objects/Ellipse.h"

#include "core/StringTable.h"
#include "objects/ObjectGeometry.h"
#include "platform/Graphics.h"

using ObjectGeometry::RectFromPoints;

std::unique_ptr<CDrawObject> CEllipse::Clone() const
{
    auto copy = std::make_unique<CEllipse>(m_pen.get(), m_brush.get());
    CloneShapeInto(*copy, CloneHandle);
    return copy;
}

QString CEllipse::GetTypeName() const
{
    return LoadString(IDS_TYPE_ELLIPSE);
}

bool CEllipse::FinishCreate(bool interactive)
{
    NoteChange();
    (void)interactive;
    if (IsComplete())
        return true;
    m_points.shrink_to_fit();
    m_path.Reset();
    // With fewer than two points there is no box, so creation is refused.
    if (m_points.size() < 2) {
        return RefuseCreation();
    }
    m_path.AddEllipse(RectFromPoints(m_points[0], m_points[1]));
    return CompleteFromPath();
}

void CEllipse::Draw(Graphics *g, int mode)
{
    if (!g || !m_visible)
        return;
    // Hands over to the base once the ellipse is complete, or while no box exists yet.
    if (IsComplete() || m_points.size() < 2) {
        CRectangle::Draw(g, mode);
        return;
    }
    const RectF box = RectFromPoints(m_points[0], m_points[1]);
    if (m_brush)
        g->FillEllipse(*m_brush, box);
    // A pen of zero width draws nothing, so the outline is skipped.
    if (m_pen && m_pen->GetWidth() != 0.0f)
        g->DrawEllipse(*m_pen, box);
    DrawCreationReadouts(*g);
}

/*
 * The plain box's copy, properties form and record, plus the creation helpers that the path-built
 * subclasses reuse. Save writes the base record and then the path record, and Load reads them in
 * the same order; the && stops at the first part that fails.
 */
#include "objects/Rectangle.h"

#include "core/StringTable.h"
#include "objects/PropertiesForms.h"
#include "platform/Graphics.h"

std::unique_ptr<CDrawObject> CRectangle::Clone() const
{
    auto copy = std::make_unique<CRectangle>(m_pen.get(), m_brush.get());
    CloneShapeInto(*copy);
    return copy;
}

void CRectangle::CloneShapeInto(CDrawObject &copy, unsigned extras) const
{
    CloneBaseInto(copy, CloneLockAndSelect | extras);
}

void CRectangle::ShowProperties()
{
    ShowBoxProperties(*this, PropertiesTypeText(), OffersTexture());
}

QString CRectangle::GetTypeName() const
{
    return LoadString(IDS_TYPE_RECTANGLE);
}

bool CRectangle::Save(CFile *file) const
{
    return CDrawObject::Save(file) && SavePathRecord(*file);
}

bool CRectangle::Load(CFile *file)
{
    NoteChange();
    return CDrawObject::Load(file) && LoadPathRecord(*file);
}

std::vector<CDrawObject::PointF> CRectangle::CreationPoints() const
{
    // One more than the clicked count, for the rubber-band point, capped by what is stored: a
    // count of 3 with 5 stored points gives 4, and a negative count gives 1.
    const size_t wanted = size_t(std::max(m_pointCount, 0)) + 1;
    const size_t used = std::min(wanted, m_points.size());
    return std::vector<PointF>(m_points.begin(), m_points.begin() + std::ptrdiff_t(used));
}

void CRectangle::DropCreationPoints()
{
    DropCreationState();
    RefreshBounds();
}

bool CRectangle::CompleteFromPath()
{
    DropCreationPoints();
    return CompleteIfNotEmpty();
}

void CRectangle::DrawLivePath(Graphics &g) const
{
    if (m_brush)
        g.FillPath(*m_brush, m_path);
    // A zero-width pen draws no outline.
    if (m_pen && m_pen->GetWidth() != 0.0f)
        g.DrawPath(*m_pen, m_path);
    DrawCreationReadouts(g);
}

/*
 * Normal text as a box object: its path is only the rectangle between the two stored points, and
 * the string is drawn into the bounds at every paint. Rotation and flip only record a change, so
 * the box stays axis-aligned.
 */
#include "objects/Text.h"

#include "core/StringTable.h"
#include "objects/ObjectGeometry.h"
#include "objects/ObjectPaintCache.h"
#include "objects/PropertiesForms.h"
#include "platform/Graphics.h"

using namespace platform;

std::unique_ptr<CDrawObject> CText::Clone() const
{
    auto copy = std::make_unique<CText>(m_pen.get(), m_brush.get(), m_font.get(), m_textAlignment,
                                        HasFlag(ObjectFlags::VerticalText));
    CloneTextInto(*copy);
    return copy;
}

void CText::ShowProperties()
{
    // Normal text never rotates, so a typed rotation changes nothing.
    ShowBoxProperties(*this, GetTypeName(), true);
}

QString CText::GetTypeName() const
{
    return LoadString(IDS_TYPE_TEXT);
}

void CText::Rotate(float degrees, const RectF *about)
{
    NoteChange();
    (void)degrees;
    (void)about;
}

void CText::Flip(int sx, int sy, const RectF *about)
{
    NoteChange();
    (void)sx;
    (void)sy;
    (void)about;
}

void CText::BuildTextPath(const RectF &box)
{
    m_path.AddRectangle(box);
}

void CText::DrawGlyphs(Graphics &g, const Brush &brush)
{
    if (!m_font)
        return;
    const StringFormat format = TextFormat();
    // The layout rectangle is m_bounds, so the RefreshBounds after each path rebuild is what moves
    // and resizes the text.
    g.DrawString(m_text, *m_font, m_bounds, &format, brush, PaintCache().text);
}

void CText::RebuildBoxPath()
{
    m_path.Reset();
    m_path.AddRectangle(ObjectGeometry::RectFromPoints(m_points[0], m_points[1]));
    RefreshBounds();
}

void CText::MoveHandle(PointF delta, const RectF *box, bool quiet)
{
    NoteChange();
    if (IsLocked() || IsGhost())
        return;
    const RectF work = box ? *box : m_bounds;
    // The next handle is worked out from the box before the points move; with Reshape set, the
    // dragged handle stays the same.
    const int next = HasFlag(ObjectFlags::Reshape) ? m_currentHandle : HandleAfterDrag(m_currentHandle, delta, work);
    MoveBoxPoints(delta, box);
    m_currentHandle = next;
    RebuildBoxPath();
    // Only a direct drag that is not quiet restores a box squashed flat.
    if (!box && !quiet)
        GrowBackIfFlat();
    UpdateResizeReadouts();
}

bool CText::Save(CFile *file) const
{
    return CDrawObject::Save(file) && SaveText(*file) && SaveTwoPoints(*file);
}

bool CText::Load(CFile *file)
{
    NoteChange();
    if (!CDrawObject::Load(file) || !LoadText(*file) || !LoadTwoPoints(*file))
        return false;
    // Path and bounds come from the loaded points first, so the texture is aligned to the loaded
    // box.
    RebuildBoxPath();
    AlignTextureToBounds();
    return true;
}

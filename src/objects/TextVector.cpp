#include "objects/TextVector.h"

#include "core/StringTable.h"
#include "objects/PropertiesForms.h"
#include "platform/File.h"
#include "platform/Graphics.h"

using namespace platform;

namespace
{
// Laid out at creation slightly under the font's size, so the glyphs keep clear of the box edges.
constexpr float CreationShrink = 0.5f;
constexpr float AlignmentGrowth = 2.0f;
} // namespace

std::unique_ptr<CDrawObject> CTextVector::Clone() const
{
    auto copy = std::make_unique<CTextVector>(m_pen.get(), m_brush.get(), m_font.get(), m_textAlignment,
                                              HasFlag(ObjectFlags::VerticalText));
    CloneTextInto(*copy);
    copy->m_path.SetFillMode(m_path.GetFillMode());
    return copy;
}

void CTextVector::ShowProperties()
{
    ShowBoxProperties(*this, GetTypeName(), true);
}

QString CTextVector::GetTypeName() const
{
    return LoadString(IDS_TYPE_VECTOR_TEXT);
}

void CTextVector::LayGlyphs(float emSize, const RectF &layout)
{
    m_path.Reset();
    if (!m_font)
        return;
    const StringFormat format = TextFormat();
    m_path.AddString(m_text, m_font->GetFamily(), m_font->GetStyle(), emSize, layout, &format);
    // Glyph contours may overlap (accents, joined strokes): the union is the letter.
    m_path.SetFillMode(FillModeWinding);
    // A turned text stays turned when its text, font or alignment changes: the angle it reports
    // (and that the properties dialog turns from) must keep describing its glyphs.
    if (m_angle != 0.0f) {
        SetRotationAbout(m_path.GetBounds().GetCenter(), m_angle);
        TransformPath(WorkMatrix());
    }
}

bool CTextVector::Relayout()
{
    if (HasFlag(ObjectFlags::NoFont) || !m_font)
        return false;
    LayGlyphs(m_font->GetSize(), TextBox());
    RefreshBounds();
    return true;
}

void CTextVector::BuildTextPath(const RectF &box)
{
    if (m_font)
        LayGlyphs(m_font->GetSize() - CreationShrink, box);
}

void CTextVector::DrawGlyphs(Graphics &g, const Brush &brush)
{
    g.FillPath(brush, m_path);
}

void CTextVector::MoveHandle(PointF delta, const RectF *box, bool quiet)
{
    NoteChange();
    if (IsLocked() || IsGhost())
        return;
    MoveBoxPoints(delta, box);
    // The glyphs stretch with the box.
    CDrawObject::MoveHandle(delta, box, quiet);
}

void CTextVector::SetFont(const Font *font, bool vertical)
{
    NoteChange();
    CDrawObject::SetFont(font, vertical);
    Relayout();
}

void CTextVector::SetTextAlignment(int alignment)
{
    NoteChange();
    CDrawObject::SetTextAlignment(alignment);
    if (!Relayout())
        return;
    // The full size is a little larger than the creation size; a short drag of the bottom-right
    // corner stretches the new glyphs a little more, as the user expects after a re-layout.
    SetHandle(HandleId::BottomRight);
    MoveHandle(PointF(AlignmentGrowth, AlignmentGrowth), nullptr, false);
}

bool CTextVector::Save(CFile *file) const
{
    return CDrawObject::Save(file) && SaveText(*file) && SavePathRecord(*file) && SaveTwoPoints(*file);
}

bool CTextVector::Load(CFile *file)
{
    NoteChange();
    if (!CDrawObject::Load(file) || !LoadText(*file) || !LoadPathRecord(*file) || !LoadTwoPoints(*file))
        return false;
    // The record keeps no fill mode; the glyphs were made to be filled with the winding rule.
    m_path.SetFillMode(FillModeWinding);
    return true;
}

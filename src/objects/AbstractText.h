#pragma once

#include "objects/DrawObject.h"
#include "platform/StringFormat.h"

// What normal and vector text share: the string, the box it is laid out in (two defining points,
// top-left then bottom-right), hit tests against that box rather than the path, and a drawing in
// which the pen's colour fills the box behind the text and the brush paints the glyphs.
class CAbstractText : public CDrawObject
{
public:
    CAbstractText();
    // The font is copied; vertical text runs top to bottom with its columns from right to left.
    CAbstractText(const Pen *pen, const Brush *brush, const Font *font, int alignment, bool vertical);

    bool FinishCreate(bool interactive) override;
    bool FinishCreateText(const QString &text) override;
    void Draw(Graphics *g, int mode) override;
    bool IntersectsRect(RectF rect, int mode) override;
    bool HitTest(PointF point, int mode) override;

    const QString &GetText() const { return m_text; }
    // Makes a finished text wait for its text again, typed over the box of its two points: the
    // in-place editor hands the new text over with FinishCreateText.
    void ReopenText();

protected:
    // Builds the kind's path for a text just taken, laid out in `box`; the bounds are refreshed
    // from it afterwards.
    virtual void BuildTextPath(const RectF &box) = 0;
    // Paints the glyphs of a finished text with the brush.
    virtual void DrawGlyphs(Graphics &g, const Brush &brush) = 0;

    // The alignment of the object and, for vertical text, the right-to-left vertical direction.
    platform::StringFormat TextFormat() const;
    // The box the text was typed into, spanned by the two defining points. A new font or alignment
    // lays vector glyphs out in it again: the glyphs' own bounds are narrower than the padded lines
    // they came from, so laying them out there would break every line apart.
    RectF TextBox() const;
    // Moves the box points for a drag by `delta` of the current handle, within *box when a group
    // resizes its members, and puts them back in top-left, bottom-right order.
    void MoveBoxPoints(PointF delta, const RectF *box);
    void CloneTextInto(CAbstractText &copy) const;
    bool SaveText(CFile &file) const;
    bool LoadText(CFile &file);

    QString m_text;

private:
    void NormalizeBoxPoints();
    void DrawTextPreview(Graphics &g);
    void DrawTextGhost(Graphics &g);
    void DrawTextNormal(Graphics &g);
};

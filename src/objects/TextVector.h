#pragma once

#include "objects/AbstractText.h"

// Vector text: the string becomes glyph outlines once, so the text rotates, flips and stretches
// like any path. A new font or alignment lays the outlines out again.
class CTextVector : public CAbstractText
{
public:
    using CAbstractText::CAbstractText;

    int GetType() const override { return 3; }
    std::unique_ptr<CDrawObject> Clone() const override;
    void ShowProperties() override;
    QString GetTypeName() const override;
    void MoveHandle(PointF delta, const RectF *box, bool quiet) override;
    void SetFont(const Font *font, bool vertical) override;
    void SetTextAlignment(int alignment) override;
    bool Save(CFile *file) const override;
    bool Load(CFile *file) override;

protected:
    void BuildTextPath(const RectF &box) override;
    void DrawGlyphs(Graphics &g, const Brush &brush) override;

private:
    // Replaces the path by the outlines of the text at `emSize`, laid out in `layout`.
    void LayGlyphs(float emSize, const RectF &layout);
    // Lays the glyphs out again at the font's full size in the typed box; false when there is no
    // font to lay them out with.
    bool Relayout();
};

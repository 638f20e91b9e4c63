#pragma once

#include "objects/AbstractText.h"

// Normal text: the string is laid out in its box at every paint. The box can be resized but the
// text never rotates or flips.
class CText : public CAbstractText
{
public:
    using CAbstractText::CAbstractText;

    int GetType() const override { return 2; }
    std::unique_ptr<CDrawObject> Clone() const override;
    void ShowProperties() override;
    QString GetTypeName() const override;
    void Rotate(float degrees, const RectF *about) override;
    void MoveHandle(PointF delta, const RectF *box, bool quiet) override;
    void Flip(int sx, int sy, const RectF *about) override;
    bool Save(CFile *file) const override;
    bool Load(CFile *file) override;

protected:
    void BuildTextPath(const RectF &box) override;
    void DrawGlyphs(Graphics &g, const Brush &brush) override;

private:
    void RebuildBoxPath();
};

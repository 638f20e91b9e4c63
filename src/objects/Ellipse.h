/*
 * Declares the ellipse kind, a rectangle subclass with type code 10 that overrides cloning,
 * naming, creation and drawing.
 */
#pragma once

#include "objects/Rectangle.h"

// The ellipse inscribed in the dragged box.
class CEllipse : public CRectangle
{
public:
    CEllipse() = default;
    CEllipse(const Pen *pen, const Brush *brush) : CRectangle(pen, brush) {}

    int GetType() const override { return 10; }
    std::unique_ptr<CDrawObject> Clone() const override;
    QString GetTypeName() const override;
    bool FinishCreate(bool interactive) override;
    void Draw(Graphics *g, int mode) override;
};

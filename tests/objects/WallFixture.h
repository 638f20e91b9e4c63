#pragma once

#include "LineFixture.h"

#include "objects/FillDescriptor.h"
#include "objects/HollowLine.h"
#include "objects/HollowWall.h"
#include "objects/Wall.h"
#include "platform/Graphics.h"
#include "support/Canvas.h"
#include "support/ExpectRect.h"

#include <QImage>

// A finished wall of the kind from a to b, made through the creation protocol with a black pen of
// width 2, a white fill and a 12-pixel label font unless given others.
template <class Kind>
std::unique_ptr<Kind> makeWall(platform::PointF a, platform::PointF b, int wallEnd = 1, bool belowRight = true,
                               const platform::Pen *pen = nullptr, const platform::Brush *brush = nullptr)
{
    const platform::Pen black(0xFF000000, 2.0f);
    const platform::Brush white(0xFFFFFFFF);
    const platform::Font font(QStringLiteral("Arial"), 12.0f);
    auto wall = std::make_unique<Kind>(pen ? pen : &black, brush ? brush : &white, &font, wallEnd, belowRight);
    wall->AddPoint(a);
    wall->TrackPoint(b);
    wall->FinishCreate(true);
    return wall;
}

// Walls made through the creation protocol, a canvas to paint them on, and the fill descriptor
// and wall preferences restored afterwards.
class WallTest : public LineTest
{
protected:
    WallTest() : canvas(blankCanvas(240, 200, Background))
    {
        settings().WallDistance = 20.0f;
        settings().HollowWallThickness = 12.0f;
        settings().HollowLineThickness = 8.0f;
    }
    ~WallTest() override { fillDescriptor() = m_descriptor; }

    static constexpr QRgb Background = 0xFF808080;

    void paint(CDrawObject &object, int mode = DrawMode::Full) { paintOnto(canvas, object, mode); }

    QRgb at(int x, int y) const { return canvas.pixel(x, y); }

    QRect extentOf(QRgb color) const { return ::extentOf(canvas, color); }

    QImage canvas;

private:
    FillDescriptor m_descriptor = fillDescriptor();
};

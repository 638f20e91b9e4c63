/*
 * Checks each drawn cursor picture at device pixel ratios 1 and 2: the pixmap must be CursorSide
 * logical pixels drawn at the screen's own pixels, partly but not mostly inked, with its hot spot
 * inside the picture and on ink. It also checks that toolCursor wraps that same picture as a
 * bitmap cursor with the same hot spot and ratio. Zoom in and out, and armed and unarmed stamp,
 * must look different. Arrow, IBeam and Cross give no picture and keep the system shapes.
 */
#include "view/ToolCursors.h"

#include <QImage>

#include <gtest/gtest.h>

namespace
{
// Only these roles have drawn pictures; Arrow, IBeam and Cross are tested separately as system
// shapes.
const CursorRole Pictured[] = {CursorRole::Rotation,   CursorRole::Freehand,     CursorRole::ZoomIn,
                               CursorRole::ZoomOut,    CursorRole::StampArmed,   CursorRole::StampUnarmed,
                               CursorRole::Eyedropper, CursorRole::Door};

// A pixel counts as ink whenever its alpha is above zero, however faint.
int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

// Whether the picture shows something within two logical pixels of `point`: a hot spot in empty
// space would act where the user sees nothing.
bool inkNear(const QImage &image, QPoint point, qreal ratio)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            // The hot spot is in logical pixels, so each offset is scaled to image pixels; at
            // ratio 2, hot spot (3, 4) with dx = -2 and dy = 0 reads image pixel (2, 8).
            const QPoint p(int((point.x() + dx) * ratio), int((point.y() + dy) * ratio));
            // The bounds check lets a hot spot near an edge probe past it without reading outside
            // the image.
            if (image.rect().contains(p) && qAlpha(image.pixel(p)) > 0)
                return true;
        }
    return false;
}
} // namespace

TEST(ToolCursors, EveryPictureIsDrawnSharpWithItsHotSpotOnIt)
{
    for (const qreal ratio : {1.0, 2.0}) {
        for (const CursorRole role : Pictured) {
            const CursorPicture picture = cursorPicture(role, ratio);
            const QString label = QStringLiteral("role %1 at ratio %2").arg(int(role)).arg(ratio);
            ASSERT_FALSE(picture.pixmap.isNull()) << qPrintable(label);
            // Drawn at the screen's pixels rather than scaled up from a small picture.
            EXPECT_EQ(picture.pixmap.size(), QSize(CursorSide, CursorSide) * ratio) << qPrintable(label);
            EXPECT_EQ(picture.pixmap.devicePixelRatio(), ratio) << qPrintable(label);
            const QImage image = picture.pixmap.toImage();
            const int inked = inkedPixels(image);
            // The bounds scale with the image: at ratio 2 there are four times the pixels, so four
            // times the ink is needed.
            EXPECT_GT(inked, image.width() * image.height() / 20) << qPrintable(label) << " is nearly blank";
            EXPECT_LT(inked, image.width() * image.height() * 3 / 4) << qPrintable(label) << " hides the drawing";
            // The hot spot is compared against the logical square, not the pixmap's pixel size.
            EXPECT_TRUE(QRect(0, 0, CursorSide, CursorSide).contains(picture.hotSpot)) << qPrintable(label);
            EXPECT_TRUE(inkNear(image, picture.hotSpot, ratio)) << qPrintable(label) << " acts off its picture";

            const QCursor cursor = toolCursor(role, ratio);
            EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << qPrintable(label);
            EXPECT_EQ(cursor.hotSpot(), picture.hotSpot) << qPrintable(label);
            EXPECT_EQ(cursor.pixmap().devicePixelRatio(), ratio) << qPrintable(label);
        }
    }
}

TEST(ToolCursors, PairedRolesLookDifferent)
{
    // Both pictures are taken at ratio 1, and QImage equality compares them pixel by pixel.
    const auto image = [](CursorRole role) { return cursorPicture(role, 1.0).pixmap.toImage(); };
    EXPECT_NE(image(CursorRole::ZoomIn), image(CursorRole::ZoomOut));
    EXPECT_NE(image(CursorRole::StampArmed), image(CursorRole::StampUnarmed));
}

TEST(ToolCursors, ArrowIBeamAndCrossStayTheSystemShapes)
{
    const struct {
        CursorRole role;
        Qt::CursorShape shape;
    } cases[] = {
        {CursorRole::Arrow, Qt::ArrowCursor},
        {CursorRole::IBeam, Qt::IBeamCursor},
        {CursorRole::Cross, Qt::CrossCursor},
    };
    for (const auto &c : cases) {
        // A null pixmap is how cursorPicture signals that a system shape is used instead.
        EXPECT_TRUE(cursorPicture(c.role, 2.0).pixmap.isNull()) << int(c.role);
        EXPECT_EQ(toolCursor(c.role, 2.0).shape(), c.shape) << int(c.role);
        // Also checked without an explicit ratio.
        EXPECT_EQ(toolCursor(c.role).shape(), c.shape) << int(c.role);
    }
}

#include "LineFixture.h"

#include "objects/Scale.h"
#include "platform/Graphics.h"
#include "support/Canvas.h"

#include <QImage>

#include <algorithm>

using namespace platform;

namespace
{

class ScaleTest : public LineTest
{
};

TEST_F(ScaleTest, TheTapeMeasuresButNeverBecomesAnObject)
{
    const Pen pen(0xFFFF0000, 5.0f);
    const Brush brush(0xFF00FF00);
    CScale tape(&pen, &brush);
    EXPECT_EQ(tape.GetType(), 0);
    EXPECT_EQ(tape.GetPen(), nullptr);
    EXPECT_EQ(tape.GetBrush(), nullptr);
    tape.AddPoint({100, 0});
    tape.TrackPoint({0, 100});
    EXPECT_EQ(tape.GetWidthText(), QStringLiteral("141 pix"));
    EXPECT_EQ(tape.GetHeightText(), QStringLiteral(", 135 deg"));
    // The bounds reach past the rubber-band point to hold the read-out.
    const float chars = float(tape.GetWidthText().size() + tape.GetHeightText().size());
    EXPECT_GE(tape.GetBounds().GetRight(), 8 * chars - 1e-3f);

    EXPECT_FALSE(tape.FinishCreate(true));
    EXPECT_FALSE(tape.IsComplete());
    EXPECT_EQ(tape.Clone(), nullptr);
    bool saved = true;
    EXPECT_TRUE(recordOf(tape, &saved).isEmpty());
    EXPECT_FALSE(saved);
    EXPECT_FALSE(loadRecord(tape, QByteArray(64, '\0')));
}

TEST_F(ScaleTest, TheTapeIsDrawnOnlyWhileMeasuring)
{
    QImage canvas(240, 120, QImage::Format_ARGB32);
    canvas.fill(0xFFFFFFFF);
    CScale tape;
    tape.AddPoint({20, 40});
    tape.TrackPoint({220, 40});
    paintOnto(canvas, tape);
    EXPECT_EQ(canvas.pixel(60, 40), 0xFF000000u);
    // Round anchors reach past both ends and beside them.
    for (const QPoint p : {QPoint(19, 40), QPoint(220, 40), QPoint(19, 39), QPoint(220, 39)})
        EXPECT_LT(qGray(canvas.pixel(p)), 200) << p.x() << "," << p.y();
    int ink = 0;
    for (int y = 42; y < 58; ++y)
        for (int x = 120; x < 220; ++x)
            ink += qGray(canvas.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(ink, 30);

    canvas.fill(0xFFFFFFFF);
    tape.SetVisible(false);
    paintOnto(canvas, tape);
    EXPECT_EQ(canvas.pixel(60, 40), 0xFFFFFFFFu);
}

// The read-out is ten window pixels high at every zoom, within the room the bounds make for it: the
// text reaches as far below the tape in window pixels whatever the zoom.
TEST_F(ScaleTest, TheReadoutKeepsItsWindowSizeAtEveryZoom)
{
    // The lowest window row of ink below the tape, counted from the tape.
    const auto inkDepth = [](float zoom) {
        viewState().ZoomFactor = zoom;
        CScale tape;
        tape.AddPoint({20, 40});
        tape.TrackPoint({220, 40});
        QImage canvas(int(240 * zoom), int(120 * zoom), QImage::Format_ARGB32);
        canvas.fill(0xFFFFFFFF);
        {
            Graphics g(&canvas);
            g.ScaleTransform(zoom, zoom);
            tape.Draw(&g, DrawMode::WithoutLabels);
        }
        const int lineY = int(40 * zoom);
        const int left = int(120 * zoom) + 1;
        int depth = -1;
        for (int y = lineY + 1; y < canvas.height(); ++y)
            for (int x = left; x < std::min(left + 60, canvas.width()); ++x)
                if (qGray(canvas.pixel(x, y)) < 128)
                    depth = y - lineY;
        const RectF bounds = tape.GetBounds();
        EXPECT_GE(bounds.GetBottom() * zoom, float(lineY + depth)) << "zoom " << zoom;
        return depth;
    };
    const int atOne = inkDepth(1.0f);
    ASSERT_GT(atOne, 4);
    for (const float zoom : {2.0f, 0.5f, 4.0f})
        EXPECT_NEAR(inkDepth(zoom), atOne, 1) << "zoom " << zoom;
    viewState().ZoomFactor = 1.0f;
}

} // namespace

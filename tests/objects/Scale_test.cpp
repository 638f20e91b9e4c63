#include "LineFixture.h"

#include "objects/Scale.h"
#include "platform/Graphics.h"

#include <QImage>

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
    {
        Graphics g(&canvas);
        tape.Draw(&g, 0);
    }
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
    {
        Graphics g(&canvas);
        tape.Draw(&g, 0);
    }
    EXPECT_EQ(canvas.pixel(60, 40), 0xFFFFFFFFu);
}

} // namespace

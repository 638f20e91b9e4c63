/*
 * Checks how the four line kinds are created: the direction and length computed from two points,
 * each kind's type code, name and fixed flags, and the bounds after finishing with a pen. It also
 * checks which kinds refuse a zero-length line with a beep, and the length and angle read-outs and
 * tracking bounds while the end is dragged. Each test builds objects through the shared LineTest
 * fixture, using make, recorder and settings. Most tests loop over a case table so every kind
 * meets the same steps.
 */
#include "LineFixture.h"

#include "objects/AngleLine.h"
#include "objects/Line.h"
#include "objects/SpecialAngleLine.h"
#include "objects/SpecialLine.h"

#include <cmath>

using namespace platform;

namespace
{

class LineCreateTest : public LineTest
{
};

TEST_F(LineCreateTest, DirectionAndLengthOfTheWorkedExamples)
{
    // One row per start and end point, with the expected direction in degrees and the expected
    // length.
    struct Case {
        PointF a, b;
        float direction, length;
    };
    // The diagonal rows expect 100 times root two, about 141.42136. A line and its reverse share a
    // direction, so (0,50) to (0,0) reads 90 like (0,0) to (0,50).
    const Case cases[] = {
        {{0, 0}, {100, 0}, 0.0f, 100.0f},
        {{0, 0}, {0, 50}, 90.0f, 50.0f},
        {{100, 0}, {0, 100}, 135.0f, 141.42136f},
        // Upwards to the left: atan(1) = 45, the screen's y grows downwards.
        {{100, 100}, {0, 0}, 45.0f, 141.42136f},
        {{0, 50}, {0, 0}, 90.0f, 50.0f},
        // No length, no direction: the angle stays a number.
        {{30, 30}, {30, 30}, 0.0f, 0.0f},
    };
    for (const Case &c : cases) {
        // A fresh line for each row, so angles and paths from earlier rows cannot carry over.
        auto line = make<CLine>(c.a, c.b);
        EXPECT_NEAR(line->Direction(), c.direction, 1e-4) << c.a.X << "," << c.a.Y << " " << c.b.X << "," << c.b.Y;
        EXPECT_NEAR(line->Length(), c.length, 1e-3);
        // The zero-length row is the one that could produce NaN, since its direction has no
        // defined angle.
        EXPECT_FALSE(std::isnan(line->GetAngle()));
        // The plain line keeps its direction as its angle; the other kinds start at 0.
        EXPECT_NEAR(line->GetAngle(), c.direction, 1e-4);
        // Only the plain kind is checked against the direction; the angle kind must read 0
        // whatever the points.
        EXPECT_EQ(make<CAngleLine>(c.a, c.b)->GetAngle(), 0.0f);
    }
}

TEST_F(LineCreateTest, KindsAnswerTheirCodesNamesAndFixedFlags)
{
    // The object is held by its base type so one loop can check every kind through the same
    // interface.
    struct Case {
        std::unique_ptr<CDrawObject> object;
        int type;
        QString name;
        quint32 kindFlags;
    };
    // Codes 4 to 7 in kind order. Only the two line kinds carry a name and the NoFill and NoFont
    // flags; the dimension kinds have no name and no kind flags.
    Case cases[] = {
        {std::make_unique<CLine>(), 4, QStringLiteral("Line"), ObjectFlags::NoFill | ObjectFlags::NoFont},
        {std::make_unique<CAngleLine>(), 5, QStringLiteral("Line"), ObjectFlags::NoFill | ObjectFlags::NoFont},
        {std::make_unique<CSpecialLine>(), 6, QString(), 0},
        {std::make_unique<CSpecialAngleLine>(), 7, QString(), 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.object->GetType(), c.type);
        EXPECT_EQ(c.object->GetTypeName(), c.name) << c.type;
        // Masking with KindMask keeps state bits such as selection out of the comparison.
        EXPECT_EQ(c.object->flags() & ObjectFlags::KindMask, c.kindFlags) << c.type;
        // Dimension lines always hold a font, so their record can be written.
        EXPECT_EQ(c.object->GetFont() != nullptr, c.kindFlags == 0) << c.type;
    }
}

TEST_F(LineCreateTest, FinishingWidensTheLineByTheKindsPen)
{
    // Pen width 2: the plain line widens by the tolerance 3 plus 2, the others by 2 plus 2.
    const Pen pen(0xFF000000, 2.0f);
    // Thickness is the expected bounds height, centred on the line at y 50.
    struct Case {
        std::unique_ptr<CAbstractLine> line;
        float thickness;
    };
    Case cases[] = {
        {std::make_unique<CLine>(&pen, nullptr), 5.0f},
        {std::make_unique<CAngleLine>(&pen, nullptr), 4.0f},
        {std::make_unique<CSpecialLine>(&pen, nullptr), 4.0f},
        {std::make_unique<CSpecialAngleLine>(&pen, nullptr), 4.0f},
    };
    // AddPoint, TrackPoint and then FinishCreate is the creation order a drag follows.
    for (Case &c : cases) {
        c.line->AddPoint({10, 50});
        c.line->TrackPoint({110, 50});
        ASSERT_TRUE(c.line->FinishCreate(true)) << c.line->GetType();
        EXPECT_EQ(c.line->GetPointCount(), 2);
        const RectF b = c.line->GetBounds();
        EXPECT_NEAR(b.X, 10.0f, 1e-3) << c.line->GetType();
        EXPECT_NEAR(b.Width, 100.0f, 1e-3) << c.line->GetType();
        // The line is horizontal, so its height is all widening. For the plain kind, 50 - 5/2
        // gives 47.5; for the others, 50 - 4/2 gives 48.
        EXPECT_NEAR(b.Y, 50.0f - c.thickness / 2, 1e-3) << c.line->GetType();
        EXPECT_NEAR(b.Height, c.thickness, 1e-3) << c.line->GetType();
        EXPECT_TRUE(c.line->IsComplete());
    }
    // No kind may beep on a line that has length.
    EXPECT_EQ(recorder.beeps(), 0);
}

TEST_F(LineCreateTest, OnlyThePlainLineIsKeptWithoutLength)
{
    struct Case {
        std::unique_ptr<CAbstractLine> line;
        bool kept;
    };
    Case cases[] = {
        {std::make_unique<CLine>(), true},
        {std::make_unique<CAngleLine>(), false},
        {std::make_unique<CSpecialLine>(), false},
        {std::make_unique<CSpecialAngleLine>(), false},
    };
    // The recorder is cleared per row so each kind's beep count stands alone.
    for (Case &c : cases) {
        recorder.clear();
        c.line->AddPoint({40, 40});
        c.line->TrackPoint({40, 40});
        // Start and end coincide. Only the plain line accepts this; the other kinds return false,
        // stay incomplete and beep once.
        EXPECT_EQ(c.line->FinishCreate(true), c.kept) << c.line->GetType();
        EXPECT_EQ(c.line->IsComplete(), c.kept) << c.line->GetType();
        EXPECT_EQ(recorder.beeps(), c.kept ? 0 : 1) << c.line->GetType();
    }
}

TEST_F(LineCreateTest, FinishingACompleteLineLeavesItAlone)
{
    auto line = make<CAngleLine>({0, 0}, {50, 50});
    // The path is taken while the line is complete, before its points are cleared.
    const Path before = line->GetPath();
    line->ClearPoints();
    // With no points left, a second FinishCreate still succeeds. The unchanged path shows it did
    // not rebuild from the cleared points.
    EXPECT_TRUE(line->FinishCreate(true));
    EXPECT_EQ(line->GetPath(), before);
}

TEST_F(LineCreateTest, TrackingReadsOutLengthAndDirection)
{
    struct Case {
        std::unique_ptr<CAbstractLine> line;
        PointF end;
        QString width, angle;
    };
    // Every row starts at (100,0). The expected texts drop the fraction: the diagonal 70.71 reads
    // 70, and 141.42 reads 141.
    Case cases[] = {
        {std::make_unique<CLine>(), {0, 100}, QStringLiteral("141 pix"), QStringLiteral(", 135 deg")},
        {std::make_unique<CLine>(), {150, 0}, QStringLiteral("50 pix"), QStringLiteral(", 0 deg")},
        // The angle line names the eight directions of its tool, the degree word right after.
        {std::make_unique<CAngleLine>(), {50, -50}, QStringLiteral("70 pix"), QStringLiteral(", 225.00deg")},
        {std::make_unique<CAngleLine>(), {150, 50}, QStringLiteral("70 pix"), QStringLiteral(", 45.00deg")},
        {std::make_unique<CAngleLine>(), {50, 50}, QStringLiteral("70 pix"), QStringLiteral(", 135.00deg")},
        {std::make_unique<CAngleLine>(), {150, -50}, QStringLiteral("70 pix"), QStringLiteral(", 315.00deg")},
        {std::make_unique<CAngleLine>(), {150, 0}, QStringLiteral("50 pix"), QStringLiteral(", 0.00deg")},
        {std::make_unique<CAngleLine>(), {20, 0}, QStringLiteral("80 pix"), QStringLiteral(", 180.00deg")},
        {std::make_unique<CAngleLine>(), {100, 60}, QStringLiteral("60 pix"), QStringLiteral(", 90.00deg")},
        {std::make_unique<CAngleLine>(), {100, -60}, QStringLiteral("60 pix"), QStringLiteral(", 270.00deg")},
        {std::make_unique<CSpecialLine>(), {100, 80}, QStringLiteral("80 pix"), QString()},
    };
    for (Case &c : cases) {
        c.line->AddPoint({100, 0});
        c.line->TrackPoint(c.end);
        EXPECT_EQ(c.line->GetWidthText(), c.width) << c.line->GetType();
        EXPECT_EQ(c.line->GetHeightText(), c.angle) << c.line->GetType();
    }
}

TEST_F(LineCreateTest, TrackingBoundsCoverTheCapsAndTheReadout)
{
    // With a pen width of 5, the 4.4-width margin below comes to 22 units.
    const Pen pen(0xFF000000, 5.0f);
    CLine line(&pen, nullptr);
    line.AddPoint({100, 100});
    line.TrackPoint({200, 150});
    const RectF b = line.GetBounds();
    // 4.4 pen widths around the dragged box ...
    EXPECT_LE(b.X, 100 - 22.0f + 1e-3f);
    EXPECT_LE(b.Y, 100 - 22.0f + 1e-3f);
    // ... and the read-out beside the rubber-band point: 8 units a character, 12 high.
    const float chars = float(line.GetWidthText().size() + line.GetHeightText().size());
    EXPECT_GE(b.GetRight(), 200 + 8 * chars - 1e-3f);
    // The bottom edge must reach past the end point by the same 22-unit margin as the top-left
    // corner.
    EXPECT_GE(b.GetBottom(), 150 + 22.0f - 1e-3f);

    // With dimensions hidden there is no text, so the right edge is exactly the end point plus the
    // margin: 200 + 22 = 222.
    settings().ShowDimensions = false;
    CLine quiet(&pen, nullptr);
    quiet.AddPoint({100, 100});
    quiet.TrackPoint({200, 150});
    EXPECT_TRUE(quiet.GetWidthText().isEmpty());
    EXPECT_NEAR(quiet.GetBounds().GetRight(), 222.0f, 1e-3);
}

TEST_F(LineCreateTest, DimensionLineTrackingCoversItsLabel)
{
    // A zero-width pen keeps the line's own widening out of the label check.
    const Pen pen(0xFF000000, 0.0f);
    const Font font(QStringLiteral("Arial"), 40.0f);
    CSpecialLine line(&pen, nullptr, &font);
    line.AddPoint({100, 100});
    line.TrackPoint({102, 300});
    // A near-vertical line whose label is far wider than the line.
    const float half = 40.0f * float(line.GetWidthText().size()) / 4;
    EXPECT_LE(line.GetBounds().X, 101 - half + 1e-3f);
    EXPECT_GE(line.GetBounds().GetRight(), 101 + half - 1e-3f);
}

} // namespace

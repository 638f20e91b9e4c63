/*
 * Checks that editing walls and hollow lines keeps their band, pen, fill and drawing in step: pen
 * and brush changes, rotating, flipping and dragging an end, hit-testing, the dimension and ghost
 * drawing, the read-out while an end is held, the properties dialog, the creation preview and
 * damaged thickness values. Objects are built through makeWall or the AddPoint, TrackPoint and
 * FinishCreate sequence, then judged by their bounds, paths or pixels painted on the fixture's
 * canvas. The fixture sets a hollow wall thickness of 12, a hollow line thickness of 8 and a wall
 * distance of 20, which the expected numbers below rely on.
 */
#include "WallFixture.h"

#include "document/DrawingState.h"
#include "document/Layers.h"
#include "objects/Blinds.h"
#include "objects/CapTable.h"
#include "objects/Line.h"
#include "objects/PropertiesForms.h"
#include "ui/dialogs/ObjectPropertiesDialog.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <cmath>
#include <limits>

using namespace platform;

namespace
{

// Compared against canvas pixels; White also locates the label's box through extentOf.
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;

class WallEditTest : public WallTest
{
};

TEST_F(WallEditTest, ASolidWallTakesOnlyTheWidthOfANewPen)
{
    // wallEnd 1 gives square ends, which the cap checks below expect to survive every setter.
    std::unique_ptr<CWall> wall = makeWall<CWall>({20, 50}, {120, 50}, 1);
    const Pen red(0xFFFF0000, 8.0f);
    // On a solid wall the colour and the caps are expected to be ignored: the pen stays black and
    // square-ended.
    wall->SetPenColor(&red, 0xFFFF0000);
    EXPECT_EQ(wall->GetPen()->GetColor(), 0xFF000000u);
    wall->SetLineCaps(CapTable::Arrow, CapTable::Circle);
    EXPECT_EQ(wall->GetPen()->GetStartCap(), LineCapSquare);
    EXPECT_EQ(wall->GetPen()->GetCustomStartCap(), nullptr);

    wall->SetPen(&red);
    EXPECT_EQ(wall->GetPen()->GetColor(), 0xFF000000u);
    // A width of 8 with square ends reaching 4 past each end point gives x from 16 to 124 and y
    // from 46 to 54.
    EXPECT_EQ(wall->GetPen()->GetWidth(), 8.0f);
    // The ghost pen used for the unplaced drawing follows the new width as well.
    EXPECT_EQ(wall->GetGhostPen().GetWidth(), 8.0f);
    EXPECT_EQ(wall->GetPen()->GetEndCap(), LineCapSquare);
    // The band follows the width at once, ends included.
    expectRect(wall->GetBounds(), {16, 46, 108, 8}, 0.05f);
}

TEST_F(WallEditTest, AHollowWallTakesWidthAndColourAndItsInsideFollows)
{
    std::unique_ptr<CHollowWall> wall = makeWall<CHollowWall>({20, 50}, {120, 50}, 0);
    ASSERT_TRUE(wall->HasInside());
    const Pen red(0xFFFF0000, 3.0f);
    wall->SetPen(&red);
    EXPECT_EQ(wall->GetPen()->GetColor(), 0xFFFF0000u);
    EXPECT_EQ(wall->GetPen()->GetStartCap(), LineCapFlat);
    // Thickness 12 less two widths of 3: a 6-wide inside pulled in by 3 at each flat end.
    expectRect(wall->InnerBounds(), {23, 47, 94, 6}, 0.05f);
    // A null pen with a colour still recolours a hollow wall, unlike the solid wall above.
    wall->SetPenColor(nullptr, 0xFF00FF00);
    EXPECT_EQ(wall->GetPen()->GetColor(), 0xFF00FF00u);
    // Requested arrow caps are ignored; the flat ends from wallEnd 0 stay.
    wall->SetLineCaps(CapTable::Arrow, CapTable::Arrow);
    EXPECT_EQ(wall->GetPen()->GetEndCap(), LineCapFlat);
    const Pen wide(0xFF000000, 6.0f);
    // Two widths of 6 equal the thickness of 12, which leaves no room for an inside.
    wall->SetPenStyle(&wide);
    EXPECT_FALSE(wall->HasInside());
}

TEST_F(WallEditTest, ANewBrushBringsTheCurrentFillDescriptor)
{
    // fillDescriptor() is shared state that the fixture's destructor restores, so tests may set it
    // freely.
    fillDescriptor().words = {0, 0, 0xFFFFFFFF, 3};
    std::unique_ptr<CHollowWall> wall = makeWall<CHollowWall>({20, 50}, {120, 50});
    EXPECT_EQ(wall->GetFillDescriptor().words[3], 3u);
    // Changed after creation, so the next check shows SetBrush takes the descriptor current at
    // that call, not the one from creation.
    fillDescriptor().words = {2, 0xFFFFFFFF, 0xFF000000, 9};
    const Brush brush(0xFF123456);
    wall->SetBrush(&brush);
    EXPECT_EQ(wall->GetFillDescriptor(), fillDescriptor());
    EXPECT_EQ(wall->GetBrush()->GetColor(), 0xFF123456u);
}

TEST_F(WallEditTest, RotatingFlippingAndDraggingAnEndRebuildTheBand)
{
    using Edit = std::function<void(CAbstractLine &)>;
    struct Case {
        const char *name;
        Edit edit;
        PointF start, end;
    };
    // Rotating 90 degrees about the centre (70, 50) turns the ends into (70, 0) and (70, 100); the
    // flip swaps the ends; handle 3 moved by (0, 60) takes the end from (120, 50) to (120, 110).
    const Case cases[] = {
        {"rotate", [](CAbstractLine &l) { l.Rotate(90.0f, nullptr); }, {70, 0}, {70, 100}},
        {"flip", [](CAbstractLine &l) { l.Flip(-1, 1, nullptr); }, {120, 50}, {20, 50}},
        {"end handle",
         [](CAbstractLine &l) {
             l.SetHandle(3);
             l.MoveHandle({0, 60}, nullptr, false);
         },
         {20, 50},
         {120, 110}},
    };
    for (const Case &c : cases) {
        // Fresh objects for every case, because each edit changes them in place.
        std::unique_ptr<CAbstractLine> made[] = {
            makeWall<CWall>({20, 50}, {120, 50}, 0),
            makeWall<CHollowWall>({20, 50}, {120, 50}, 0),
        };
        const Pen pen(0xFF000000, 1.0f);
        const Brush brush(0xFFFFFFFF);
        auto hollowLine = std::make_unique<CHollowLine>(&pen, &brush);
        hollowLine->AddPoint({20, 50});
        hollowLine->TrackPoint({120, 50});
        ASSERT_TRUE(hollowLine->FinishCreate(true));
        std::vector<CAbstractLine *> lines = {made[0].get(), made[1].get(), hollowLine.get()};
        // The solid wall's 3-pixel pen, then the hollow wall and hollow line thicknesses from the
        // fixture's settings.
        const float widths[] = {3.0f, 12.0f, 8.0f};
        for (size_t i = 0; i < lines.size(); ++i) {
            CAbstractLine &line = *lines[i];
            c.edit(line);
            expectPoint(line.GetPoints()[0], c.start, 0.01f, c.name);
            expectPoint(line.GetPoints()[1], c.end, 0.01f, c.name);
            // The band is the edited axis widened again: its area is length x width.
            const float length = std::hypot(c.end.X - c.start.X, c.end.Y - c.start.Y);
            // wallEnd 0 gives flat ends, so the band stops at the end points and its area is
            // exactly length times width: for the rotated hollow wall, 100 x 12 = 1200, with 1%
            // tolerance.
            EXPECT_NEAR(PathArea(line.GetPath()), length * widths[i], length * widths[i] * 0.01f) << c.name << i;
            const PointF middle((c.start.X + c.end.X) / 2, (c.start.Y + c.end.Y) / 2);
            EXPECT_TRUE(line.HitTest(middle, 0)) << c.name << i;
        }
        // made[1] is the CHollowWall built above, so the cast only exposes InnerBounds.
        auto *hollow = static_cast<CHollowWall *>(made[1].get());
        const RectF inner = hollow->InnerBounds();
        EXPECT_TRUE(inner.Contains(PointF((c.start.X + c.end.X) / 2, (c.start.Y + c.end.Y) / 2))) << c.name;
    }
}

TEST_F(WallEditTest, AThickSolidWallIsPickedAnywhereOnItsBand)
{
    std::unique_ptr<CWall> wall = makeWall<CWall>({20, 50}, {220, 50}, 0);
    const Pen thick(0xFF000000, 30.0f);
    wall->SetPen(&thick);
    // A 30-wide band around y 50 spans y 35 to 65, so y 36 hits and y 90 misses.
    EXPECT_TRUE(wall->HitTest({120, 50}, 0));
    EXPECT_TRUE(wall->HitTest({120, 36}, 0));
    EXPECT_FALSE(wall->HitTest({120, 90}, 0));
}

TEST_F(WallEditTest, WallsDrawTheirDimensionLineAndLabelOnTheChosenSide)
{
    // Painted with no pointer held down.
    viewState().PointerPressed = false;
    for (bool belowRight : {true, false}) {
        canvas.fill(Background);
        std::unique_ptr<CWall> wall = makeWall<CWall>({20, 100}, {220, 100}, 0, belowRight);
        paint(*wall);
        EXPECT_EQ(at(120, 100), Black);
        // No dimension until it is switched on.
        EXPECT_EQ(at(60, belowRight ? 120 : 80), Background);
        wall->SetShowDimension(true);
        paint(*wall);
        const int y = belowRight ? 120 : 80;
        EXPECT_NE(at(60, y), Background) << belowRight;
        // The opposite side must stay untouched.
        EXPECT_EQ(at(60, belowRight ? 80 : 120), Background) << belowRight;
        // The label's white box sits at the middle of the dimension line.
        const QRect box = extentOf(White);
        ASSERT_FALSE(box.isEmpty()) << belowRight;
        EXPECT_NEAR(box.center().x(), 120, 2) << belowRight;
        EXPECT_NEAR(box.center().y(), y, 2) << belowRight;
        EXPECT_EQ(wall->GetWidthText(), FormatLength(200.0f, 16));
    }
}

TEST_F(WallEditTest, AGhostWallIsGreyWithAGreyLabel)
{
    std::unique_ptr<CHollowWall> wall = makeWall<CHollowWall>({20, 100}, {220, 100}, 0);
    wall->SetShowDimension(true);
    wall->SetPlaced(false);
    paint(*wall);
    // The unplaced band is drawn light grey instead of black.
    EXPECT_EQ(at(120, 100), 0xFFD0D0D0u);
    EXPECT_EQ(at(120, 94), 0xFF808080u);
    bool greyText = false;
    // Scans the area around y 120, where the dimension label lies, for a neutral grey pixel with
    // red between 0xC8 and 0xD8 and green equal to red.
    for (int x = 100; x < 140; ++x)
        for (int y = 110; y < 130; ++y)
            greyText =
                greyText || (qRed(at(x, y)) >= 0xC8 && qRed(at(x, y)) <= 0xD8 && qGreen(at(x, y)) == qRed(at(x, y)));
    EXPECT_TRUE(greyText);
}

// An end moved while no pointer was down (as the properties form does) and then pressed: the
// read-out shows the length it has now, and the hollow line shows no angle.
TEST_F(WallEditTest, AHeldEndShowsTheCurrentLengthBeforeItMoves)
{
    // Derived only to reach the protected ReadoutFont for drawing the expected text.
    struct Probe : CWall {
        using CDrawObject::ReadoutFont;
    };
    const Pen pen(0xFF000000, 2.0f);
    const Brush white(0xFFFFFFFF);
    struct Case {
        std::unique_ptr<CAbstractLine> line;
        bool angle;
    };
    Case cases[] = {
        {make<CLine>({20, 60}, {120, 60}), true},
        {makeWall<CWall>({20, 60}, {120, 60}), true},
        {makeWall<CHollowWall>({20, 60}, {120, 60}), true},
        {std::make_unique<CHollowLine>(&pen, &white), false},
    };
    // The hollow line's constructor takes only a pen and brush, so it goes through the creation
    // steps here.
    cases[3].line->AddPoint({20, 60});
    cases[3].line->TrackPoint({120, 60});
    ASSERT_TRUE(cases[3].line->FinishCreate(true));
    // The original length of 100 plus the 80 the end is moved by below.
    const QString text = FormatLength(180.0f, 16);
    for (Case &c : cases) {
        CAbstractLine &line = *c.line;
        viewState().PointerPressed = false;
        line.SetHandle(3);
        line.MoveHandle({80, 0}, nullptr, false);
        line.SetHandle(0);

        // What the line draws unselected, with the expected read-out written over it.
        canvas.fill(Background);
        paint(line);
        {
            // The expected picture is the unselected drawing with the read-out written at (110,
            // 60); the walls and the plain line add a direction read-out for 0 degrees, the hollow
            // line does not.
            Graphics g(&canvas);
            g.DrawString(c.angle ? text + CAbstractLine::DirectionReadout(0.0f) : text, Probe::ReadoutFont(),
                         PointF(110, 60), nullptr, Brush(Black));
        }
        // Only the 140 by 40 area around the line is compared.
        const QImage expected = canvas.copy(40, 40, 140, 40);

        // Selected, pointer down and the end handle held before any move: the picture must match
        // the one built above.
        line.Select(true);
        viewState().PointerPressed = true;
        line.SetHandle(3);
        canvas.fill(Background);
        paint(line);
        EXPECT_EQ(canvas.copy(40, 40, 140, 40), expected) << line.GetType();
    }
    viewState().PointerPressed = false;
}

TEST_F(WallEditTest, ThePropertiesFormNamesTheKindAndATypedLengthRebuildsTheBand)
{
    const Pen pen(0xFF000000, 1.0f);
    const Brush brush(0xFFFFFFFF);
    auto hollowLine = std::make_unique<CHollowLine>(&pen, &brush);
    hollowLine->AddPoint({20, 50});
    hollowLine->TrackPoint({120, 50});
    hollowLine->FinishCreate(true);
    auto studs = std::make_unique<CBlinds>(&pen, &brush);
    studs->AddPoint({20, 50});
    studs->TrackPoint({120, 90});
    studs->FinishCreate(true);
    struct Case {
        CDrawObject *object;
        const char *typeText;
    };
    std::unique_ptr<CWall> solid = makeWall<CWall>({20, 50}, {120, 50}, 0);
    std::unique_ptr<CHollowWall> hollow = makeWall<CHollowWall>({20, 50}, {120, 50}, 0);
    const Case cases[] = {
        {solid.get(), "Wall"}, {hollow.get(), "HollowWall"}, {hollowLine.get(), "Hollow Line"}, {studs.get(), "Studs"}};
    for (const Case &c : cases) {
        QString shown;
        bool texture = true;
        // The hook replaces running the dialog, records what the dialog was given and returns 0.
        CObjectPropertiesDialog::setRunHook([&shown, &texture](CObjectPropertiesDialog &d) {
            shown = d.typeText;
            texture = d.textureAllowed;
            return 0;
        });
        c.object->ShowProperties();
        EXPECT_EQ(shown, QString::fromLatin1(c.typeText));
        // None of these kinds offers a texture, whatever its fill.
        EXPECT_FALSE(texture) << c.typeText;
    }
    CObjectPropertiesDialog::setRunHook([](CObjectPropertiesDialog &d) {
        // Drives the dialog through its controls' object names: a button, the field whose 150
        // becomes the new length, and a final button, returning the dialog's own result.
        d.findChild<QAbstractButton *>(QStringLiteral("5476"))->click();
        d.findChild<QLineEdit *>(QStringLiteral("1080"))->setText(QStringLiteral("150"));
        d.findChild<QAbstractButton *>(QStringLiteral("1"))->click();
        return d.result();
    });
    hollow->ShowProperties();
    // Clears the hook so later dialogs are not driven by it.
    CObjectPropertiesDialog::setRunHook({});
    // The start at x 20 plus the typed length of 150.
    EXPECT_NEAR(hollow->GetPoints()[1].X, 170.0f, 0.01f);
    // Flat ends: the inside runs from one pen width after the start to one before the new end.
    expectRect(hollow->InnerBounds(), {22, 46, 146, 8}, 0.05f);
}

TEST_F(WallEditTest, APreviewShowsTheBandBeingDraggedAndItsBoundsCoverIt)
{
    const Pen pen(0xFF000000, 2.0f);
    const Brush brush(0xFFFFFFFF);
    const Font font;
    // The walls use wallEnd 1, square ends, and a default font.
    std::unique_ptr<CAbstractLine> made[] = {
        std::make_unique<CWall>(&pen, nullptr, &font, 1, true),
        std::make_unique<CHollowWall>(&pen, &brush, &font, 1, true),
        std::make_unique<CHollowLine>(&pen, &brush),
    };
    // Half the band across: 1.5 for the 3-pixel solid wall, 6 and 4 for the hollow kinds.
    const float halves[] = {1.5f, 6.0f, 4.0f};
    for (size_t i = 0; i < std::size(made); ++i) {
        CAbstractLine &line = *made[i];
        canvas.fill(Background);
        line.AddPoint({30, 100});
        line.TrackPoint({210, 100});
        // Only AddPoint and TrackPoint have run, so this is still the creation preview.
        ASSERT_FALSE(line.IsComplete());
        const RectF b = line.GetBounds();
        EXPECT_LE(b.Y, 100 - halves[i]) << i;
        EXPECT_GE(b.Y + b.Height, 100 + halves[i]) << i;
        // Square ends make the walls' bounds reach half the band beyond the start; the hollow line
        // only needs to reach the start point.
        EXPECT_LE(b.X, 30 - (i == 2 ? 0 : halves[i])) << i;
        paint(line);
        // The top edge of the band: y 99 for the solid wall, int(94.5) = 94 for the hollow wall
        // and int(96.5) = 96 for the hollow line.
        EXPECT_EQ(at(60, int(100 - halves[i] + 0.5f)), Black) << i;
        // The read-out of length and angle is printed at the middle.
        EXPECT_EQ(line.GetWidthText(), FormatLength(180.0f, 16)) << i;
        // Counts black pixels just below the axis right of the middle as evidence that the
        // read-out text was drawn.
        int ink = 0;
        for (int y = 100; y < 116; ++y)
            for (int x = 120; x < 180; ++x)
                ink += at(x, y) == Black ? 1 : 0;
        EXPECT_GT(ink, 10) << i;
    }
    // The hollow line remembers its direction while it is dragged.
    made[2]->TrackPoint({120, 10});
    EXPECT_NEAR(made[2]->GetAngle(), 135.0f, 0.01f);
}

TEST_F(WallEditTest, DamagedNumbersInARecordDrawWithoutHarm)
{
    // NaN, infinity, a negative and a near-maximum float; the test only requires that painting
    // with them returns.
    const float damaged[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -50.0f,
                             3.0e38f};
    for (float value : damaged) {
        std::unique_ptr<CHollowWall> wall = makeWall<CHollowWall>({20, 100}, {220, 100}, 0);
        wall->SetThickness(value);
        wall->SetShowDimension(true);
        paint(*wall);
        std::unique_ptr<CHollowLine> line = std::make_unique<CHollowLine>();
        line->AddPoint({10, 10});
        line->TrackPoint({100, 10});
        line->FinishCreate(false);
        line->SetThickness(value);
        paint(*line);
    }
}

} // namespace

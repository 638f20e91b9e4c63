/*
 * Tests the properties forms that show a box or line object in the dialog and apply what is typed
 * back to it, along with the PathArea and LineDirection helpers. The dialog never runs modally
 * here: driveWith installs a run hook that receives each dialog, fills its edits by object name
 * and presses a button, and the hook's result becomes the dialog's. Units and drawing scale are
 * process-wide settings chosen by use() before each form opens. TearDown clears the hook and the
 * texture chooser so no lambda outlives its test. CTestLine stands in for a line kind, so the line
 * form's effect can be read from its two points.
 */
#include "TestBox.h"
#include "support/WidgetInput.h"
#include "support/ExpectRect.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "document/Layers.h"
#include "measure/UnitUtils.h"
#include "objects/PropertiesForms.h"
#include "platform/Image.h"
#include "support/Listed.h"
#include "ui/dialogs/ObjectPropertiesDialog.h"

using platform::Brush;
using platform::BrushTypeTextureFill;
using platform::Image;
using platform::Matrix;
using platform::Path;
using platform::PointF;
using platform::RectF;

namespace
{

// A two-point line: handle 3 moves the end, no handle moves both ends, and rotation turns the
// ends with the path. Enough of a line-like kind to show what the line form hands to it.
class CTestLine : public CDrawObject
{
public:
    // The two ends go into m_points, which Rebuild turns into the path and bounds, and the object
    // is marked complete as a drawn one would be.
    CTestLine(PointF start, PointF end)
    {
        const PointF ends[] = {start, end};
        m_points.assign(std::begin(ends), std::end(ends));
        m_pointCount = 2;
        Rebuild();
        SetFlag(ObjectFlags::Complete, true);
    }
    int GetType() const override { return 4; }
    std::unique_ptr<CDrawObject> Clone() const override
    {
        // Copies only the two ends; name, layer and styles are not carried over.
        return std::make_unique<CTestLine>(m_points[0], m_points[1]);
    }
    void ShowProperties() override { ShowLineProperties(*this, QStringLiteral("Line")); }
    void MoveHandle(PointF delta, const RectF *, bool) override
    {
        // Locked or ghost objects ignore handle moves.
        if (IsLocked() || IsGhost())
            return;
        // Handles other than 3 and 0 leave the ends unchanged, but the path is still rebuilt.
        if (m_currentHandle == 3) {
            m_points[1] = m_points[1] + delta;
        } else if (m_currentHandle == 0) {
            m_points[0] = m_points[0] + delta;
            m_points[1] = m_points[1] + delta;
        }
        Rebuild();
    }
    void Rotate(float degrees, const RectF *about) override
    {
        CDrawObject::Rotate(degrees, about);
        // The base rotation turns m_path only. Copying its two points back keeps m_points in step,
        // because the next Rebuild makes the path from m_points and would otherwise undo the turn.
        if (m_path.GetPointCount() == 2)
            m_points.assign(m_path.Points().begin(), m_path.Points().end());
    }

private:
    void Rebuild()
    {
        // Starts from an empty path so the previous segment does not remain in it.
        m_path = Path();
        m_path.AddLine(m_points[0], m_points[1]);
        RefreshBounds();
    }
};

using Drive = std::function<void(CObjectPropertiesDialog &)>;

QLineEdit *edit(QWidget &dialog, const char *number)
{
    // Controls are found by their object name, the number string; findChild returns null when none
    // matches.
    return dialog.findChild<QLineEdit *>(QString::fromLatin1(number));
}

// Types the texts into the edits after "Change Dimensions" and presses OK.
Drive changeTo(std::vector<std::pair<const char *, QString>> typed)
{
    // typed is captured by value because the returned lambda runs later, after the caller's list
    // is gone.
    return [typed](CObjectPropertiesDialog &d) {
        clickControl(d, "5476");
        for (const auto &[number, text] : typed)
            edit(d, number)->setText(text);
        clickControl(d, "1");
    };
}

class PropertiesFormsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The hooks hold lambdas that capture test locals by reference; clearing them keeps a
        // later test from calling into one that has finished.
        CObjectPropertiesDialog::setRunHook({});
        CObjectPropertiesDialog::setTextureChooser({});
    }
    static void use(int unit, int scale)
    {
        // Process-wide unit and scale settings, read by the forms when they format and parse
        // sizes.
        UnitSetting = unit;
        ScaleSetting = scale;
    }
    // Every dialog the forms open is handed to `drive`, which ends it with a button.
    static void driveWith(Drive drive)
    {
        // The hook returns the result the pressed button left on the dialog, and the form treats
        // that as the dialog's outcome.
        CObjectPropertiesDialog::setRunHook([drive](CObjectPropertiesDialog &d) {
            drive(d);
            return d.result();
        });
    }

    ProcessState processState;
    // The drawing the forms name layers after, as the document hands them its store.
    CLayers layers;
    // The lookup reads layers through this. Declared after layers, it is destroyed first, so the
    // lookup never outlives the store it names layers from.
    LayerNameScope layerNames{[this](int layer) { return layers.NameOf(layer); }};
};

// The corner drag scales by 1.0001 more than asked, about the box's centre: a hundredth of a
// percent of the size, in the size and in the corner's place.
float dragTolerance(const RectF &expected)
{
    // For a 192 by 96 box: 0.02 + 2e-4 × 192 = 0.0584 pixels, while the fixed 0.02 covers float
    // error on small boxes.
    return 0.02f + 2e-4f * std::max(expected.Width, expected.Height);
}

TEST(PathAreaTest, IsTheAreaOfThePolygonThroughTheStoredPoints)
{
    Path square;
    square.AddRectangle(RectF(5, 7, 10, 10));
    Path clockwise; // the opposite orientation gives the same magnitude
    clockwise.AddPolygon(std::vector<PointF>{{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    Path triangle;
    triangle.AddPolygon(std::vector<PointF>{{0, 0}, {40, 0}, {0, 30}});
    Path turned = square;
    Matrix rotation;
    rotation.Rotate(30);
    turned.Transform(rotation);
    Path twoPoints;
    twoPoints.AddLine(0, 0, 10, 10);
    Path circle;
    circle.AddEllipse(RectF(0, 0, 10, 10));
    // The polygon through a quarter circle's Bezier control points (r, 0), (r, kr), (kr, r),
    // (0, r) around the centre has area r^2 (1 + 2k - k^2) / 2.
    const double k = 4.0 * (std::sqrt(2.0) - 1.0) / 3.0;
    // With k about 0.5523 this is about 89.98, above the true 78.54: the area follows the stored
    // control points, not the curve.
    const double circleArea = 2 * 25 * (1 + 2 * k - k * k);

    const struct Case {
        const char *name;
        const Path &path;
        double area;
        double tolerance;
    } cases[] = {
        {"square", square, 100, 1e-9},        {"clockwise", clockwise, 100, 1e-9}, {"triangle", triangle, 600, 1e-9},
        {"turned", turned, 100, 1e-3},        {"line", twoPoints, 0, 1e-9},        {"empty", Path(), 0, 1e-9},
        {"circle", circle, circleArea, 0.05},
    };
    // Square and clockwise are 10 by 10 = 100 in either orientation, and the triangle is 40 × 30 /
    // 2 = 600. A line or an empty path has no area, and the turned square keeps 100 up to float
    // error.
    for (const Case &c : cases)
        EXPECT_NEAR(PathArea(c.path), c.area, c.tolerance) << c.name;
}

TEST(LineDirectionTest, RunsFromZeroUpToHalfATurn)
{
    const struct Case {
        PointF from;
        PointF to;
        double degrees;
    } cases[] = {
        {{0, 0}, {100, 0}, 0},  {{0, 0}, {0, 50}, 90},  {{100, 0}, {0, 100}, 135}, {{0, 0}, {0, -50}, 90},
        {{0, 0}, {-100, 0}, 0}, {{0, 0}, {30, 30}, 45}, {{5, 5}, {5, 5}, 0},
    };
    // Directions fold onto 0..180: (0,-50) reads 90 like (0,50), (-100,0) reads 0 like (100,0),
    // and a zero-length line gives 0.
    for (const Case &c : cases)
        EXPECT_NEAR(LineDirection(c.from, c.to), c.degrees, 1e-9) << c.to.X << ", " << c.to.Y;
}

TEST_F(PropertiesFormsTest, BoxFormShowsTheObjectInTheCurrentUnits)
{
    // At scale 1, 192 by 96 pixels show as 2 by 1 inches at 96 pixels to the inch, and the area as
    // 2 square inches.
    use(UnitInch, 1);
    auto box = makeBox(10, 20, 192, 96);
    box->SetName(QStringLiteral("hall"));
    box->SetAngle(30.9f);
    box->SetLayer(2);
    layers.SetName(2, QStringLiteral("Walls"));
    CObjectPropertiesDialog *seen = nullptr;
    // The seen pointer proves the form opened the dialog. The angle 30.9 shows as 30 deg, cut down
    // rather than rounded.
    driveWith([&seen](CObjectPropertiesDialog &d) {
        seen = &d;
        EXPECT_EQ(d.typeText, QStringLiteral("Rectangle"));
        EXPECT_EQ(d.name, QStringLiteral("hall"));
        EXPECT_EQ(d.rotationText, QStringLiteral("30 deg"));
        EXPECT_EQ(d.layerText, QStringLiteral("Walls"));
        EXPECT_EQ(d.horizontalText, QStringLiteral("2.00\""));
        EXPECT_EQ(d.verticalText, QStringLiteral("1.00\""));
        EXPECT_EQ(d.areaText, FormatArea(2.0f));
        EXPECT_FALSE(d.lineMode);
        EXPECT_FALSE(d.textureAllowed); // no fill
        // Button 2 ends the dialog without applying anything, as the unlocked case in
        // BoxFormLeavesLockedAndCancelledObjectsAlone shows.
        clickControl(d, "2");
    });
    ShowBoxProperties(*box, QStringLiteral("Rectangle"), true);
    EXPECT_NE(seen, nullptr);
}

TEST_F(PropertiesFormsTest, BoxFormAppliesTypedSizesAboutTheTopLeftCorner)
{
    const struct Case {
        const char *name;
        int unit;
        int scale;
        RectF box;
        Drive drive;
        RectF expected;
    } cases[] = {
        {"inch", UnitInch, 1, {10, 20, 100, 50}, changeTo({{"1081", "2"}, {"1082", "1"}}), {10, 20, 192, 96}},
        {"scaled", UnitInch, 2, {10, 20, 100, 50}, changeTo({{"1081", "2"}, {"1082", "1"}}), {10, 20, 96, 48}},
        // 5.5 feet shows as "5.50" and comes back as 66 inches.
        {"feet", UnitFeetInches, 1, {0, 0, 6336, 3168}, changeTo({}), {0, 0, 6336, 3168}},
        {"zero", UnitInch, 1, {10, 20, 100, 48}, changeTo({{"1081", "0"}}), {10, 20, 0.04f * 96, 48}},
        {"percent",
         UnitMillimeter,
         1,
         {0, 0, 400, 200},
         [](CObjectPropertiesDialog &d) {
             // The expected 53 by 26.5 mm are half of 106 by 53, the whole millimetres nearest to
             // 400 by 200 pixels, which are about 105.8 by 52.9 mm.
             clickControl(d, "5476");
             clickControl(d, "1013");
             clickControl(d, "1022");
             edit(d, "1081")->setText(QStringLiteral("50"));
             clickControl(d, "1");
         },
         {0, 0, 53 / 25.4f * 96, 26.5f / 25.4f * 96}},
    };
    // Each case resizes a fresh box about its unchanged top-left corner. At 1:2 the same 2 by 1
    // inches become 96 by 48 pixels, 6336 pixels are 66 inches or 5.5 feet, and a typed zero comes
    // back as 0.04 inch, 3.84 pixels.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        use(c.unit, c.scale);
        auto box = makeBox(c.box.X, c.box.Y, c.box.Width, c.box.Height);
        driveWith(c.drive);
        ShowBoxProperties(*box, QStringLiteral("Rectangle"), false);
        expectRect(box->GetBounds(), c.expected, dragTolerance(c.expected));
    }
}

// "Change Dimensions" shows the sizes rounded to two decimals (whole numbers in the integer
// systems); a size the user did not change keeps its exact measure instead of that rounding.
TEST_F(PropertiesFormsTest, SizesLeftAloneKeepTheirExactMeasure)
{
    // The percent path with nothing typed, which leaves the size at 100 percent.
    const Drive percentUntouched = [](CObjectPropertiesDialog &d) {
        clickControl(d, "5476");
        clickControl(d, "1022");
        clickControl(d, "1");
    };
    const struct Case {
        const char *name;
        int unit;
        int scale;
        RectF box;
        Drive drive;
        RectF expected;
    } cases[] = {
        // 3/4" shows as 0.06 ft, which would come back as 0.72".
        {"fractionalFeetNothingTyped", UnitFractionalFeetInches, 1, {0, 0, 72, 72}, changeTo({}), {0, 0, 72, 72}},
        {"feetScaledNothingTyped", UnitFeetInches, 48, {3, 4, 77, 33}, changeTo({}), {3, 4, 77, 33}},
        {"inchWidthTyped", UnitInch, 1, {10, 20, 100, 50}, changeTo({{"1081", "2"}}), {10, 20, 192, 50}},
        {"millimetreHeightTyped",
         UnitMillimeter,
         1,
         {0, 0, 100.5f, 50},
         changeTo({{"1082", "20"}}),
         {0, 0, 100.5f, 20 / 25.4f * 96}},
        {"percentLeftAtHundred", UnitCentimeter, 1, {5, 5, 101, 37}, percentUntouched, {5, 5, 101, 37}},
        {"typedBackAsShown", UnitInch, 1, {0, 0, 100, 50}, changeTo({{"1081", "1.04"}}), {0, 0, 100, 50}},
    };
    // In inchWidthTyped the untouched height of 50 pixels shows as 0.52 inch and would come back
    // as 49.92, but it stays 50. In typedBackAsShown, 100 pixels show as 1.04 inch, and typing
    // that same text counts as unchanged, so the width stays 100 instead of 99.84. In
    // millimetreHeightTyped the width of 100.5 pixels stays exact while the typed 20 mm become
    // about 75.59 pixels.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        use(c.unit, c.scale);
        auto box = makeBox(c.box.X, c.box.Y, c.box.Width, c.box.Height);
        driveWith(c.drive);
        ShowBoxProperties(*box, QStringLiteral("Rectangle"), false);
        expectRect(box->GetBounds(), c.expected, dragTolerance(c.expected));
    }
}

TEST_F(PropertiesFormsTest, LineLengthLeftAloneIsKeptWhenOnlyTheRotationIsTyped)
{
    use(UnitFractionalFeetInches, 1);
    CTestLine line({0, 0}, {71, 0});
    // At 71 pixels the length shows rounded in feet and inches. Typing only the rotation must keep
    // the exact 71, now running straight up or down with X 0.
    driveWith(changeTo({{"1065", "90"}}));
    line.ShowProperties();
    ASSERT_EQ(line.GetPoints().size(), 2u);
    const PointF end = line.GetPoints()[1] - line.GetPoints()[0];
    EXPECT_NEAR(std::hypot(end.X, end.Y), 71.0, 1e-3);
    EXPECT_NEAR(end.X, 0.0, 1e-3);
}

TEST_F(PropertiesFormsTest, BoxFormLeavesLockedAndCancelledObjectsAlone)
{
    use(UnitInch, 1);
    const struct Case {
        bool locked;
        const char *button;
        const char *name;
    } cases[] = {{true, "1", "renamed"}, {false, "2", "old"}};
    // Locked with OK, only the new name is applied, not the size or rotation. Unlocked with the
    // cancelling button, nothing is applied.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        auto box = makeBox(10, 20, 100, 50);
        box->SetName(QStringLiteral("old"));
        box->SetLocked(c.locked);
        const std::vector<PointF> before = Listed(box->GetPath().Points());
        driveWith([&c](CObjectPropertiesDialog &d) {
            clickControl(d, "5476");
            edit(d, "1068")->setText(QStringLiteral("renamed"));
            edit(d, "1081")->setText(QStringLiteral("5"));
            edit(d, "1065")->setText(QStringLiteral("90"));
            clickControl(d, c.button);
        });
        ShowBoxProperties(*box, QStringLiteral("Rectangle"), false);
        EXPECT_EQ(box->GetName(), QString::fromLatin1(c.name));
        EXPECT_EQ(Listed(box->GetPath().Points()), before);
        EXPECT_EQ(box->GetAngle(), 0.0f);
    }
}

TEST_F(PropertiesFormsTest, BoxFormRotatesByTheTypedChangeOnly)
{
    use(UnitInch, 1);
    const struct Case {
        float angle;
        const char *typed; // null: the rotation field is left as shown
        float expectedAngle;
        RectF expected;
    } cases[] = {
        {0, "90", 90, {34, -4, 48, 96}},
        {30.5f, nullptr, 30.5f, {10, 20, 96, 48}},
        {30.5f, "30", 30, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expectedAngle);
        // Case one: 96 by 48 about its centre (58,44), turned 90 degrees, becomes 48 by 96 at
        // (34,-4). Case two: the untouched field keeps 30.5 exactly, although it shows whole
        // degrees. Case three checks only the angle.
        auto box = makeBox(10, 20, 96, 48);
        box->SetAngle(c.angle);
        driveWith([&c](CObjectPropertiesDialog &d) {
            clickControl(d, "5476");
            if (c.typed)
                edit(d, "1065")->setText(QString::fromLatin1(c.typed));
            clickControl(d, "1");
        });
        ShowBoxProperties(*box, QStringLiteral("Rectangle"), false);
        EXPECT_NEAR(box->GetAngle(), c.expectedAngle, 1e-4);
        if (c.expected.Width > 0)
            expectRect(box->GetBounds(), c.expected, dragTolerance(c.expected));
    }
}

TEST_F(PropertiesFormsTest, BoxFormWorksFromWhereAFlipLeftTheShape)
{
    use(UnitInch, 1);
    auto box = makeBox(0, 0, 96, 96);
    const RectF about(0, 0, 400, 96);
    box->Flip(-1, 1, &about); // the shape now lies at x 304..400; its stored bounds stay behind
    driveWith(changeTo({{"1081", "2"}, {"1082", "1"}}));
    ShowBoxProperties(*box, QStringLiteral("Rectangle"), false);
    // The resize keeps the flipped left edge at 304, not the stored 0, and grows the box to 192 by
    // 96 from there.
    expectRect(box->GetBounds(), {304, 0, 192, 96}, dragTolerance({304, 0, 192, 96}));
}

TEST_F(PropertiesFormsTest, BoxFormOffersTexturesToFilledObjectsAndPlacesTheChoice)
{
    use(UnitInch, 1);
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    const auto image = Image::FromQImage(picture);
    const Brush solid(0xFF808080);
    const struct Case {
        const Brush *brush;
        bool allow;
        bool offered;
    } cases[] = {{&solid, true, true}, {&solid, false, false}, {nullptr, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.allow << (c.brush != nullptr));
        // The chooser is replaced in each case. It hands back a texture brush made from the 4 by 4
        // blue image, which it captures by reference and which outlives the loop.
        CObjectPropertiesDialog::setTextureChooser(
            [&image](const Brush *, QWidget *) { return std::make_unique<Brush>(*image); });
        auto box = makeBox(30, 40, 100, 50, nullptr, c.brush);
        bool offered = false;
        driveWith([&offered](CObjectPropertiesDialog &d) {
            // Offered means the texture button is not hidden, which the cases show needs both a
            // brush and allow set true.
            auto *button = d.findChild<QPushButton *>(QStringLiteral("1014"));
            offered = !button->isHidden();
            if (offered)
                button->click();
            clickControl(d, "1");
        });
        ShowBoxProperties(*box, QStringLiteral("Rectangle"), c.allow);
        EXPECT_EQ(offered, c.offered);
        if (!c.offered)
            continue;
        ASSERT_NE(box->GetBrush(), nullptr);
        EXPECT_EQ(box->GetBrush()->GetType(), BrushTypeTextureFill);
        // A texture alone leaves the size as it is, not as it was rounded for showing.
        EXPECT_EQ(box->GetBounds(), RectF(30, 40, 100, 50));
        // The texture's offset is moved to the box's top-left corner, (30,40).
        EXPECT_NEAR(box->GetBrush()->GetTransform().OffsetX(), box->GetBounds().X, 1e-4);
        EXPECT_NEAR(box->GetBrush()->GetTransform().OffsetY(), box->GetBounds().Y, 1e-4);
    }
}

TEST_F(PropertiesFormsTest, LineFormShowsDirectionAndLength)
{
    use(UnitInch, 1);
    // From (100,0) to (0,100): direction 135 degrees and length √20000, about 141.4 pixels or 1.47
    // inches. The line's layer was never set and shows as Base.
    CTestLine line({100, 0}, {0, 100});
    line.SetName(QStringLiteral("edge"));
    bool shown = false;
    driveWith([&shown](CObjectPropertiesDialog &d) {
        shown = true;
        EXPECT_TRUE(d.lineMode);
        EXPECT_FALSE(d.textureAllowed);
        EXPECT_EQ(d.typeText, QStringLiteral("Line"));
        EXPECT_EQ(d.name, QStringLiteral("edge"));
        EXPECT_EQ(d.angleText, QStringLiteral("135 deg"));
        EXPECT_EQ(d.lengthText, QStringLiteral("1.47\""));
        EXPECT_EQ(d.layerText, QStringLiteral("Base"));
        clickControl(d, "2");
    });
    line.ShowProperties();
    EXPECT_TRUE(shown);
}

TEST_F(PropertiesFormsTest, LineFormKeepsTheDirectionAndTakesTheTypedLength)
{
    const struct Case {
        int unit;
        PointF start;
        PointF end;
        const char *typed;
        PointF expectedEnd;
    } cases[] = {
        {UnitInch, {0, 0}, {100, 0}, "10", {960, 0}},
        {UnitInch, {500, 0}, {400, 0}, "10", {-460, 0}}, // drawn right to left: the end stays left
        {UnitInch, {0, 0}, {30, 40}, "10", {576, 768}},
        {UnitInch, {0, 0}, {0, -50}, "10", {0, -960}},
        {UnitInch, {-20, 30}, {-50, -10}, "5", {-20 - 288, 30 - 384}},
        {UnitInch, {5, 5}, {5, 5}, "1", {101, 5}}, // no direction yet: along 0 degrees
        {UnitFeetInches, {0, 0}, {0, 10}, "2.5", {0, 2880}},
    };
    // The start never moves, and the end goes out along the old direction. (30,40) has length 50,
    // so 10 inches, 960 pixels, give (576,768). (500,0) to (400,0) runs left, so the end lands at
    // 500 - 960 = -460, though LineDirection reads that line as 0. 2.5 feet are 30 inches, 2880
    // pixels.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        use(c.unit, 1);
        CTestLine line(c.start, c.end);
        driveWith(changeTo({{"1080", QString::fromLatin1(c.typed)}}));
        line.ShowProperties();
        ASSERT_EQ(line.GetPoints().size(), 2u);
        EXPECT_EQ(line.GetPoints()[0], c.start);
        EXPECT_NEAR(line.GetPoints()[1].X, c.expectedEnd.X, 1e-2);
        EXPECT_NEAR(line.GetPoints()[1].Y, c.expectedEnd.Y, 1e-2);
    }
}

TEST_F(PropertiesFormsTest, LineFormRotatesAndHandsTheLengthToTheKind)
{
    use(UnitInch, 2);
    CTestLine line({0, 0}, {96, 0});
    float applied = -1;
    driveWith(changeTo({{"1080", "4"}, {"1065", "90"}}));
    // With a callback the typed length goes to it instead of the points: after the 90 degree turn
    // about the centre (48,0), the ends still span 96 pixels.
    ShowLineProperties(line, QStringLiteral("Wall"), [&applied](CDrawObject &, float pixels) { applied = pixels; });
    EXPECT_FLOAT_EQ(applied, 192); // 4 inches on a drawing at 1:2
    EXPECT_FLOAT_EQ(line.GetAngle(), 90);
    EXPECT_NEAR(line.GetPoints()[0].X, 48, 1e-3);
    EXPECT_NEAR(line.GetPoints()[0].Y, -48, 1e-3);
    EXPECT_NEAR(line.GetPoints()[1].X, 48, 1e-3);
    EXPECT_NEAR(line.GetPoints()[1].Y, 48, 1e-3);
}

} // namespace

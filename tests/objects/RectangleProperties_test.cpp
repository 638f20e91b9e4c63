/*
 * Opens each shape's properties through the dialog's run hook, so no window is shown. The hook
 * records the texts the dialog was filled with, then runs a test-supplied function that types into
 * controls and returns the dialog's result. The tests check type names, box measures and area,
 * resizing by typed sizes (upright bounds for a turned shape), and that a locked shape takes only
 * its name.
 */
#include "ShapeKinds.h"
#include "support/DialogControlInput.h"

#include "measure/UnitUtils.h"
#include "ui/dialogs/ObjectPropertiesDialog.h"

#include <QAbstractButton>
#include <cmath>
#include <map>

using namespace platform;

namespace
{

// Drives the properties dialog through its run hook; the shape fixture puts the unit globals back.
class ShapePropertiesTest : public ShapeTest
{
protected:
    // Clears the hook even if show never reached its own reset, since the hook holds references to
    // show's locals.
    ~ShapePropertiesTest() override { CObjectPropertiesDialog::setRunHook({}); }

    // What the dialog was filled with when it opened.
    struct Shown {
        QString type;
        QString horizontal;
        QString vertical;
        QString area;
        bool texture = false;
    };

    // Opens the object's properties; `drive` acts on the dialog and answers its result.
    Shown show(CDrawObject &object, const std::function<int(CObjectPropertiesDialog &)> &drive)
    {
        Shown shown;
        CObjectPropertiesDialog::setRunHook([&](CObjectPropertiesDialog &d) {
            // Taken before `drive` runs, so these are the texts as opened, not after typing.
            shown = {d.typeText, d.horizontalText, d.verticalText, d.areaText, d.textureAllowed};
            return drive(d);
        });
        object.ShowProperties();
        CObjectPropertiesDialog::setRunHook({});
        return shown;
    }
};

TEST_F(ShapePropertiesTest, EveryKindShowsItsTypeAndBoxMeasures)
{
    // Codes 12 and 13 both show "Polygon".
    const std::map<int, QString> typeTexts{
        {8, "Freehand"}, {9, "Rectangle"},     {10, "Ellipse"}, {11, "Rounded Rectangle"}, {12, "Polygon"},
        {13, "Polygon"}, {14, "Closed Curve"}, {15, "Arc"},     {16, "Arc Tangent"},       {17, "Arc Pie"},
    };
    // The chord-closed arc may be filled, yet its dialog has no "Texture" button.
    const std::map<int, bool> offersTexture{
        {8, false}, {9, true},  {10, true},  {11, true},  {12, true},
        {13, true}, {14, true}, {15, false}, {16, false}, {17, true},
    };
    // Pixels at scale 1, so the shown lengths are the bounds' own numbers.
    UnitSetting = ::UnitPixel;
    ScaleSetting = 1;
    const Pen pen(0xFF000000, 1.0f);
    const Brush brush(0xFFFF0000);
    for (const ShapeKind &kind : shapeKinds()) {
        std::unique_ptr<CDrawObject> object = kind.make(&pen, &brush);
        ASSERT_TRUE(createInBox(*object)) << kind.name;
        // A turn by 0 makes the bounds come from the path for the kinds that keep their box, as
        // noted at 776.
        object->Rotate(0, nullptr);
        const RectF bounds = object->GetBounds();
        const Shown shown = show(*object, [](CObjectPropertiesDialog &) { return int(QDialog::Rejected); });
        EXPECT_EQ(shown.type, typeTexts.at(kind.type)) << kind.name;
        EXPECT_EQ(shown.horizontal, FormatLength(bounds.Width, 32)) << kind.name;
        EXPECT_EQ(shown.vertical, FormatLength(bounds.Height, 32)) << kind.name;
        EXPECT_EQ(shown.texture, offersTexture.at(kind.type)) << kind.name;
        EXPECT_EQ(object->GetBounds(), bounds) << kind.name << ": Cancel changes nothing";
    }
}

TEST_F(ShapePropertiesTest, TheAreaOfASquareIsItsSideSquared)
{
    UnitSetting = ::UnitPixel;
    ScaleSetting = 1;
    CRectangle square;
    ASSERT_TRUE(drag(square, {10, 10}, {20, 20}));
    const Shown shown = show(square, [](CObjectPropertiesDialog &) { return int(QDialog::Rejected); });
    // The drag from (10, 10) to (20, 20) is 10 × 10, so the area is 100.
    EXPECT_EQ(shown.area, FormatArea(100.0f));
}

TEST_F(ShapePropertiesTest, NewSizesScaleTheShapeAboutItsTopLeftCorner)
{
    UnitSetting = ::UnitInch;
    ScaleSetting = 1;
    struct Case {
        const char *label;
        std::unique_ptr<CDrawObject> object;
    };
    Case cases[] = {
        {"rectangle", std::make_unique<CRectangle>()},
        {"ellipse", std::make_unique<CEllipse>()},
        {"polygon", std::make_unique<CPolygon>()},
    };
    for (Case &c : cases) {
        ASSERT_TRUE(createInBox(*c.object)) << c.label;
        show(*c.object, [](CObjectPropertiesDialog &d) {
            clickControl(d, "5476");
            typeInto(d, "1081", QStringLiteral("2"));
            typeInto(d, "1082", QStringLiteral("1"));
            d.setResult(0);
            clickControl(d, "1");
            return d.result();
        });
        // The box is 100 × 60 at (20, 30). After entries of "2" and "1" in inches it becomes 192 ×
        // 96 with (20, 30) unchanged, so each inch is 96 pixels here.
        expectRect(c.object->GetBounds(), {20, 30, 192, 96}, 0.05f, c.label);
    }
}

TEST_F(ShapePropertiesTest, ATurnedShapeShowsAndTakesTheSizesOfItsUprightBounds)
{
    UnitSetting = ::UnitInch;
    ScaleSetting = 1;
    CRectangle turned;
    ASSERT_TRUE(drag(turned, {100, 100}, {196, 148}));
    turned.Rotate(45, nullptr);
    const RectF upright = turned.GetBounds();
    // 96 x 48 turned by 45 degrees stands in a square of (96 + 48) / sqrt 2 a side.
    ASSERT_NEAR(upright.Width, 144 / std::sqrt(2.0f), 0.01f);
    const Shown shown = show(turned, [](CObjectPropertiesDialog &d) {
        clickControl(d, "5476");
        typeInto(d, "1081", QStringLiteral("2"));
        typeInto(d, "1082", QStringLiteral("1"));
        d.setResult(0);
        clickControl(d, "1");
        return d.result();
    });
    EXPECT_EQ(shown.horizontal, FormatLength(upright.Width, 32));
    EXPECT_EQ(shown.vertical, FormatLength(upright.Height, 32));
    // The typed sizes reshape the upright bounds, not the 96 × 48 sides, and keep their top-left
    // corner.
    expectRect(turned.GetBounds(), {upright.X, upright.Y, 192, 96}, 0.05f);
    // The turn survives the resize.
    EXPECT_NEAR(turned.GetAngle(), 45.0f, 1e-4);
}

TEST_F(ShapePropertiesTest, ANameIsTakenBackWithoutTouchingALockedShape)
{
    CArcPie pie;
    ASSERT_TRUE(createInBox(pie));
    pie.SetLocked(true);
    const Path before = pie.GetPath();
    show(pie, [](CObjectPropertiesDialog &d) {
        typeInto(d, "1068", QStringLiteral("slice"));
        clickControl(d, "5476");
        typeInto(d, "1081", QStringLiteral("500"));
        d.setResult(0);
        clickControl(d, "1");
        return d.result();
    });
    EXPECT_EQ(pie.GetName(), QStringLiteral("slice"));
    // The name is taken while the typed size of 500 leaves the locked path unchanged.
    EXPECT_EQ(pie.GetPath(), before);
}

} // namespace

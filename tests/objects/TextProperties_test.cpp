/*
 * Checks that the properties dialog applies a typed width, height and rotation to each text kind.
 * A run hook fills in and confirms the dialog in place of a user, and reports the type text the
 * dialog showed. Pixel units at scale 1 make the typed numbers plain pixels.
 */
#include "TextFixture.h"
#include "support/DialogControlInput.h"

#include "measure/UnitUtils.h"
#include "ui/dialogs/ObjectPropertiesDialog.h"

#include <QAbstractButton>
#include <QLineEdit>

using namespace platform;

namespace
{

class TextPropertiesTest : public TextTest
{
protected:
    TextPropertiesTest()
    {
        UnitSetting = ::UnitPixel;
        ScaleSetting = 1;
    }
    // Clearing the hook here means a test that stops early leaves no hook for the next test.
    ~TextPropertiesTest() override { CObjectPropertiesDialog::setRunHook({}); }

    // Opens the properties, types new sizes and a rotation and presses OK; answers the type text
    // the dialog showed.
    QString resizeAndTurn(CDrawObject &object, const QString &width, const QString &height, const QString &degrees)
    {
        QString shownType;
        CObjectPropertiesDialog::setRunHook([&](CObjectPropertiesDialog &d) {
            shownType = d.typeText;
            clickControl(d, "5476");
            typeInto(d, "1081", width);
            typeInto(d, "1082", height);
            typeInto(d, "1065", degrees);
            // The result is reset to 0 first, so any other value returned comes from the click on
            // control "1".
            d.setResult(0);
            clickControl(d, "1");
            return d.result();
        });
        object.ShowProperties();
        CObjectPropertiesDialog::setRunHook({});
        return shownType;
    }
};

TEST_F(TextPropertiesTest, NormalTextTakesNewSizesButNoRotation)
{
    CText text(&pen, &brush, &font, 0, false);
    ASSERT_TRUE(typeText(text, {20, 30}, {120, 80}, QStringLiteral("Hall")));
    EXPECT_EQ(resizeAndTurn(text, QStringLiteral("150"), QStringLiteral("40"), QStringLiteral("45")),
              QStringLiteral("Text"));
    // The new size is applied from the fixed top-left corner, so the second point becomes (20 +
    // 150, 30 + 40). The typed 45 degrees is ignored.
    expectRect(text.GetBounds(), {20, 30, 150, 40}, 0.01f);
    EXPECT_EQ(text.GetPoints()[1], PointF(170, 70));
    EXPECT_EQ(text.GetAngle(), 0.0f);
}

TEST_F(TextPropertiesTest, VectorTextStretchesAndTurns)
{
    CTextVector text(&pen, &brush, &font, 0, false);
    ASSERT_TRUE(typeText(text, {20, 30}, {320, 130}, QStringLiteral("Hall")));
    const RectF before = text.GetBounds();
    EXPECT_EQ(resizeAndTurn(text, QStringLiteral("90"), QStringLiteral("30"), QStringLiteral("0")),
              QStringLiteral("Vector Text"));
    expectRect(text.GetBounds(), {before.X, before.Y, 90, 30}, 0.05f);
    resizeAndTurn(text, QStringLiteral("90"), QStringLiteral("30"), QStringLiteral("90"));
    EXPECT_EQ(text.GetAngle(), 90.0f);
    // Turning the 90-by-30 glyphs by 90 degrees makes the 90 the height.
    EXPECT_NEAR(text.GetBounds().Height, 90, 0.5f);
}

} // namespace

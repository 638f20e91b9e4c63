/*
 * ScriptedPrompts stands in for the dialogs the object kinds ask through. Each question is
 * accepted with the scripted answer when one is set, declined when it is reset, and counted either
 * way. ObjectPromptsScope installs it for each test. The tests check that a new arc takes its
 * sweep and a polygon its side count, that a declined question leaves them incomplete, that
 * properties are edited through a form whose cancel changes nothing, and that with no prompts
 * installed every question is declined.
 */
#include "ShapeTestSupport.h"

#include "objects/Arc.h"
#include "objects/GeoPolygon.h"
#include "objects/ObjectPropertiesForm.h"
#include "objects/ObjectPrompts.h"
#include "objects/Rectangle.h"

#include <optional>

using namespace platform;

namespace
{

// Answers the kinds' questions from a script instead of dialogs, and counts what was asked.
class ScriptedPrompts : public ObjectPrompts
{
public:
    std::optional<float> sweep;
    std::optional<int> sides;
    std::optional<QString> newName;
    int asked = 0;

    bool AskArcSweep(float &value) override { return answer(sweep, value); }
    bool AskPolygonSides(int &value) override { return answer(sides, value); }
    // Records the name the form showed; with no scripted name it declines and leaves the form as
    // given.
    bool EditProperties(ObjectPropertiesForm &form) override
    {
        ++asked;
        shownName = form.name;
        if (!newName)
            return false;
        form.name = *newName;
        return true;
    }
    QString ChoosePictureFile() override { return {}; }

    QString shownName;

private:
    // Counts the question, copies the answer only when one is scripted, and otherwise leaves the
    // caller's value untouched.
    template <typename T> bool answer(const std::optional<T> &scripted, T &value)
    {
        ++asked;
        if (scripted)
            value = *scripted;
        return scripted.has_value();
    }
};

class ObjectPromptsTest : public ShapeTest
{
protected:
    ScriptedPrompts prompts;
    ObjectPromptsScope scope{prompts};
};

TEST_F(ObjectPromptsTest, ANewArcAndPolygonTakeTheAnswersOrAreRefused)
{
    prompts.sweep = 180.0f;
    CArc arc;
    ASSERT_TRUE(drag(arc, {0, 0}, {100, 50}, true));
    EXPECT_EQ(arc.GetAngle(), 180.0f);

    prompts.sides = 5;
    CGeoPolygon pentagon;
    ASSERT_TRUE(drag(pentagon, {0, 0}, {100, 100}, true));
    EXPECT_EQ(CGeoPolygon::RememberedSides(), 5);

    prompts.sweep.reset();
    prompts.sides.reset();
    CArc cancelledArc;
    CGeoPolygon cancelledPolygon;
    EXPECT_FALSE(drag(cancelledArc, {0, 0}, {100, 50}, true));
    EXPECT_FALSE(drag(cancelledPolygon, {0, 0}, {100, 100}, true));
    EXPECT_FALSE(cancelledArc.IsComplete());
    EXPECT_FALSE(cancelledPolygon.IsComplete());
    // Each creating drag asks once: two answered questions and two declined ones.
    EXPECT_EQ(prompts.asked, 4);
}

TEST_F(ObjectPromptsTest, PropertiesAreEditedThroughTheFormAndACancelChangesNothing)
{
    CRectangle box;
    ASSERT_TRUE(drag(box, {0, 0}, {100, 50}));
    box.SetName(QStringLiteral("hall"));

    // No new name is scripted yet, so the form is declined and the name must stay.
    box.ShowProperties();
    EXPECT_EQ(prompts.shownName, QStringLiteral("hall"));
    EXPECT_EQ(box.GetName(), QStringLiteral("hall")) << "cancelled";

    prompts.newName = QStringLiteral("kitchen");
    box.ShowProperties();
    EXPECT_EQ(box.GetName(), QStringLiteral("kitchen"));
    // Only the name changed in the form, so the box's size must come back as it was.
    expectRect(box.GetBounds(), {0, 0, 100, 50}, 0.01f, "sizes untouched when not changed");
}

TEST(ObjectPromptsDefault, WithNobodyToAskEveryQuestionIsDeclined)
{
    // The command line installs no prompts: nothing may block on a dialog there.
    ObjectPrompts *installed = setObjectPrompts(nullptr);
    float sweep = 90.0f;
    int sides = 6;
    ObjectPropertiesForm form;
    EXPECT_FALSE(objectPrompts().AskArcSweep(sweep));
    EXPECT_FALSE(objectPrompts().AskPolygonSides(sides));
    EXPECT_FALSE(objectPrompts().EditProperties(form));
    EXPECT_TRUE(objectPrompts().ChoosePictureFile().isEmpty());
    EXPECT_EQ(sweep, 90.0f);
    EXPECT_EQ(sides, 6);
    // setObjectPrompts returned the prompts that were installed before; putting them back keeps
    // later tests unaffected.
    setObjectPrompts(installed);
}

} // namespace

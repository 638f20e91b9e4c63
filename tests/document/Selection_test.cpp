/*
 * Checks that Selection drops pointers without touching the objects they point to: Forget removes
 * one object, ForgetIf removes those a predicate matches, and Clear removes everything, each also
 * clearing ActiveObject when it is among them.
 */
#include "document/Selection.h"

#include "document/TestObject.h"

#include <gtest/gtest.h>

namespace
{

struct SelectionFixture : ::testing::Test {
    TestObject a{1}, b{2}, c{3};
    Selection s;

    SelectionFixture()
    {
        // Three objects are selected and the middle one is active, so each case can tell whether
        // the active pointer went with the forgotten one.
        s.SelectionList = {&a, &b, &c};
        s.ActiveObject = &b;
    }
};

TEST_F(SelectionFixture, ForgetDropsOnlyThatObject)
{
    struct Case {
        CDrawObject *forgotten;
        std::vector<CDrawObject *> left;
        bool activeKept;
    };
    TestObject outsider{9};
    const Case cases[] = {
        {&b, {&a, &c}, false},
        {&a, {&b, &c}, true},
        {&outsider, {&a, &b, &c}, true},
        {nullptr, {&a, &b, &c}, true},
    };
    for (const Case &k : cases) {
        // Each case works on a copy, so the cases do not depend on one another.
        Selection copy = s;
        copy.Forget(k.forgotten);
        // idOf labels a failure with the forgotten id, or -1 for nullptr.
        EXPECT_EQ(copy.SelectionList, k.left) << idOf(k.forgotten);
        EXPECT_EQ(copy.ActiveObject, k.activeKept ? &b : nullptr) << idOf(k.forgotten);
        EXPECT_FALSE(copy.Contains(k.forgotten));
    }
}

TEST_F(SelectionFixture, ForgetIfAppliesToListAndActiveObject)
{
    // An active object that is not in the list (just created, not selected) is also covered.
    TestObject created{4};
    s.ActiveObject = &created;
    // This drops c (id 3) from the list, and also the active object created (id 4).
    s.ForgetIf([](const CDrawObject *o) { return idOf(o) >= 3; });
    EXPECT_EQ(s.SelectionList, (std::vector<CDrawObject *>{&a, &b}));
    EXPECT_EQ(s.ActiveObject, nullptr);
    EXPECT_TRUE(s.Contains(&a));
    EXPECT_FALSE(s.Contains(&c));
}

TEST_F(SelectionFixture, ClearForgetsEverythingWithoutTouchingObjects)
{
    a.Select(true);
    s.Clear();
    EXPECT_TRUE(s.SelectionList.empty());
    EXPECT_EQ(s.ActiveObject, nullptr);
    // Clear is used after the objects are gone, so it must not deselect them.
    EXPECT_TRUE(a.selected());
}

} // namespace

#include "platform/Brush.h"
#include "platform/Font.h"
#include "platform/Held.h"
#include "platform/Pen.h"

#include <gtest/gtest.h>

using namespace platform;

namespace
{

// One value of each kind a drawing object holds, and a change that makes it differ.
template <class T> struct Sample;
template <> struct Sample<Pen> {
    static Pen Make() { return Pen(0xFF102030, 2.0f); }
    static void Change(Pen &pen) { pen.SetWidth(7.0f); }
};
template <> struct Sample<Brush> {
    static Brush Make() { return Brush(0xFFC0C0C0); }
    static void Change(Brush &brush) { brush.SetColor(0xFF00FF00); }
};
template <> struct Sample<Font> {
    static Font Make() { return Font(QStringLiteral("Arial"), 12.0f); }
    static void Change(Font &font) { font = Font(QStringLiteral("Arial"), 30.0f); }
};

template <class T> class HeldAttribute : public ::testing::Test
{
};
using Kinds = ::testing::Types<Pen, Brush, Font>;
TYPED_TEST_SUITE(HeldAttribute, Kinds);

// A missing attribute reads as null however it came to be missing, and copies as missing.
TYPED_TEST(HeldAttribute, AMissingValueReadsAsNullAndCopiesAsMissing)
{
    Held<TypeParam> fresh;
    Held<TypeParam> reset;
    reset = std::make_unique<TypeParam>(Sample<TypeParam>::Make());
    reset.reset();
    Held<TypeParam> givenNothing;
    givenNothing = std::make_unique<TypeParam>(Sample<TypeParam>::Make());
    givenNothing = std::unique_ptr<TypeParam>();
    Held<TypeParam> givenNull;
    givenNull = std::make_unique<TypeParam>(Sample<TypeParam>::Make());
    givenNull = nullptr;
    for (const Held<TypeParam> *held : {&fresh, &reset, &givenNothing, &givenNull}) {
        EXPECT_FALSE(*held);
        EXPECT_TRUE(*held == nullptr);
        EXPECT_EQ(held->get(), nullptr);
        const Held<TypeParam> copy = *held;
        EXPECT_EQ(copy.get(), nullptr);
    }
}

// A held value equals what was given, changes through the holder alone, and a copy of the holder
// keeps the value it had when copied.
TYPED_TEST(HeldAttribute, AHeldValueIsItsOwnAndCopiesApart)
{
    const TypeParam given = Sample<TypeParam>::Make();
    Held<TypeParam> held;
    held = std::make_unique<TypeParam>(given);
    ASSERT_TRUE(held);
    EXPECT_FALSE(held == nullptr);
    EXPECT_TRUE(*held == given);

    const Held<TypeParam> before = held;
    Sample<TypeParam>::Change(*held.get());
    EXPECT_FALSE(*held == given);
    EXPECT_TRUE(*before == given) << "the copy keeps the value it was made with";
    EXPECT_TRUE(Sample<TypeParam>::Make() == given) << "the value given stays as it was";

    held = nullptr;
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_TRUE(*before == given);
}

} // namespace

/*
 * Checks that ApproximateFraction cuts a value down to a sixteenth and reduces the result, and
 * that BinaryGcd matches std::gcd, including its handling of signs and of values at the limits of
 * int.
 */
#include <gtest/gtest.h>

#include <climits>
#include <numeric>

#include "measure/FractionUtils.h"

namespace
{

TEST(ApproximateFraction, TruncatesToTheNearestSixteenthAndReduces)
{
    const struct {
        double x;
        int numerator;
        int denominator;
    } cases[] = {
        {0.5, 1, 2},    {0.25, 1, 4},  {0.75, 3, 4},  {0.0625, 1, 16},
        {0.3, 1, 4},    {0.33, 5, 16}, {0.49, 7, 16}, // truncated, not rounded to 1/2
        {0.9, 7, 8},                                  // 14/16 ties and keeps the coarser candidate
        {0.96, 15, 16}, {0.97, 1, 1},                 // nothing beats the starting 1/1
        {0.01, 0, 1},   {0.0, 0, 1},
    };
    for (const auto &c : cases) {
        // Both outputs start at -1, so a call that never writes one of them fails the check
        // instead of passing by chance.
        int n = -1;
        int d = -1;
        ApproximateFraction(c.x, n, d);
        EXPECT_EQ(n, c.numerator) << c.x;
        EXPECT_EQ(d, c.denominator) << c.x;
    }
}

TEST(BinaryGcd, AgreesWithTheStandardGcd)
{
    // Every pair from 0 to 70 is tried, zeros on either side included; ASSERT stops at the first
    // mismatch so one fault doesn't flood the output.
    for (int u = 0; u <= 70; ++u)
        for (int v = 0; v <= 70; ++v)
            ASSERT_EQ(BinaryGcd(u, v), std::gcd(u, v)) << u << ", " << v;
}

TEST(BinaryGcd, EdgeArguments)
{
    // Negative arguments give a positive gcd, and -2^31 with 6 gives 2; 2^31 itself does not fit
    // in an int, so INT_MIN with 0 is pinned to INT_MAX.
    const struct {
        int u, v, gcd;
    } cases[] = {
        {0, 0, 0},
        {-12, 18, 6},
        {12, -18, 6},
        {-7, -7, 7},
        {1 << 30, 1 << 20, 1 << 20},
        {INT_MAX, INT_MAX - 1, 1},
        {INT_MIN, 6, 2},
        {INT_MIN, 0, INT_MAX},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BinaryGcd(c.u, c.v), c.gcd) << c.u << ", " << c.v;
}

} // namespace

/*
 * Finds the nearest fraction below or at a value by trying each denominator in
 * FractionDenominators, then reduces it with BinaryGcd.
 */
#include "measure/FractionUtils.h"

#include <climits>
#include <cmath>

#include "core/NumberText.h"

void ApproximateFraction(double x, int &numerator, int &denominator)
{
    int bestN = 1;
    int bestD = 1;
    for (int k : FractionDenominators) {
        const int m = NumberText::truncate(k * x);
        if (std::fabs(static_cast<double>(m) / k - x) < std::fabs(static_cast<double>(bestN) / bestD - x)) {
            bestN = m;
            bestD = k;
        }
    }
    // BinaryGcd(0, k) is k, so a candidate like 0/2 reduces to 0/1.
    const int g = BinaryGcd(bestN, bestD);
    numerator = bestN / g;
    denominator = bestD / g;
}

int BinaryGcd(int u, int v)
{
    // Magnitudes in unsigned arithmetic, so that INT_MIN has one.
    unsigned a = u < 0 ? 0u - static_cast<unsigned>(u) : static_cast<unsigned>(u);
    unsigned b = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    // Also covers both zero: a is 0, so b (0) comes back.
    if (a == 0 || a == b)
        return b > INT_MAX ? INT_MAX : static_cast<int>(b);
    if (b == 0)
        return a > INT_MAX ? INT_MAX : static_cast<int>(a);
    // Counts the factors of two the magnitudes share; they return at the end as the shift.
    int shift = 0;
    while (((a | b) & 1u) == 0) {
        a >>= 1;
        b >>= 1;
        ++shift;
    }
    // From here a stays odd, and each subtraction of two odd numbers leaves b even for the next
    // halving.
    while ((a & 1u) == 0)
        a >>= 1;
    while (b != 0) {
        while ((b & 1u) == 0)
            b >>= 1;
        if (a > b) {
            const unsigned t = a;
            a = b;
            b = t;
        }
        b -= a;
    }
    // Example 12 and 18: one shared two gives 6 and 9; 6 halves to 3; 9-3=6, halved to 3; 3-3=0;
    // the result is 3 shifted by 1, which is 6.
    const unsigned long long g = static_cast<unsigned long long>(a) << shift;
    return g > INT_MAX ? INT_MAX : static_cast<int>(g);
}

#pragma once

// Denominators tried by ApproximateFraction, coarsest first; the last is the finest fraction any
// length is shown with.
constexpr int FractionDenominators[] = {2, 4, 8, 16};

// The fraction m/k nearest below-or-at x (m = k * x truncated) over the denominators above,
// starting from 1/1; a later candidate wins only when strictly closer, so ties keep the coarser
// one. The result is reduced: 0.5 gives 1/2, 0.49 gives 7/16, 0.97 keeps 1/1, 0.01 gives 0/1.
void ApproximateFraction(double x, int &numerator, int &denominator);

// Greatest common divisor by Stein's binary method. Negative arguments are taken by magnitude;
// BinaryGcd(0, 0) is 0. The one result an int cannot hold (2^31, from INT_MIN with 0 or itself)
// saturates to INT_MAX.
int BinaryGcd(int u, int v);

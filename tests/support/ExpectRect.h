#pragma once

#include "platform/Geometry.h"

#include <gtest/gtest.h>

// Each side of the rectangle within `tolerance` of the expected one; `label` names the case.
inline void expectRect(const platform::RectF &actual, const platform::RectF &expected, float tolerance,
                       const char *label = "")
{
    EXPECT_NEAR(actual.X, expected.X, tolerance) << label;
    EXPECT_NEAR(actual.Y, expected.Y, tolerance) << label;
    EXPECT_NEAR(actual.Width, expected.Width, tolerance) << label;
    EXPECT_NEAR(actual.Height, expected.Height, tolerance) << label;
}

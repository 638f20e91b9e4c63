/*
 * Checks two defaults of the settings that objects read: a handle size of 12, with dimensions
 * shown.
 */
#include "core/Settings.h"
#include <gtest/gtest.h>

TEST(Settings, DefaultsOfTheValuesObjectsRead)
{
    EXPECT_EQ(settings().HandleSize, 12);
    EXPECT_TRUE(settings().ShowDimensions);
}

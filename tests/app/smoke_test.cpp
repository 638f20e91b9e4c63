#include <gtest/gtest.h>
#include "app/Settings.h"

TEST(Settings, DefaultsOfTheValuesObjectsRead)
{
    EXPECT_EQ(settings().HandleSize, 12);
    EXPECT_TRUE(settings().ShowDimensions);
}

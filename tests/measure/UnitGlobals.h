#pragma once
#include <gtest/gtest.h>

#include "measure/UnitUtils.h"
#include "support/ProcessState.h"

// Puts the unit globals, and everything else process-wide, back after each test, so that no test
// depends on another's settings.
template <class Base = testing::Test> class UnitGlobalsTest : public ProcessStateFixture<Base>
{
protected:
    static void use(int unit, int scale)
    {
        UnitSetting = unit;
        ScaleSetting = scale;
    }
};

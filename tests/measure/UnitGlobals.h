#pragma once
#include <gtest/gtest.h>

#include "measure/UnitUtils.h"

// Puts the unit globals back after each test, so that no test depends on another's settings.
template <class Base = testing::Test> class UnitGlobalsTest : public Base
{
protected:
    void TearDown() override
    {
        UnitSetting = m_unit;
        ScaleSetting = m_scale;
        EditionFlag = m_edition;
    }

    static void use(int unit, int scale)
    {
        UnitSetting = unit;
        ScaleSetting = scale;
    }

private:
    int m_unit = UnitSetting;
    int m_scale = ScaleSetting;
    int m_edition = EditionFlag;
};

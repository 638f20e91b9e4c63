#pragma once

#include "TestBox.h"

#include "core/RecordingUi.h"
#include "core/UiScope.h"
#include "measure/UnitUtils.h"
#include "objects/AbstractLine.h"

#include <gtest/gtest.h>

#include <memory>

// A test with the process-wide values restored afterwards, warning beeps recorded, lengths in
// pixels at scale 1 and the read-outs on.
class LineTest : public ::testing::Test
{
protected:
    LineTest()
    {
        UnitSetting = 0;
        ScaleSetting = 1;
        settings().ShowDimensions = true;
        settings().HandleSize = 12;
        settings().OutlineArrowHeads = 0;
        viewState().ZoomFactor = 1.0f;
        viewState().PointerPressed = false;
    }

    using PointF = platform::PointF;
    using RectF = platform::RectF;

    // A finished line of the kind from a to b, made through the creation protocol.
    template <class Kind> static std::unique_ptr<Kind> make(PointF a, PointF b, const platform::Pen *pen = nullptr)
    {
        const platform::Pen black(0xFF000000, 1.0f);
        const platform::Brush text(0xFF0000FF);
        auto line = std::make_unique<Kind>(pen ? pen : &black, &text);
        line->AddPoint(a);
        line->TrackPoint(b);
        line->FinishCreate(true);
        return line;
    }

    ProcessState processState;
    RecordingUi recorder;
    UiScope scope{recorder};
};

inline void expectPoint(platform::PointF actual, platform::PointF expected, float tolerance, const char *label = "")
{
    EXPECT_NEAR(actual.X, expected.X, tolerance) << label;
    EXPECT_NEAR(actual.Y, expected.Y, tolerance) << label;
}

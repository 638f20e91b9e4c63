/*
 * Tests reading a scale and a whole-degree rotation back from a transform matrix, and applying a
 * texture transform to a brush.
 */
#include "styling/TextureTransform.h"

#include <gtest/gtest.h>

using platform::Matrix;
using styling::ReadTextureTransform;

TEST(TextureTransform, ReadsScaleAndTurnInsideZeroTo359)
{
    const struct {
        const char *name;
        float scale;
        float degrees;
        float expectedScale;
        int expectedRotation;
    } cases[] = {
        {"plain", 1.0f, 0.0f, 1.0f, 0},
        {"a turn back by 30 degrees opens as 330", 1.0f, -30.0f, 1.0f, 330},
        {"scaled and turned", 2.5f, 45.0f, 2.5f, 45},
        {"a turn rounds to the nearest degree", 1.0f, 12.6f, 1.0f, 13},
        // A half turn is not pushed past the range, and a turn just short of a full one is 0.
        {"half turn", 1.0f, 180.0f, 1.0f, 180},
        {"just short of a full turn", 0.5f, -0.3f, 0.5f, 0},
        {"reduced", 0.81f, 90.0f, 0.81f, 90},
    };
    for (const auto &c : cases) {
        Matrix m;
        m.Scale(c.scale, c.scale);
        // The translation added next must not change what is read back.
        m.Rotate(c.degrees);
        m.Translate(17, 23);
        // The rotation is rounded to the nearest degree and kept in 0 to 359, so -0.3 rounds to 0
        // rather than to 360.
        const styling::TextureTransform t = ReadTextureTransform(m);
        EXPECT_NEAR(t.scale, c.expectedScale, 1e-5) << c.name;
        EXPECT_EQ(t.rotation, c.expectedRotation) << c.name;
    }
}

TEST(TextureTransform, AppliedTransformReadsBackAsGiven)
{
    platform::Brush brush(0xFF000000);
    brush.ScaleTransform(7, 7); // anything from before is replaced
    const styling::TextureTransform wanted{1.21f, 330};
    // The scale of 7 set just before is replaced rather than combined, so the values read back
    // match those given.
    styling::ApplyTextureTransform(brush, wanted, platform::PointF(6, 6));
    const styling::TextureTransform read = ReadTextureTransform(brush.GetTransform());
    EXPECT_NEAR(read.scale, 1.21f, 1e-5);
    EXPECT_EQ(read.rotation, 330);
}

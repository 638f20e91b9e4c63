#pragma once

#include "platform/Brush.h"

// How a texture fill is magnified and turned: the texture dialog shows a brush's transform as a
// scale and a whole number of degrees and builds the transform back from them.
namespace styling
{
// "Magnification" and "Reduction" change the scale by this fraction of itself.
constexpr float TextureScaleStep = 0.1f;
constexpr int MaxTextureRotation = 359;

struct TextureTransform {
    float scale = 1.0f;
    int rotation = 0; // degrees, 0..359
};

// The scale and the rotation a brush's transform shows: the length of its first column, and its
// turn rounded to a degree in 0..359.
TextureTransform ReadTextureTransform(const platform::Matrix &m);

// The brush's transform made anew: scaled, turned, then moved so that the texture starts at
// `origin` (each step prepended to the one before).
void ApplyTextureTransform(platform::Brush &brush, const TextureTransform &t, platform::PointF origin);
} // namespace styling

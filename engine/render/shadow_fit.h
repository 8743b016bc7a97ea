#pragma once
// Where the sun's shadow map lies for a camera: a square seen along the light, centred half
// the shadow distance ahead of the camera and wide enough for everything within that
// distance the camera sees, reaching back towards the sun for casters above the view.
// Its centre moves in whole texels, so edges of shadows do not crawl as the camera moves.

#include "engine/math/math.h"

namespace hs {

struct ShadowFit {
  Mat4 viewProjection{1.0f};  // world to the light's clip space (OpenGL, z from -1 to 1)
  float texelWorld = 0.0f;    // metres per texel
};

// `lightDirection` is the way the light travels (unit); `distance` in metres; `size` in texels.
ShadowFit fitShadow(Vec3 cameraPosition, Vec3 cameraForward, Vec3 lightDirection, float distance, int size);

}  // namespace hs

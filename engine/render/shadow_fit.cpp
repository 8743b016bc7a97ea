#include "engine/render/shadow_fit.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace hs {

namespace {

// Casters this far above the fitted square still throw their shadows into it (metres).
constexpr float kCasterReach = 80.0f;
// The square's half-width per metre of shadow distance: reaches the corners of a wide view
// at that distance (a 60 degree horizontal half-angle) from a centre half-way out.
constexpr float kRadiusPerDistance = 0.75f;

}  // namespace

ShadowFit fitShadow(Vec3 cameraPosition, Vec3 cameraForward, Vec3 lightDirection, float distance, int size) {
  const float radius = distance * kRadiusPerDistance;
  const float texel = 2.0f * radius / float(size);
  const Vec3 up = std::abs(lightDirection.y) > 0.99f ? kForward : kUp;

  // Snapped in the light's own frame, which turns with the light and never with the camera.
  const Mat4 frame = glm::lookAtLH(Vec3(0.0f), lightDirection, up);
  Vec3 center = Vec3(frame * Vec4(cameraPosition + cameraForward * (distance * 0.5f), 1.0f));
  center.x = std::floor(center.x / texel) * texel;
  center.y = std::floor(center.y / texel) * texel;
  center = Vec3(glm::inverse(frame) * Vec4(center, 1.0f));

  const Vec3 eye = center - lightDirection * (radius + kCasterReach);
  const Mat4 view = glm::lookAtLH(eye, center, up);
  const Mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + kCasterReach);
  return {projection * view, texel};
}

}  // namespace hs

#pragma once
// A view into the world from its object's drawn pose (so a camera parented to the car follows
// the car as it is drawn between physics steps), drawn to the screen or into a RenderTexture. Cameras into textures draw first, then the
// rest by depth, lowest first, so a higher-depth camera draws over a lower one.
//
// Screen points are pixels of the camera's target with (0, 0) at the bottom-left corner;
// their z is the distance in front of the camera along its forward (negative behind it).

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/physics/pose.h"

#include <array>
#include <span>
#include <string_view>

namespace hs {

class RenderTexture;

enum class ClearMode { Color, DepthOnly, Nothing };

inline std::span<const std::string_view> enumNames(ClearMode) {
  static constexpr std::array<std::string_view, 3> names{"Color", "DepthOnly", "Nothing"};
  return names;
}

struct PixelRect {
  int x = 0, y = 0;  // bottom-left corner
  int width = 0, height = 0;
};

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit
  Vec3 point(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
  HS_COMPONENT(Camera)
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  float depth = 0.0f;
  ClearMode clear = ClearMode::Color;
  Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
  Vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as fractions of the target
  Ref<RenderTexture> targetTexture;       // none: the screen

  // The part of the target drawn into, in pixels.
  PixelRect pixelRect() const;
  float aspect() const;
  Pose viewPose() const;          // where the camera looks from this frame (drawnPose)
  Mat4 viewMatrix() const;        // world to camera: x right, y up, z forward
  Mat4 projectionMatrix() const;  // camera to OpenGL clip space
  Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

  Vec3 worldToScreenPoint(Vec3 world) const;
  // From the near plane through the pixel, outwards.
  Ray screenPointToRay(Vec2 screen) const;

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;
};

}  // namespace hs

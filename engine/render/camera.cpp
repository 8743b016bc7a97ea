/*
 * Derives a camera's pixel rectangle, its view and projection matrices, and conversions between
 * world points and screen positions from its transform and settings. While enabled, the camera is
 * registered with the world's Renderer. The view matrix and rays share viewPose(), while aspect()
 * and both conversions share pixelRect().
 */
#include "engine/render/camera.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/render/drawn_pose.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace hs {

HS_REGISTER_COMPONENT(Camera);

void Camera::reflect(Reflector& r) {
  r.field("fieldOfView", fieldOfView);
  r.field("nearClip", nearClip);
  r.field("farClip", farClip);
  r.field("depth", depth);
  r.field("clear", clear);
  r.field("clearColor", clearColor);
  r.field("viewport", viewport);
  r.field("targetTexture", targetTexture);
}

void Camera::onEnable() { world().system<Renderer>().add(*this); }
void Camera::onDisable() { world().system<Renderer>().remove(*this); }

PixelRect Camera::pixelRect() const {
  glm::ivec2 target = targetTexture ? targetTexture->size() : world().system<Renderer>().screenSize();
  // Edges are rounded, not sizes, so neighbouring viewports meet without gap or overlap: on 101
  // pixels, two halves become 0 to 51 and 51 to 101.
  auto edge = [](float fraction, int size) { return int(std::lround(std::clamp(fraction, 0.0f, 1.0f) * float(size))); };
  int x0 = edge(viewport.x, target.x), y0 = edge(viewport.y, target.y);
  int x1 = edge(viewport.x + viewport.z, target.x), y1 = edge(viewport.y + viewport.w, target.y);
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

float Camera::aspect() const {
  PixelRect r = pixelRect();
  // A viewport of no height would divide by zero, so it counts as square.
  return r.height > 0 ? float(r.width) / float(r.height) : 1.0f;
}

Pose Camera::viewPose() const { return drawnPose(transform()); }

Mat4 Camera::viewMatrix() const {
  const Pose view = viewPose();
  return glm::lookAtLH(view.position, view.position + forwardOf(view.rotation), upOf(view.rotation));
}

Mat4 Camera::projectionMatrix() const {
  return glm::perspectiveLH_NO(fieldOfView * kDegToRad, aspect(), nearClip, farClip);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  PixelRect r = pixelRect();
  Vec4 clip = viewProjectionMatrix() * Vec4(world, 1.0f);
  // clip.w is the distance along the forward: negative behind the camera.
  Vec2 ndc = clip.w != 0.0f ? Vec2(clip) / clip.w : Vec2(0.0f);
  // NDC -1 to 1 spans the rectangle: with x 100 and width 200, ndc.x 0.5 lands at 250. Points
  // behind the camera still get coordinates, so callers must check the sign of z.
  return {float(r.x) + (ndc.x * 0.5f + 0.5f) * float(r.width), float(r.y) + (ndc.y * 0.5f + 0.5f) * float(r.height),
          clip.w};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
  PixelRect r = pixelRect();
  Vec2 ndc((screen.x - float(r.x)) / float(std::max(r.width, 1)) * 2.0f - 1.0f,
           (screen.y - float(r.y)) / float(std::max(r.height, 1)) * 2.0f - 1.0f);
  // In camera space the pixel lies on the plane one unit ahead at these coordinates; no
  // matrix inverse, so rays stay exact however far the far clip is.
  float halfHeight = std::tan(fieldOfView * kDegToRad * 0.5f);
  const Pose view = viewPose();
  // Kept unnormalized with a forward part of 1, so ahead * nearClip lies on the near plane even
  // off centre; a unit vector would start the ray short of it.
  Vec3 ahead = view.rotation * Vec3(ndc.x * halfHeight * aspect(), ndc.y * halfHeight, 1.0f);
  return {view.position + ahead * nearClip, glm::normalize(ahead)};
}

}  // namespace hs

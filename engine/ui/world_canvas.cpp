#include "engine/ui/world_canvas.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/drawn_pose.h"
#include "engine/ui/canvas.h"

#include <array>

namespace hs::ui {

std::optional<Mat3> worldCanvasToScreen(const Canvas& canvas, const Camera& camera, Vec2 screenSize) {
  const Pose at = drawnPose(canvas.transform());
  const Quat facing = canvas.faceCamera ? camera.viewPose().rotation : at.rotation;
  const Vec2 units = glm::max(canvas.referenceResolution, Vec2(1e-6f));
  const Vec2 metresPerUnit = canvas.worldSize * Vec2(canvas.transform().lossyScale()) / units;
  const Vec3 right = rightOf(facing) * metresPerUnit.x;
  const Vec3 up = upOf(facing) * metresPerUnit.y;
  const Vec3 origin = at.position - right * (units.x * 0.5f) - up * (units.y * 0.5f);  // canvas (0, 0)

  // Canvas point u goes to origin + right u.x + up u.y, so its clip coordinates are linear in u.
  const Mat4 viewProjection = camera.viewProjectionMatrix();
  const Vec4 alongX = viewProjection * Vec4(right, 0.0f);
  const Vec4 alongY = viewProjection * Vec4(up, 0.0f);
  const Vec4 atOrigin = viewProjection * Vec4(origin, 1.0f);
  for (Vec2 corner : std::array<Vec2, 4>{Vec2(0.0f), Vec2(units.x, 0.0f), Vec2(0.0f, units.y), units}) {
    const float ahead = atOrigin.w + alongX.w * corner.x + alongY.w * corner.y;  // along the camera's forward
    if (ahead < camera.nearClip) return std::nullopt;
  }
  const Mat3 canvasToClip(Vec3(alongX.x, alongX.y, alongX.w), Vec3(alongY.x, alongY.y, alongY.w),
                          Vec3(atOrigin.x, atOrigin.y, atOrigin.w));
  // Clip (x, y, w) to screen pixels, y down from the top as the UI has them: the camera's
  // pixel rectangle is y up from the bottom.
  const PixelRect r = camera.pixelRect();
  const float halfWidth = float(r.width) * 0.5f;
  const float halfHeight = float(r.height) * 0.5f;
  const Mat3 clipToScreen(Vec3(halfWidth, 0.0f, 0.0f), Vec3(0.0f, -halfHeight, 0.0f),
                          Vec3(float(r.x) + halfWidth, screenSize.y - float(r.y) - halfHeight, 1.0f));
  return clipToScreen * canvasToClip;
}

float worldCanvasDistance(const Canvas& canvas, const Camera& camera) {
  return glm::distance(drawnPose(canvas.transform()).position, camera.viewPose().position);
}

}  // namespace hs::ui

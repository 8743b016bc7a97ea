/*
 * Places an arrow near the screen's edge, turned along the line from the player to the opponent,
 * with their distance beside it. start() looks both up by tag once; update() projects them into
 * canvas units, brings the opponent's point inside the margins along that line, then positions the
 * arrow and label.
 */
#include "game/race/ArrowPoint.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

#include <algorithm>
#include <cmath>

namespace hs {

HS_REGISTER_COMPONENT(ArrowPoint);

void ArrowPoint::reflect(Reflector& r) {
  r.field("arrowPointerUI", arrowPointerUI);
  r.field("ChaseCam", ChaseCam);
  r.field("Distext", Distext);
  r.field("val", val, Range::positive(1000));
}

void ArrowPoint::start() {
  player = world().findWithTag("Player");
  target = world().findWithTag("Opponent");
}

// The arrow and its distance are for the eye alone; in a run nobody watches they stay put.
void ArrowPoint::update() {
  if (!player || !target || !arrowPointerUI || !ChaseCam || world().description().unseen) return;
  auto* rect = arrowPointerUI->getComponent<ui::UiRect>();
  if (!rect) return;
  const Vec3 from = player->transform().position(), to = target->transform().position();
  if (Distext) Distext->text = ui::formatNumber(glm::length(to - from), "F0");

  // In canvas units from the screen's bottom-left corner.
  const PixelRect px = ChaseCam->pixelRect();
  const Vec2 pixels(float(px.width), float(px.height));
  const auto* canvas = arrowPointerUI->getComponentInParent<ui::Canvas>();
  const float scale = canvas ? canvas->scaleFor(pixels) : 1.0f;
  // A 1920 by 1080 view at scale 1.5 becomes 1280 by 720 canvas units.
  const Vec2 screen = pixels / scale;
  const Vec3 p = ChaseCam->worldToScreenPoint(from), t = ChaseCam->worldToScreenPoint(to);
  const Vec2 P = Vec2(p) / scale;
  Vec2 T = Vec2(t) / scale;
  if (t.z < 0.0f) T = screen - T;  // behind the camera the projection comes out mirrored

  // The margins are the arrow's size divided by val: 100 wide with val 2 keeps 50 units from the
  // sides.
  const float c = rect->sizeDelta.x / val, m = rect->sizeDelta.y / val;
  // The inner max keeps the upper bound from falling below the lower on a very narrow screen,
  // which std::clamp does not allow.
  Vec2 at(std::clamp(T.x, c, std::max(c, screen.x - c)), T.y);
  // Keeps the point on the line after x is clamped: from P (640, 360) to T (1600, 600), x clamped
  // to 1230 gives y 507.5. A vertical line is skipped, as it would divide by zero.
  if (T.x != P.x) at.y = P.y + (T.y - P.y) * (at.x - P.x) / (T.x - P.x);
  if (at.y < m || at.y > screen.y - m) {
    at.y = std::clamp(at.y, m, std::max(m, screen.y - m));
    // Once y has been clamped in turn, x is solved again from the same line; a level line is
    // skipped for the same reason.
    if (T.y != P.y) at.x = P.x + (T.x - P.x) * (at.y - P.y) / (T.y - P.y);
  }
  if (glm::length(T - at) <= c) return;
  arrowPointerUI->gameObject().setActive(true);
  if (Distext) Distext->gameObject().setActive(true);
  rect->anchoredPosition = at;
  // The distance reads level beside the arrow, on its inner side.
  if (auto* label = Distext ? Distext->getComponent<ui::UiRect>() : nullptr) {
    const Vec2 inward = screen * 0.5f - at;
    label->anchoredPosition = at + (glm::length(inward) > 0.0f ? glm::normalize(inward) : Vec2(0.0f)) * rect->sizeDelta.x;
  }
  const Vec2 d = T - P;
  // A target to the right gives 0 degrees and one straight above gives 90, so the unturned arrow
  // image has to point right.
  arrowPointerUI->transform().setLocalEulerAngles(Vec3(0.0f, 0.0f, glm::degrees(std::atan2(d.y, d.x))));
}

}  // namespace hs

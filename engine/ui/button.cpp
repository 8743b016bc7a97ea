/*
 * Turns pointer calls into press, release and click events and fades a graphic's tint to match.
 * The handlers only edit two sets of pointer ids, those holding and those hovering; lateUpdate
 * derives the tint from these sets and the interactable checks. onPointerDown goes out when the
 * holder set stops being empty, onPointerUp when it empties again.
 */
#include "engine/ui/button.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace hs::ui {

HS_REGISTER_COMPONENT(Button);

void ColorTint::reflect(Reflector& r) {
  r.field("normal", normal);
  r.field("highlighted", highlighted);
  r.field("pressed", pressed);
  r.field("disabled", disabled);
  r.field("fadeDuration", fadeDuration);
}

void Button::reflect(Reflector& r) {
  r.field("interactable", interactable);
  r.field("focusFirst", focusFirst);
  r.field("targetGraphic", targetGraphic);
  r.field("colors", colors);
  r.field("onClick", onClick);
  r.field("onPointerDown", onPointerDown);
  r.field("onPointerUp", onPointerUp);
}

void Button::awake() {
  if (!targetGraphic) targetGraphic = getComponent<Graphic>();
  if (auto* image = dynamic_cast<Image*>(targetGraphic.get())) image->markAsButtonGraphic();
}

void Button::onEnable() {
  // Starts with the fade already finished, so a newly enabled button shows its state's tint at
  // once.
  fadeFrom_ = fadeTo_ = stateTint();
  fadeElapsed_ = colors.fadeDuration;
  if (Graphic* g = targetGraphic.get()) g->tint = fadeTo_;
}

void Button::onDisable() {
  releaseAll();  // a held control hidden mid-press must not stay held
  hoverers_.clear();
  if (Graphic* g = targetGraphic.get()) g->tint = colors.normal;
}

void Button::lateUpdate() {
  // Comes before the unseen return, so a locked button lets go in worlds nobody watches too.
  if (!holders_.empty() && !isInteractable()) releaseAll();
  if (world().description().unseen) return;  // the tint is for the eye alone
  const Color target = stateTint();
  if (!(target == fadeTo_)) {
    // Fading from the tint on show keeps a change in mid-fade from jumping.
    fadeFrom_ = targetGraphic ? targetGraphic->tint : fadeTo_;
    fadeTo_ = target;
    fadeElapsed_ = 0.0f;
  }
  fadeElapsed_ += world().time().unscaledDeltaTime;  // menus fade while the game is paused
  // With a duration of 0.1, 0.025 s gives t = 0.25; a zero duration skips the division and lands
  // on the target.
  const float t = colors.fadeDuration > 0.0f ? fadeElapsed_ / colors.fadeDuration : 1.0f;
  if (Graphic* g = targetGraphic.get()) g->tint = Color::lerp(fadeFrom_, fadeTo_, t);
}

bool Button::isInteractable() const { return interactable && groupsAllowInteraction(gameObject()); }

Color Button::stateTint() const {
  if (!isInteractable()) return colors.disabled;
  if (isPressed()) return colors.pressed;
  if (!hoverers_.empty()) return colors.highlighted;
  return colors.normal;
}

void Button::releaseAll() {
  if (holders_.empty()) return;
  // Emptied before the event, so handlers see isPressed() false and a later pointerUp from the
  // same finger raises nothing.
  holders_.clear();
  onPointerUp.raise();
}

void Button::pointerEnter(const PointerEvent& e) { hoverers_.insert(e.pointerId); }
void Button::pointerExit(const PointerEvent& e) { hoverers_.erase(e.pointerId); }

void Button::pointerDown(const PointerEvent& e) {
  if (!isInteractable()) return;
  const bool first = holders_.empty();
  holders_.insert(e.pointerId);
  if (first) onPointerDown.raise();
}

void Button::pointerUp(const PointerEvent& e) {
  if (holders_.erase(e.pointerId) && holders_.empty()) onPointerUp.raise();
}

void Button::submit() {
  // A finger still in holders_ blocks the click, so its pointerUp must run before its
  // pointerClick.
  if (isInteractable() && !isPressed()) onClick.raise();  // two fingers on it make one click
}

void Button::pointerClick(const PointerEvent&) { submit(); }

}  // namespace hs::ui

#include "engine/ui/focus_navigator.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace hs::ui {

namespace {

// Rows of a screen are this many pixels tall for the reading order, so buttons a little out of
// line still read left to right.
constexpr float kReadingRow = 24.0f;
// A step sideways costs this much more than a step along the asked direction, so "down" picks
// the button below before one far down to the side.
constexpr float kSidewaysCost = 2.0f;
// A focused slider moves this fraction of its range per key press (whole-number sliders: 1).
constexpr float kSliderStep = 0.1f;

bool isHeldControl(const Button& b) {
  const bool acts = b.onPointerDown.size() > 0 || !b.onPointerDown.bindings.empty() || b.onPointerUp.size() > 0 ||
                    !b.onPointerUp.bindings.empty();
  return acts && b.onClick.size() == 0 && b.onClick.bindings.empty();
}

// The button or slider a tap on this object works, as the pointer routing finds it.
Component* widgetOf(const GameObject& o) {
  for (const GameObject* at = &o; at; at = at->parent()) {
    if (Button* b = at->getComponent<Button>(); b && b->enabled()) return b;
    if (Slider* s = at->getComponent<Slider>(); s && s->enabled()) return s;
  }
  return nullptr;
}

bool isInteractable(Component& widget) {
  if (auto* b = dynamic_cast<Button*>(&widget)) return b->isInteractable();
  auto& s = static_cast<Slider&>(widget);
  return s.interactable && groupsAllowInteraction(s.gameObject());
}

Rect screenRectOf(const Component& widget, const Graphic& fallback) {
  if (const UiRect* r = widget.getComponent<UiRect>(); r && r->isLaidOut()) return r->screenRect();
  return fallback.getComponent<UiRect>()->screenRect();
}

bool isInside(const GameObject* hit, const GameObject& widgetObject) {
  for (; hit; hit = hit->parent())
    if (hit == &widgetObject) return true;
  return false;
}

bool readsBefore(const Rect& a, const Rect& b) {
  const float rowA = std::floor(a.center().y / kReadingRow), rowB = std::floor(b.center().y / kReadingRow);
  return rowA != rowB ? rowA < rowB : a.center().x < b.center().x;
}

void stepSlider(Slider& s, float sign) {
  const float step = s.wholeNumbers ? 1.0f : (s.maxValue - s.minValue) * kSliderStep;
  // A slider running right to left or top to bottom still moves the way the key points.
  const bool reversed = s.direction == SliderDirection::RightToLeft || s.direction == SliderDirection::TopToBottom;
  s.setValue(s.value() + (reversed ? -sign : sign) * step);
}

}  // namespace

std::vector<FocusNavigator::Target> FocusNavigator::reachableTargets(const std::vector<Ref<Graphic>>& drawOrder,
                                                                     const Raycast& raycast) {
  std::vector<Target> targets;
  std::set<const Component*> seen;
  for (const Ref<Graphic>& g : drawOrder) {
    // An invisible press area (a drag surface over the 3D view) is for the pointer alone: it
    // neither takes focus nor counts as a driving control that keeps the arrows for itself.
    if (!g || !g->isActiveAndEnabled() || g->color.a <= 0.0f) continue;
    Component* widget = widgetOf(g->gameObject());
    if (!widget || !widget->isActiveAndEnabled() || !seen.insert(widget).second || !isInteractable(*widget)) continue;
    const Rect screen = screenRectOf(*widget, *g);
    if (!isInside(raycast(screen.center()), widget->gameObject())) continue;
    auto* button = dynamic_cast<Button*>(widget);
    targets.push_back({widget, screen, button && isHeldControl(*button)});
  }
  std::stable_sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) { return readsBefore(a.screen, b.screen); });
  return targets;
}

const FocusNavigator::Target& FocusNavigator::startOf(const std::vector<Target>& targets) {
  for (const Target& t : targets)
    if (auto* b = dynamic_cast<Button*>(t.widget); b && b->focusFirst) return t;
  return targets.front();
}

const FocusNavigator::Target* FocusNavigator::find(const std::vector<Target>& targets, const Component* widget) {
  for (const Target& t : targets)
    if (t.widget == widget) return &t;
  return nullptr;
}

Component* FocusNavigator::stepped(const std::vector<Target>& targets, const Target& from, Move move) {
  if (move == Move::Next || move == Move::Previous) {
    const auto at = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.widget == from.widget; });
    const auto n = std::ptrdiff_t(targets.size());
    const std::ptrdiff_t i = (at - targets.begin() + (move == Move::Next ? 1 : n - 1)) % n;
    return targets[std::size_t(i)].widget;
  }
  // Screen pixels grow downwards.
  const Vec2 dir = move == Move::Up ? Vec2(0.0f, -1.0f) : move == Move::Down ? Vec2(0.0f, 1.0f)
                 : move == Move::Left ? Vec2(-1.0f, 0.0f) : Vec2(1.0f, 0.0f);
  // Within 45 degrees of the direction first; only when nothing lies there, anything on that side.
  for (bool inCone : {true, false}) {
    Component* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (const Target& t : targets) {
      const Vec2 d = t.screen.center() - from.screen.center();
      const float along = d.x * dir.x + d.y * dir.y;
      const float sideways = std::abs(d.x * dir.y - d.y * dir.x);
      if (t.widget == from.widget || along <= 1.0f || (inCone && sideways > along)) continue;
      const float cost = along + kSidewaysCost * sideways;
      if (cost < bestCost) bestCost = cost, best = t.widget;
    }
    if (best) return best;
  }
  return from.widget;
}

bool FocusNavigator::pointerUsed(const Input& input) {
  const Vec2 pointer = input.pointerPosition();
  const bool moved = lastPointer_ && *lastPointer_ != pointer;
  lastPointer_ = pointer;
  return moved || !input.touches().empty();
}

void FocusNavigator::update(const Input& input, const std::vector<Ref<Graphic>>& drawOrder, const Raycast& raycast) {
  if (pointerUsed(input)) shown_ = false;
  const auto padWentDown = [&](PadButton b) {
    return std::any_of(input.pads().begin(), input.pads().end(), [b](const Gamepad& p) { return p.wentDown(b); });
  };
  const bool tab = input.wentDown(Key::Tab), enter = input.wentDown(Key::Enter);
  const bool up = input.wentDown(Key::Up) || padWentDown(PadButton::DpadUp);
  const bool down = input.wentDown(Key::Down) || padWentDown(PadButton::DpadDown);
  const bool left = input.wentDown(Key::Left) || padWentDown(PadButton::DpadLeft);
  const bool right = input.wentDown(Key::Right) || padWentDown(PadButton::DpadRight);
  const bool press = input.wentDown(Key::Space) || padWentDown(PadButton::A);
  if (!(tab || enter || up || down || left || right || press)) return;  // most frames: nothing to look at

  const std::vector<Target> targets = reachableTargets(drawOrder, raycast);
  const bool drivingControlsShown = std::any_of(targets.begin(), targets.end(), [](const Target& t) { return t.heldControl; });
  const bool shift = input.held(Key::LeftShift) || input.held(Key::RightShift);
  Move move = Move::None;
  if (tab) move = shift ? Move::Previous : Move::Next;
  else if (!drivingControlsShown) move = up ? Move::Up : down ? Move::Down : left ? Move::Left : right ? Move::Right : Move::None;
  const bool submit = enter || (press && !drivingControlsShown);
  if (move == Move::None && !submit) return;

  // Held controls are worked by their own keys; focus skips them.
  std::vector<Target> focusable;
  std::copy_if(targets.begin(), targets.end(), std::back_inserter(focusable), [](const Target& t) { return !t.heldControl; });
  if (focusable.empty()) {
    focused_ = nullptr;
    return;
  }
  const Target* current = find(focusable, focused_.get());
  if (!shown_ || !current) {
    // The first key only shows where the focus is, so nothing happens that the player did not see.
    focused_ = (current ? current : &startOf(focusable))->widget;
    shown_ = true;
    return;
  }
  if (submit) {
    if (auto* b = dynamic_cast<Button*>(current->widget)) b->submit();
    return;
  }
  if (auto* s = dynamic_cast<Slider*>(current->widget); s && (move == Move::Left || move == Move::Right)) {
    stepSlider(*s, move == Move::Right ? 1.0f : -1.0f);
    return;
  }
  focused_ = stepped(focusable, *current, move);
}

std::optional<Rect> FocusNavigator::highlight() const {
  Component* widget = focused_.get();
  if (!shown_ || !widget || !widget->isActiveAndEnabled()) return std::nullopt;
  const UiRect* r = widget->getComponent<UiRect>();
  if (!r || !r->isLaidOut()) return std::nullopt;
  return r->screenRect();
}

}  // namespace hs::ui

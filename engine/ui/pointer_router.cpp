#include "engine/ui/pointer_router.h"

#include "engine/core/game_object.h"

#include <set>

namespace hs::ui {

namespace {

using Wants = bool (PointerHandler::*)() const;

// The first widget at or above the hit object that wants this kind of event.
Component* widgetAt(GameObject* hit, Wants wants) {
  for (GameObject* o = hit; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled() && (h->*wants)())
        return c.get();
  return nullptr;
}

// The widget behind a reference while it can still take events: not destroyed nor hidden.
PointerHandler* live(const Ref<Component>& widget) {
  Component* c = widget.get();
  return c && c->isActiveAndEnabled() ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

}  // namespace

Component* pressTargetAt(GameObject* hit) { return widgetAt(hit, &PointerHandler::wantsPress); }

void PointerRouter::update(std::span<const PointerSample> samples, const Raycast& raycast) {
  std::set<std::int64_t> present;
  for (const PointerSample& sample : samples) {
    if (!present.insert(sample.id).second) continue;
    auto [it, isNew] = pointers_.try_emplace(sample.id);
    State& s = it->second;
    if (isNew) s.position = sample.position;
    const Vec2 previous = s.position;
    s.position = sample.position;
    const PointerEvent e{sample.id, sample.position, sample.position - previous, s.pressPosition};
    GameObject* hit = raycast(sample.position);
    hover(s, e, pressTargetAt(hit));
    if (sample.down && !s.down) {
      // A slow frame sees a press and the moves after it together: the press goes to what it
      // landed on, then follows the pointer, so a quick tap is not given to whatever lies
      // where the pointer has gone since.
      const bool movedSince = sample.landedAt != sample.position;
      press(s, {sample.id, sample.landedAt, sample.landedAt - previous, sample.landedAt},
            movedSince ? raycast(sample.landedAt) : hit);
      if (movedSince) move(s, {sample.id, sample.position, sample.position - sample.landedAt, s.pressPosition});
    } else if (sample.down) {
      move(s, e);
    } else if (s.down) {
      release(s, e, hit, !sample.cancelled);
    }
  }
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (present.count(it->first)) {
      ++it;
      continue;
    }
    State& s = it->second;
    const PointerEvent e{it->first, s.position, Vec2(0.0f), s.pressPosition};
    if (s.down) release(s, e, raycast(s.position), true);
    hover(s, e, nullptr);
    it = pointers_.erase(it);
  }
}

void PointerRouter::hover(State& s, const PointerEvent& e, Component* target) {
  if (s.hovered.get() == target) return;
  if (PointerHandler* old = live(s.hovered)) old->pointerExit(e);
  s.hovered.reset(target);
  if (PointerHandler* now = live(s.hovered)) now->pointerEnter(e);
}

void PointerRouter::press(State& s, PointerEvent e, GameObject* hit) {
  s.down = true;
  s.dragging = false;
  s.pressPosition = e.pressPosition = e.position;
  s.pressed.reset(pressTargetAt(hit));
  s.dragged.reset(widgetAt(hit, &PointerHandler::wantsDrag));
  s.clickable = s.pressed.get() != nullptr;
  if (PointerHandler* widget = live(s.pressed)) widget->pointerDown(e);
}

void PointerRouter::move(State& s, const PointerEvent& e) {
  if (!live(s.dragged)) return;
  if (!s.dragging) {
    // A widget that takes both its presses and its drags (a slider) follows at once; taking
    // the pointer from another widget needs a deliberate move.
    const bool takesOver = s.pressed.get() != s.dragged.get();
    const float moved = glm::distance(e.position, s.pressPosition);
    if (moved == 0.0f || (takesOver && moved < dragThreshold)) return;
    s.dragging = true;
    live(s.dragged)->beginDrag(e);
    if (takesOver) {
      if (PointerHandler* widget = live(s.pressed)) widget->pointerUp(e);
      s.pressed.reset();
      s.clickable = false;
    }
  }
  if (e.delta != Vec2(0.0f))
    if (PointerHandler* widget = live(s.dragged)) widget->drag(e);
}

void PointerRouter::release(State& s, const PointerEvent& e, GameObject* hit, bool mayClick) {
  s.down = false;
  const bool overPressed = pressTargetAt(hit) == s.pressed.get();
  if (PointerHandler* widget = live(s.pressed)) {
    widget->pointerUp(e);
    if (mayClick && s.clickable && overPressed && live(s.pressed)) widget->pointerClick(e);
  }
  if (s.dragging)
    if (PointerHandler* widget = live(s.dragged)) widget->endDrag(e);
  s.pressed.reset();
  s.dragged.reset();
  s.dragging = false;
  s.clickable = false;
}

}  // namespace hs::ui

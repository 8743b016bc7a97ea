#pragma once
// Turns each frame's pointer samples into widget events: enter and exit as the pointer moves
// over widgets, down / up / click for the widget pressed, and a drag once the pointer has
// moved far enough, which takes the pointer away from a different pressed widget (a press on
// a button in a scroll view becomes a scroll, not a click).

#include "engine/core/object.h"
#include "engine/ui/pointer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <span>

namespace hs {
class Component;
class GameObject;
}  // namespace hs

namespace hs::ui {

// The widget a press on this hit object goes to: the first at or above it that takes presses.
Component* pressTargetAt(GameObject* hit);

class PointerRouter {
 public:
  // The object of the topmost hit-testable graphic at a screen point, or null.
  using Raycast = std::function<GameObject*(Vec2 screen)>;

  // Pixels a press must move before a drag takes it from another widget.
  float dragThreshold = 10.0f;

  // A pointer missing from the samples has gone (a lifted touch): it is released where it was.
  void update(std::span<const PointerSample> samples, const Raycast& raycast);

 private:
  struct State {
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
    bool down = false;
    bool dragging = false;
    bool clickable = false;
    Ref<Component> hovered;
    Ref<Component> pressed;
    Ref<Component> dragged;
  };

  void hover(State& s, const PointerEvent& e, Component* target);
  void press(State& s, PointerEvent e, GameObject* hit);
  void move(State& s, const PointerEvent& e);
  void release(State& s, const PointerEvent& e, GameObject* hit, bool mayClick);

  std::map<std::int64_t, State> pointers_;
};

}  // namespace hs::ui

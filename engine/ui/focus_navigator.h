#pragma once
// Keyboard and gamepad focus over the widgets on screen, so every screen works without a
// pointer. Arrows or the d-pad move the focus to the nearest reachable button or slider in that
// direction, Tab and Shift+Tab cycle in reading order, Enter, Space or pad A press the focused
// button, Left and Right step a focused slider. A widget is reachable when a tap at its centre
// would reach it: hidden, disabled and covered widgets (under a modal panel) never take focus.
//
// The highlight stays hidden until a navigation key is used and hides again when the mouse
// moves or a finger touches, so pointer players never see it. While on-screen held controls
// (driving pedals: buttons that act on press and release, not on click) are shown, the arrows,
// the d-pad, Space and pad A belong to them and only Tab and Enter navigate.

#include "engine/core/component.h"
#include "engine/ui/ui_geometry.h"

#include <functional>
#include <optional>
#include <vector>

namespace hs {
class Input;
}

namespace hs::ui {

class Graphic;

class FocusNavigator {
 public:
  using Raycast = std::function<GameObject*(Vec2 screen)>;

  // Once a frame, after the pointers were routed; `drawOrder` is the last layout's graphics.
  void update(const Input& input, const std::vector<Ref<Graphic>>& drawOrder, const Raycast& raycast);

  // The focused button or slider, whether or not the highlight shows; null when none.
  Component* focused() const { return focused_.get(); }
  // Where to draw the highlight this frame, in screen pixels; none while it is hidden.
  std::optional<Rect> highlight() const;

 private:
  struct Target {
    Component* widget;
    Rect screen;
    bool heldControl;
  };
  enum class Move { None, Up, Down, Left, Right, Next, Previous };

  static std::vector<Target> reachableTargets(const std::vector<Ref<Graphic>>& drawOrder, const Raycast& raycast);
  // The screen's main button when it names one, else the first in reading order.
  static const Target& startOf(const std::vector<Target>& targets);
  static const Target* find(const std::vector<Target>& targets, const Component* widget);
  static Component* stepped(const std::vector<Target>& targets, const Target& from, Move move);
  bool pointerUsed(const Input& input);

  Ref<Component> focused_;
  bool shown_ = false;
  std::optional<Vec2> lastPointer_;
};

}  // namespace hs::ui

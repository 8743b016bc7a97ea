#pragma once
// Pointers as the UI sees them (the mouse and each touch), and the interface of the widgets
// that take them. Positions are screen pixels, y down from the top-left corner.

#include "engine/math/math.h"

#include <cstdint>

namespace hs::ui {

// One pointer's state this frame. The mouse hovers between presses; a touch is present from
// the frame it lands to the frame it lifts (down false then).
struct PointerSample {
  std::int64_t id = 0;
  Vec2 position{0.0f};
  bool down = false;
  bool cancelled = false;  // taken away (by the system): released without a click
  Vec2 landedAt{0.0f};     // where a touch went down; a hovering mouse's position
};

struct PointerEvent {
  std::int64_t pointerId = 0;
  Vec2 position{0.0f};
  Vec2 delta{0.0f};          // since the pointer's previous frame
  Vec2 pressPosition{0.0f};  // where it went down
};

// Implemented by widget components. The widget hit is the first one at or above the topmost
// graphic under the pointer that wants the kind of event: presses (down, up, click) and drags
// may go to different widgets, as with a button in a scroll view.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool wantsPress() const { return false; }
  virtual bool wantsDrag() const { return false; }

  virtual void pointerEnter(const PointerEvent& e) {}
  virtual void pointerExit(const PointerEvent& e) {}
  virtual void pointerDown(const PointerEvent& e) {}
  // Always follows pointerDown, wherever the pointer is released, or when a drag takes it away.
  virtual void pointerUp(const PointerEvent& e) {}
  // Released over the widget it was pressed on, without a drag in between.
  virtual void pointerClick(const PointerEvent& e) {}
  virtual void beginDrag(const PointerEvent& e) {}
  virtual void drag(const PointerEvent& e) {}
  virtual void endDrag(const PointerEvent& e) {}
};

}  // namespace hs::ui

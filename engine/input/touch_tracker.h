#pragma once
// Follows each finger from the frame it lands to the frame after it lifts, keeping the same
// never-miss-a-tap rule as keys: a touch that lands and lifts between two frames reads as
// Began in the first and Ended in the next.

#include "engine/input/button_state.h"
#include "engine/input/input_event.h"
#include "engine/input/pointer.h"

#include <vector>

namespace hs {

class TouchTracker {
 public:
  void beginFrame();
  void apply(const TouchEvent& event);
  std::vector<Touch> touches() const;  // in landing order

 private:
  struct Tracked {
    std::int64_t id = 0;
    Vec2 position{0.0f};
    Vec2 landedAt{0.0f};
    Vec2 delta{0.0f};
    ButtonState contact;
    bool moved = false;
    bool cancelled = false;
  };
  Tracked* onScreen(std::int64_t id);

  std::vector<Tracked> tracked_;
};

}  // namespace hs

#pragma once
// The mouse and the fingers on a touch screen, in window pixels from the top-left corner.

#include "engine/math/math.h"

#include <cstdint>

namespace hs {

enum class MouseButton { Left, Middle, Right, X1, X2 };
inline constexpr int kMouseButtonCount = int(MouseButton::X2) + 1;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// The id under which the mouse's left button shows among the touches, so UI code that reads
// touches works with a mouse too.
inline constexpr std::int64_t kMouseTouchId = -1;

struct Touch {
  std::int64_t id = 0;  // stays the same from Began to Ended; may be reused afterwards
  Vec2 position{0.0f};
  Vec2 delta{0.0f};  // moved since the last frame
  TouchPhase phase = TouchPhase::Began;
  // Where it landed. In its Began frame `position` may already be far from there: a slow
  // frame sees the press and the moves after it at once.
  Vec2 landedAt{0.0f};
};

}  // namespace hs

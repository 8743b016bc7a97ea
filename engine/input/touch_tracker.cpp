#include "engine/input/touch_tracker.h"

#include <algorithm>

namespace hs {

void TouchTracker::beginFrame() {
  for (Tracked& t : tracked_) {
    t.contact.beginFrame();
    t.delta = Vec2(0.0f);
    t.moved = false;
  }
  // Gone once their Ended or Cancelled frame has been seen.
  std::erase_if(tracked_, [](const Tracked& t) { return !t.contact.held() && !t.contact.wentUp(); });
}

// A lifted finger's id may come back at once for a new touch, so only fingers still down match.
TouchTracker::Tracked* TouchTracker::onScreen(std::int64_t id) {
  auto it = std::find_if(tracked_.begin(), tracked_.end(),
                         [id](const Tracked& t) { return t.id == id && t.contact.pressed(); });
  return it == tracked_.end() ? nullptr : &*it;
}

void TouchTracker::apply(const TouchEvent& event) {
  Tracked* t = onScreen(event.id);
  if (!t) {
    if (event.phase != TouchPhase::Began) return;  // a finger we never saw land
    t = &tracked_.emplace_back();
    t->id = event.id;
    t->position = t->landedAt = event.position;
    t->contact.set(true);
    return;
  }
  t->delta += event.position - t->position;
  t->position = event.position;
  t->moved = true;
  if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled) {
    t->cancelled = event.phase == TouchPhase::Cancelled;
    t->contact.set(false);
  }
}

std::vector<Touch> TouchTracker::touches() const {
  std::vector<Touch> out;
  out.reserve(tracked_.size());
  for (const Tracked& t : tracked_) {
    TouchPhase phase = t.contact.wentDown()  ? TouchPhase::Began
                       : t.contact.wentUp()  ? (t.cancelled ? TouchPhase::Cancelled : TouchPhase::Ended)
                       : t.moved             ? TouchPhase::Moved
                                             : TouchPhase::Stationary;
    out.push_back(Touch{t.id, t.position, t.delta, phase, t.landedAt});
  }
  return out;
}

}  // namespace hs

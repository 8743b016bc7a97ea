/*
 * Binds a clip's tracks and events to the objects below a root and moves a play position through
 * them, applying the sampled values before invoking the events passed. The bindings share their
 * indices with the clip's own lists, and the clip is held by pointer, so it has to outlive the
 * playback with its tracks and events unchanged.
 */
#include "engine/anim/clip_playback.h"

#include <limits>

namespace hs {

namespace {

GameObject& below(GameObject& root, const std::string& path) {
  if (path.empty()) return root;
  GameObject* o = root.find(path);
  if (!o) throw ContentError("no object \"" + path + "\" below \"" + root.path() + "\"");
  return *o;
}

}  // namespace

ClipPlayback::ClipPlayback(const ClipData& clip, GameObject& root) : clip_(&clip), duration_(clip.duration()) {
  for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
    const AnimTrack& t = clip.tracks[i];
    const std::string at = "tracks[" + std::to_string(i) + "]";
    GameObject* object;
    try {
      object = &below(root, t.path);
    } catch (const ContentError& e) {
      throw ContentError(at + ".path: " + e.what());
    }
    try {
      tracks_.emplace_back(*t.target, *object);
    } catch (const ContentError& e) {
      throw ContentError(at + ".property: " + e.what());
    }
  }
  // Object arguments of events are paths below the animator too, so a clip shared by many
  // animators calls each one's own objects.
  const auto resolveObject = [&root](const Json& v) -> Object* {
    if (!v.is_string()) throw ContentError("expected a path below the animator's object");
    return &below(root, v.get<std::string>());
  };
  for (std::size_t i = 0; i < clip.events.size(); ++i) {
    const ClipEvent& e = clip.events[i];
    const std::string at = "events[" + std::to_string(i) + "]";
    GameObject* target;
    try {
      target = &below(root, e.target);
    } catch (const ContentError& err) {
      throw ContentError(at + ".target: " + err.what());
    }
    try {
      events_.push_back(BoundAction::bind(*target, e.call, e.arg, resolveObject));
    } catch (const ContentError& err) {
      throw ContentError(at + "." + err.what());
    }
  }
}

void ClipPlayback::restart() {
  time_ = 0.0f;
  played_ = 0.0;
  // A clip of no duration that does not loop is finished from the start, yet its first frame and
  // its events at 0 still play below.
  finished_ = !clip_ || (!clip_->loop && duration_ <= 0.0f);
  if (!clip_) return;
  show(0.0f);
  fire(0.0f, 0.0f, true);
}

void ClipPlayback::advance(float seconds) {
  if (!clip_ || finished_ || seconds <= 0.0f) return;
  // Unlike time_, this is not wrapped at a loop's end, which lets normalizedTime() go beyond 1.
  played_ += seconds;
  float from = time_;
  float to = time_ + seconds;
  // A looping clip of no duration takes this branch too: the loop further down would subtract 0
  // without end.
  if (!clip_->loop || duration_ <= 0.0f) {
    if (to >= duration_) {
      to = duration_;
      finished_ = !clip_->loop;
    }
    time_ = to;
    show(time_);
    fire(from, to, false);
    return;
  }
  // Each loop passed fires its events up to the end, the next starts with those at 0.
  bool fromIncluded = false;
  // A long step can pass several ends. With a duration of 1, going on by 1.5 from 0.8 makes `to`
  // 2.3: it fires the events after 0.8 up to 1, then those from 0 to 1, then those from 0 to 0.3.
  while (to >= duration_) {
    show(duration_);
    fire(from, duration_, fromIncluded);
    to -= duration_;
    from = 0.0f;
    fromIncluded = true;
  }
  time_ = to;
  show(time_);
  fire(from, to, fromIncluded);
}

float ClipPlayback::normalizedTime() const {
  if (duration_ <= 0.0f) return std::numeric_limits<float>::infinity();
  return float(played_ / duration_);
}

void ClipPlayback::show(float time) const {
  for (std::size_t i = 0; i < tracks_.size(); ++i) tracks_[i].apply(clip_->tracks[i].sample(time));
}

void ClipPlayback::fire(float from, float to, bool fromIncluded) const {
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const float t = clip_->events[i].time;
    // Leaving out `from` keeps an event at 0.5 from firing twice when one step ends at 0.5 and the
    // next starts there. restart() passes 0, 0 and true, which picks just the events at exactly 0.
    if ((t > from || (fromIncluded && t >= from)) && t <= to) events_[i].invoke();
  }
}

}  // namespace hs

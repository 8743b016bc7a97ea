/*
 * Makes tweens, plays them and looks them up by target or id. The makers for transforms wrap
 * getters and setters round a Transform reference and set its GameObject as target, so that the
 * tween ends with the object instead of using a stale reference. run() advances the list, then
 * drops the tweens that ended or were taken over by a sequence. Callbacks may add tweens while the
 * list is being walked, so code that runs them goes through a copy or a fixed count by index.
 */
#include "engine/tween/tween_system.h"

#include "engine/log/log.h"
#include "engine/sequence/exception_text.h"
#include "engine/tween/path_tween.h"
#include "engine/ui/number_format.h"

#include <algorithm>

namespace hs {

TweenKey::TweenKey(const Transform& transform) : target_(&transform.gameObject()) {}

bool TweenKey::matches(const Tween& tween) const {
  if (target_) return tween.target() == target_;
  // Tweens without an id hold an empty one, so an empty key must match nothing, or it would match
  // them all.
  return !id_.empty() && tween.id() == id_;
}

Tween& TweenSystem::moveTo(Transform& transform, Vec3 target, float duration) {
  return to<Vec3>([&transform] { return transform.position(); },
                  [&transform](Vec3 p) { transform.setPosition(p); }, target, duration)
      .setTarget(transform.gameObject());
}

Tween& TweenSystem::localMoveTo(Transform& transform, Vec3 target, float duration) {
  return to<Vec3>([&transform] { return transform.localPosition(); },
                  [&transform](Vec3 p) { transform.setLocalPosition(p); }, target, duration)
      .setTarget(transform.gameObject());
}

Tween& TweenSystem::scaleTo(Transform& transform, Vec3 target, float duration) {
  return to<Vec3>([&transform] { return transform.localScale(); },
                  [&transform](Vec3 s) { transform.setLocalScale(s); }, target, duration)
      .setTarget(transform.gameObject());
}

Tween& TweenSystem::rotateTo(Transform& transform, Vec3 eulerDegrees, float duration, RotateMode mode) {
  return rotation(
      transform, [&transform] { return transform.rotation(); },
      [&transform](Quat q) { transform.setRotation(q); }, eulerDegrees, duration, mode);
}

Tween& TweenSystem::localRotateTo(Transform& transform, Vec3 eulerDegrees, float duration, RotateMode mode) {
  return rotation(
      transform, [&transform] { return transform.localRotation(); },
      [&transform](Quat q) { transform.setLocalRotation(q); }, eulerDegrees, duration, mode);
}

// Both modes animate the Euler angles as plain numbers, so that whole turns survive; they
// differ only in which of the many equal ways of writing the start angles they count from.
Tween& TweenSystem::rotation(Transform& transform, std::function<Quat()> get, std::function<void(Quat)> set,
                             Vec3 eulerDegrees, float duration, RotateMode mode) {
  // Read when the tween begins, not when it is made. In Fast mode an angle of 350 going to 10 is
  // rewritten as -10, so it turns 20 degrees forwards; Beyond360 runs from 350 back down to 10.
  auto start = [get = std::move(get), eulerDegrees, mode] {
    const Vec3 now = quatToEuler(get());
    if (mode == RotateMode::Beyond360) return now;
    // The same orientation written within half a turn of the target on every axis.
    return eulerDegrees - Vec3(deltaAngle(now.x, eulerDegrees.x), deltaAngle(now.y, eulerDegrees.y),
                               deltaAngle(now.z, eulerDegrees.z));
  };
  return to<Vec3>(std::move(start), [set = std::move(set)](Vec3 e) { set(eulerToQuat(e)); }, eulerDegrees,
                  duration)
      .setTarget(transform.gameObject());
}

Tween& TweenSystem::rotateBy(Transform& transform, Vec3 eulerDegrees, float duration, Space space) {
  // The angles turned so far go from 0 to the whole turn; the rotation it started from is
  // kept aside when the tween begins.
  auto origin = std::make_shared<Quat>();
  // Both lambdas share this origin. Restarting does not read it again, so a restarted turn sets
  // out from the same rotation.
  auto start = [&transform, origin] {
    *origin = transform.rotation();
    return Vec3(0.0f);
  };
  auto turn = [&transform, origin, space](Vec3 turned) {
    const Quat by = eulerToQuat(turned);
    // Computed from the origin each frame, so rounding errors do not add up. On the left the turn
    // is about the world's axes, on the right about the object's own.
    transform.setRotation(space == Space::World ? by * *origin : *origin * by);
  };
  return to<Vec3>(std::move(start), std::move(turn), eulerDegrees, duration).setTarget(transform.gameObject());
}

Tween& TweenSystem::path(Transform& transform, std::vector<Vec3> waypoints, float duration, PathType type,
                         PathOrientation orientation) {
  // A wrong number of Bezier waypoints throws in the constructor, before anything joins the list.
  return add(std::make_shared<PathTween>([&transform] { return transform.position(); },
                                         [&transform](Vec3 p) { transform.setPosition(p); },
                                         [&transform](Quat q) { transform.setRotation(q); }, std::move(waypoints),
                                         type, orientation, duration))
      .setTarget(transform.gameObject());
}

Tween& TweenSystem::localPath(Transform& transform, std::vector<Vec3> waypoints, float duration, PathType type,
                              PathOrientation orientation) {
  return add(std::make_shared<PathTween>([&transform] { return transform.localPosition(); },
                                         [&transform](Vec3 p) { transform.setLocalPosition(p); },
                                         [&transform](Quat q) { transform.setLocalRotation(q); }, std::move(waypoints),
                                         type, orientation, duration))
      .setTarget(transform.gameObject());
}

Tween& TweenSystem::countTo(double from, double target, float duration,
                            std::function<void(const std::string&)> show, std::string format) {
  // Counts in double, as float skips whole numbers above 16,777,216. No target is set here: the
  // caller sets one if `show` writes to something that can be destroyed.
  return to<double>([from] { return from; },
                    [show = std::move(show), format = std::move(format)](double value) {
                      show(ui::formatNumber(value, format));
                    },
                    target, duration);
}

TweenSequence& TweenSystem::sequence() { return add(std::make_shared<TweenSequence>()); }

template <class Action> int TweenSystem::forEachMatch(const TweenKey& key, Action action) {
  // A copy: completing a tween runs callbacks, which may make new tweens.
  const std::vector<std::shared_ptr<Tween>> found = tweens_;
  int count = 0;
  for (const auto& tween : found) {
    // Nested tweens are reached only through their sequence. Activity is checked at each step,
    // since an earlier tween's callback may have ended this one.
    if (tween->nested_ || !tween->isActive() || !key.matches(*tween)) continue;
    action(*tween);
    ++count;
  }
  return count;
}

int TweenSystem::killTweensOf(TweenKey key, bool complete) {
  return forEachMatch(key, [complete](Tween& t) { t.kill(complete); });
}

int TweenSystem::completeTweensOf(TweenKey key) {
  return forEachMatch(key, [](Tween& t) { t.complete(); });
}

int TweenSystem::restartTweensOf(TweenKey key) {
  return forEachMatch(key, [](Tween& t) { t.restart(); });
}

bool TweenSystem::isTweening(TweenKey key) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&key](const auto& t) {
    return !t->nested_ && t->isActive() && key.matches(*t);
  });
}

void TweenSystem::killAll(bool complete) {
  // Tweens that callbacks make during the kill are not in the copy and live on.
  const std::vector<std::shared_ptr<Tween>> all = tweens_;
  for (const auto& tween : all)
    if (!tween->nested_) tween->kill(complete);
}

void TweenSystem::run(World& world, Phase) {
  const Time& time = world.time();
  // Tweens that callbacks make from here on wait for the next frame.
  const std::size_t count = tweens_.size();
  // By index, as a callback's new tween may move the list's storage; nothing is removed until the
  // loop is over.
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<Tween> tween = tweens_[i];  // held: callbacks may grow the list
    if (tween->nested_) continue;
    try {
      tween->advance(tween->ignoresTimeScale() ? time.unscaledDeltaTime : time.deltaTime);
    } catch (...) {
      log::error("a tween failed and was stopped: {}", exceptionText(std::current_exception()));
      // Left active, it would be advanced again next frame. An exception from a sequence's part
      // also ends up here and stops the whole sequence.
      tween->killed_ = true;
    }
  }
  // Nested tweens go too: their sequence holds its own pointer to them and may need a finished
  // part again for a replay.
  std::erase_if(tweens_, [](const auto& t) { return t->nested_ || !t->isActive(); });
}

}  // namespace hs

#pragma once
// The world's tweens: makes them, advances them once a frame after update and the sequences
// (game time, or real time for tweens that ignore the time scale), and finds them again by
// target or id to kill, complete or restart them.
//
//   auto& tweens = world.system<TweenSystem>();
//   tweens.moveTo(car.transform(), {0, 0, 40}, 2.0f).setEase(Ease::InOutSine).onComplete(...);
//   tweens.to<float>([&] { return bar.fill; }, [&](float f) { bar.fill = f; }, 1.0f, 0.5f)
//       .setTarget(bar);
//
// A tween first moves in the first tick after it is made, with that frame's whole delta (so
// one made in update() moves the same frame); one made by a tween's callback waits for the
// next frame. A tween whose target is destroyed is dropped without another call. A callback
// that throws is logged and stops its tween.

#include "engine/core/world.h"
#include "engine/tween/path.h"
#include "engine/tween/path_tween.h"
#include "engine/tween/property_tween.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_sequence.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace hs {

enum class RotateMode {
  Fast,       // the short way round: at most half a turn on each axis
  Beyond360,  // Euler angles counted on: 720 degrees of yaw is two whole turns
};

// What kill, complete and restart look for: a target object (a Transform stands for its
// GameObject) or an id. It only lives for the call it is passed to.
class TweenKey {
 public:
  TweenKey(const Object& target) : target_(&target) {}
  TweenKey(const Transform& transform);
  TweenKey(std::string_view id) : id_(id) {}
  TweenKey(const char* id) : id_(id) {}
  TweenKey(const std::string& id) : id_(id) {}
  bool matches(const Tween& tween) const;

 private:
  const Object* target_ = nullptr;
  std::string_view id_;
};

class TweenSystem final : public WorldSystem {
 public:
  explicit TweenSystem(World&) {}

  // Transforms: world or local position, rotation to Euler angles, local scale.
  Tween& moveTo(Transform& transform, Vec3 target, float duration);
  Tween& localMoveTo(Transform& transform, Vec3 target, float duration);
  Tween& rotateTo(Transform& transform, Vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
  Tween& localRotateTo(Transform& transform, Vec3 eulerDegrees, float duration,
                       RotateMode mode = RotateMode::Fast);
  // Turns on by these angles about the world's axes or the object's own, whole turns and all.
  Tween& rotateBy(Transform& transform, Vec3 eulerDegrees, float duration, Space space = Space::World);
  Tween& scaleTo(Transform& transform, Vec3 target, float duration);
  // From where the transform is, through the waypoints (world positions) at an even speed,
  // turning it along the way as `orientation` says (world rotation).
  Tween& path(Transform& transform, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear,
              PathOrientation orientation = {});
  // The same in the parent's space: local positions, and the local rotation turned.
  Tween& localPath(Transform& transform, std::vector<Vec3> waypoints, float duration,
                   PathType type = PathType::Linear, PathOrientation orientation = {});

  // Any float, double, Vec2, Vec3 or Colour, through a getter read when the tween starts and
  // a setter called every frame: UI rect positions, fills, fades. Give it a target so that it
  // dies with what the setter writes to.
  template <TweenValue T>
  Tween& to(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set,
            T target, float duration) {
    return add(std::make_shared<PropertyTween<T>>(std::move(get), std::move(set), target, duration));
  }
  // Counts a number up or down, handing `show` its text each frame in a ui::formatNumber
  // format: "N0" shows 12,345, "N2" 12,345.60, "F1" 12345.6.
  Tween& countTo(double from, double target, float duration, std::function<void(const std::string&)> show,
                 std::string format = "N0");

  TweenSequence& sequence();

  // Each returns how many tweens it found.
  int killTweensOf(TweenKey key, bool complete = false);
  int completeTweensOf(TweenKey key);
  int restartTweensOf(TweenKey key);
  bool isTweening(TweenKey key) const;
  void killAll(bool complete = false);

  void run(World& world, Phase phase) override;  // Update

 private:
  template <class T> T& add(std::shared_ptr<T> tween) {
    T& made = *tween;
    tweens_.push_back(std::move(tween));
    return made;
  }
  Tween& rotation(Transform& transform, std::function<Quat()> get, std::function<void(Quat)> set,
                  Vec3 eulerDegrees, float duration, RotateMode mode);
  template <class Action> int forEachMatch(const TweenKey& key, Action action);

  std::vector<std::shared_ptr<Tween>> tweens_;  // in the order made
};

}  // namespace hs

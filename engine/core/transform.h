#pragma once
// Position, rotation and scale of a GameObject, local to its parent, with the world pose
// derived lazily. The hierarchy links live here so that world poses can be composed; the
// owning GameObject hears about parent changes to keep scene roots and activation right.

#include "engine/math/math.h"

#include <cstdint>
#include <vector>

namespace hs {

class GameObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local pose, relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalScale(Vec3 s);
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(eulerToQuat(degrees)); }
  void setLocalPositionAndRotation(Vec3 p, Quat q);

  // World pose.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;  // exact only without skew from rotated non-uniform parents
  Vec3 eulerAngles() const { return quatToEuler(rotation()); }
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setEulerAngles(Vec3 degrees) { setRotation(eulerToQuat(degrees)); }
  void setPositionAndRotation(Vec3 p, Quat q);
  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  Vec3 forward() const { return forwardOf(rotation()); }
  Vec3 right() const { return rightOf(rotation()); }
  Vec3 up() const { return upOf(rotation()); }
  void setForward(Vec3 f) { setRotation(lookRotation(f, Vec3(0, 1, 0))); }

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }
  Vec3 transformVector(Vec3 local) const;  // with scale, without translation
  Vec3 inverseTransformVector(Vec3 world) const;

  void translate(Vec3 delta, Space space = Space::Self);
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  void lookAt(Vec3 target, Vec3 worldUp = Vec3(0, 1, 0));

  // Hierarchy. worldPositionStays keeps the world pose; otherwise the local pose is kept.
  Transform* parent() const { return parent_; }
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return int(children_.size()); }
  Transform* child(int index) const;  // null when out of range
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  bool isChildOf(const Transform& ancestor) const;  // true for itself too
  Transform* root();
  Transform* find(std::string_view path) const;  // "A/B/C" below this one, by object name

  // Set by any pose change of this or an ancestor; cleared by whoever syncs from it.
  bool hasChanged = false;
  // Counts changes of this Transform's own local pose, scale and parent; an ancestor's move
  // leaves it alone, so where a child sits on a moving parent is known not to have changed.
  std::uint32_t localChanges() const { return localChanges_; }

  // A change notice for things that rarely move, so their owners need not poll them: while a
  // Transform is watched, any change of its pose, of an ancestor's or of its object's layer
  // bumps watchedChanges(), which is shared by every Transform in the process. A bump tells
  // a watcher to look again, never what moved.
  void watch() { ++watchers_; }
  void unwatch() { --watchers_; }
  static std::uint32_t watchedChanges();
  void noteWatchedChange() const;

 private:
  friend class GameObject;
  friend class World;
  void markDirty();      // after a change of this Transform's own
  void carryChange();    // after a change of this Transform's or an ancestor's
  void updateWorld() const;
  void detachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};

  std::uint32_t localChanges_ = 0;
  std::uint32_t watchers_ = 0;
  mutable bool worldDirty_ = true;
  mutable Mat4 localToWorld_{1.0f};
  mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace hs

/*
 * Keeps a tree of poses in which setters store local values and mark the subtree dirty, and world
 * matrices are rebuilt on the next read. World setters convert into the parent's space and then go
 * the same way. A read brings the ancestors up to date first, so a clean node has clean ancestors;
 * carryChange relies on this to stop at a node that is already dirty. Reparenting has to capture
 * the world pose before the links change.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

#include <algorithm>
#include <atomic>

namespace hs {

namespace {
// Relaxed: a watcher only compares it with the value it saw last, in its own thread's step.
std::atomic<std::uint32_t> watchedChangeCount{0};
}  // namespace

std::uint32_t Transform::watchedChanges() { return watchedChangeCount.load(std::memory_order_relaxed); }

void Transform::noteWatchedChange() const {
  if (watchers_ > 0) watchedChangeCount.fetch_add(1, std::memory_order_relaxed);
}

// Counts one change of this node's own; children reached through carryChange keep their
// localChanges_ as it was.
void Transform::markDirty() {
  ++localChanges_;
  carryChange();
}

// hasChanged and the notice come before the early return because a syncer may have cleared the
// flag while the matrix is still dirty.
void Transform::carryChange() {
  hasChanged = true;
  noteWatchedChange();
  if (worldDirty_) return;  // the subtree below is already dirty
  worldDirty_ = true;
  for (Transform* c : children_) c->carryChange();
}

void Transform::updateWorld() const {
  if (!worldDirty_) return;
  // Translation times rotation times scale, written out: the rotation's columns scaled, the
  // position as the last column. Two full matrix products fewer for every moved object.
  Mat4 local = glm::mat4_cast(localRotation_);
  for (int c = 0; c < 3; ++c) local[c] *= localScale_[c];
  local[3] = glm::vec4(localPosition_, 1.0f);
  if (parent_) {
    localToWorld_ = parent_->localToWorldMatrix() * local;
    // Kept apart from the matrix, whose columns carry scale; normalizing stops rounding from
    // building up down a deep chain.
    worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  worldDirty_ = false;
}

void Transform::setLocalPosition(Vec3 p) { localPosition_ = p; markDirty(); }
void Transform::setLocalRotation(Quat q) { localRotation_ = glm::normalize(q); markDirty(); }
void Transform::setLocalScale(Vec3 s) { localScale_ = s; markDirty(); }
void Transform::setLocalPositionAndRotation(Vec3 p, Quat q) {
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
  markDirty();
}

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }
Quat Transform::rotation() const { updateWorld(); return worldRotation_; }
const Mat4& Transform::localToWorldMatrix() const { updateWorld(); return localToWorld_; }

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::setPosition(Vec3 p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

// Sets both parts before one markDirty, so the subtree is walked once.
void Transform::setPositionAndRotation(Vec3 p, Quat q) {
  if (parent_) {
    localPosition_ = parent_->inverseTransformPoint(p);
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
  } else {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
  }
  markDirty();
}

Vec3 Transform::transformPoint(Vec3 local) const {
  return Vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  return Vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}
Vec3 Transform::transformVector(Vec3 local) const {
  return Vec3(localToWorldMatrix() * glm::vec4(local, 0.0f));
}
Vec3 Transform::inverseTransformVector(Vec3 world) const {
  return Vec3(worldToLocalMatrix() * glm::vec4(world, 0.0f));
}

void Transform::translate(Vec3 delta, Space space) {
  // A Self delta is turned but not scaled: (0, 0, 1) moves one unit even on an object scaled by 5.
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
  Quat q = eulerToQuat(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) setLocalRotation(localRotation_ * q);
  else setRotation(q * rotation());
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
  Quat q = angleAxis(degrees, axis);
  if (space == Space::Self) setLocalRotation(localRotation_ * q);
  else setRotation(q * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = angleAxis(degrees, axis);
  // The offset from the point is turned and added back: from (3, 0, 0), half a turn about the y
  // axis through (1, 0, 0) ends at (-1, 0, 0).
  setPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  Vec3 dir = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
  if (glm::dot(dir, dir) < 1e-12f) return;
  setRotation(lookRotation(dir, worldUp));
}

Transform* Transform::child(int index) const {
  return (index >= 0 && index < int(children_.size())) ? children_[index] : nullptr;
}

int Transform::siblingIndex() const {
  if (!parent_) return owner_->rootIndex();
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return int(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) { owner_->setRootIndex(index); return; }
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  // The index counts positions after the removal: in A, B, C, moving A to 2 gives B, C, A.
  // Out-of-range values go to the nearest end.
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, this);
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // Takes the first child of that name without backtracking: for A/B, a second child named A is
    // not tried if the first lacks B.
    for (Transform* c : at->children_)
      if (c->owner_->name() == part) { next = c; break; }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->isChildOf(*this)) return;  // would make a cycle
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  Transform* old = parent_;
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPos) : worldPos;
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    // Divides per axis: world scale 6 under a parent of 2 becomes 3. A zero parent axis cannot be
    // divided out, so the world value is kept.
    for (int i = 0; i < 3; ++i) localScale_[i] = ps[i] != 0.0f ? worldScale[i] / ps[i] : worldScale[i];
  }
  worldDirty_ = false;  // force the subtree walk in carryChange
  markDirty();
  // The owner hears last, with links and pose already settled, and gets null if there was no old
  // parent.
  owner_->parentChanged(old ? &old->gameObject() : nullptr);
}

}  // namespace hs

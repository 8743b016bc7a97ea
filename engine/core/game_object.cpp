/*
 * Keeps an object's scene, root list and activity in step with the hierarchy held by its
 * Transform. Both setActive and parentChanged end in refreshActiveInHierarchy, which tells the
 * world about components only when the effective state really changes, then carries on down the
 * tree.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"

#include <algorithm>

namespace hs {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::isTemplate() const { return scene_ && scene_->holdsTemplates_; }

GameObject* GameObject::parent() const {
  return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

GameObject* GameObject::child(int index) const {
  Transform* t = transform_.child(index);
  return t ? &t->gameObject() : nullptr;
}

GameObject* GameObject::find(std::string_view path) const {
  Transform* t = transform_.find(path);
  return t ? &t->gameObject() : nullptr;
}

std::string GameObject::path() const {
  return parent() ? parent()->path() + "/" + name_ : name_;
}

void GameObject::setParent(GameObject* p, bool worldPositionStays) {
  transform_.setParent(p ? &p->transform_ : nullptr, worldPositionStays);
}

void GameObject::moveSubtreeTo(Scene* scene) {
  scene_ = scene;
  for (Transform* c : transform_.children()) c->gameObject().moveSubtreeTo(scene);
}

// Expects the Transform to hold the new parent already. An object that loses its parent becomes
// the last root of the scene it was in; one that gains a parent takes over that parent's scene
// with its whole subtree.
void GameObject::parentChanged(GameObject* oldParent) {
  GameObject* now = parent();
  if (!oldParent && scene_) std::erase(scene_->roots_, this);
  if (now) {
    if (now->scene_ != scene_) moveSubtreeTo(now->scene_);
  } else if (scene_) {
    scene_->roots_.push_back(this);
  }
  refreshActiveInHierarchy();
}

int GameObject::rootIndex() const {
  if (!scene_) return 0;
  auto& roots = scene_->roots_;
  return int(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::setRootIndex(int index) {
  if (!scene_) return;
  auto& roots = scene_->roots_;
  // Removing first makes the index count the other roots: in [a, b, c], moving a to 2 gives [b, c,
  // a], and so does any larger index.
  std::erase(roots, this);
  index = std::clamp(index, 0, int(roots.size()));
  roots.insert(roots.begin() + index, this);
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  refreshActiveInHierarchy();
}

// Activation runs parents before children and, within an object, components in order; a
// hook may change the hierarchy, so every step re-reads the current state.
void GameObject::refreshActiveInHierarchy() {
  GameObject* p = parent();
  bool should = activeSelf_ && !destroyPending_ &&
                (p ? p->activeInHierarchy_ : (scene_ && scene_->live_));
  // Children depend on this object only through activeInHierarchy_, so an unchanged value means
  // the subtree needs no visit.
  if (should == activeInHierarchy_) return;
  // Set before the world is told, so hooks already see the new state.
  activeInHierarchy_ = should;
  if (should) {
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
      world_->componentActivated(*components_[i]);
  } else {
    world_->objectDeactivated(*this);
  }
  // Iterates over a copy, since hooks may reparent children; the parent check skips those that
  // have moved away.
  std::vector<Transform*> kids = transform_.children();
  for (Transform* c : kids)
    if (c->parent() == &transform_) c->gameObject().refreshActiveInHierarchy();
}

Component& GameObject::attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.gameObject_ = this;
  components_.push_back(std::move(c));
  world_->registerComponent(ref);
  if (activeInHierarchy_) world_->componentActivated(ref);
  return ref;
}

}  // namespace hs

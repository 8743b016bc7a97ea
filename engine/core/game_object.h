/*
 * Holds an object's identity, activity and components, while the embedded Transform holds the
 * hierarchy, so questions about parents, children and paths go through it. Component searches use
 * dynamic_cast, so asking for a base class finds derived ones too, and they pass over components
 * marked for destruction.
 */
#pragma once
// A named node of a scene: a Transform, ordered children and components. Objects are created
// and destroyed through the World, which owns them.

#include "engine/core/component.h"
#include "engine/core/transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace hs {

class Scene;

class GameObject final : public Object {
 public:
  static constexpr std::string_view kTypeName = "GameObject";
  GameObject(World& world, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  // Reports a change through the transform even when the layer stays the same.
  void setLayer(int l) {
    layer_ = l;
    transform_.noteWatchedChange();
  }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }
  Scene* scene() const { return scene_; }
  // Templates are dormant originals for instantiate: never awake, never updated.
  bool isTemplate() const;

  GameObject* parent() const;
  void setParent(GameObject* parent, bool worldPositionStays = true);
  int childCount() const { return transform_.childCount(); }
  GameObject* child(int index) const;
  GameObject* find(std::string_view path) const;  // "A/B" below this object
  std::string path() const;                       // "Root/A/B", for messages

  // Components.
  template <class T, class... Args> T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // Takes ownership and registers the component with the world before activating it; on an
  // inactive object activation waits for the next refresh that turns the object on.
  Component& attach(std::unique_ptr<Component> c);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Returns the first match in the order of attachment, or null. Disabled components count as
  // well.
  template <class T> T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    return out;
  }
  // Starts with this object itself and ignores activity on the way up.
  template <class T> T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent())
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T> T* getComponentInChildren(bool includeInactive = false) const {
    // An inactive object ends the search for its whole branch. Templates are exempt because they
    // are never active, so a search inside one also covers children that are switched off.
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // Appends to `out` without clearing it, each object before its children, with the same rule for
  // inactive branches as getComponentInChildren.
  template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate()) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* c : transform_.children())
      c->gameObject().getComponentsInChildren<T>(out, includeInactive);
  }

 private:
  friend class Transform;
  friend class World;
  friend class Scene;
  void parentChanged(GameObject* oldParent);
  int rootIndex() const;
  void setRootIndex(int index);
  void refreshActiveInHierarchy();
  void moveSubtreeTo(Scene* scene);

  World* world_;
  // While this is null, an object without a parent cannot become active.
  Scene* scene_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  // The object's own switch; it can be true while an inactive parent keeps activeInHierarchy_
  // false.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set once the object is placed in a loaded scene
  // Makes the next refresh turn the object off, whatever activeSelf_ says.
  bool destroyPending_ = false;
  // Declared before components_, so it is destroyed after them and still exists while their
  // destructors run.
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because these bodies need the complete GameObject, which component.h only declares.
template <class T> T* Component::getComponent() const { return gameObject_->getComponent<T>(); }
template <class T> T* Component::getComponentInParent() const {
  return gameObject_->getComponentInParent<T>();
}
template <class T> T* Component::getComponentInChildren() const {
  // Leaves includeInactive at false, so a component on an inactive object outside a template gets
  // null, even for a match on its own object.
  return gameObject_->getComponentInChildren<T>();
}

}  // namespace hs

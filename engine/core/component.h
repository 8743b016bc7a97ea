#pragma once
// The base of every behaviour. The World calls the lifecycle hooks in this order:
// awake -> onEnable -> start (before the first frame it is active in) -> fixedUpdate /
// update / lateUpdate -> onDisable -> onDestroy. App pause, focus and quit reach every
// component of a loaded object.

#include "engine/core/component_hooks.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/sequence/scheduler.h"
#include "engine/sequence/sequence_runner.h"

#include <functional>
#include <string>
#include <string_view>

namespace hs {

class GameObject;
class Transform;
class World;
class Reflector;
class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override = default;
  static constexpr std::string_view kTypeName = "Component";

  virtual std::string_view typeName() const = 0;
  // The per-frame hooks this class overrides (HS_COMPONENT fills it in); every one otherwise.
  virtual std::uint8_t frameHooks() const { return kAllFrameHooks; }
  // Declares the fields that content files set and tools write back, under their content names.
  virtual void reflect(Reflector& r) {}

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Lifecycle.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool paused) {}
  virtual void onApplicationFocus(bool focused) {}
  virtual void onApplicationQuit() {}
  virtual void onLowMemory() {}  // the system is short of memory: drop what can be rebuilt

  // Physics messages, delivered after each world step to the collider's object and its body's.
  virtual void onTriggerEnter(Collider& other) {}
  virtual void onTriggerStay(Collider& other) {}
  virtual void onTriggerExit(Collider& other) {}
  virtual void onCollisionEnter(const Collision& c) {}
  virtual void onCollisionStay(const Collision& c) {}
  virtual void onCollisionExit(const Collision& c) {}

  // Timed sequences; they stop when this object is deactivated or destroyed.
  SequenceHandle startSequence(Sequence s);
  void stopSequence(SequenceHandle& h);
  void stopAllSequences();

  // Calls scheduled by operation name in game time; they stop only on destruction.
  void invoke(std::string name, float delay, std::function<void()> call);
  void invokeRepeating(std::string name, float delay, float rate, std::function<void()> call);
  void cancelInvoke(std::string_view name);
  void cancelInvoke();
  bool isInvoking(std::string_view name) const;

  template <class T> T* getComponent() const;
  template <class T> T* getComponentInParent() const;
  template <class T> T* getComponentInChildren() const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;  // onEnable ran and onDisable has not yet
  bool destroyPending_ = false;
  bool inStartQueue_ = false;
  std::size_t registryIndex_ = 0;  // slot in the World's creation-order list
};

// Declares the content name of a component class; put it in the class body.
#define HS_COMPONENT(Type)                                                              \
 public:                                                                                \
  std::uint8_t frameHooks() const override { return ::hs::frameHooksOf<Type>(); }       \
  HS_TYPE_NAME(Type)

}  // namespace hs

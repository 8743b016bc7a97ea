#pragma once
// The running game: scenes and their objects, the frame loop, time, sequences, scheduled
// calls, the class-wide instances and the systems (physics, tweens, rendering ...) installed
// in the frame's phases. The phases and their order: engine/core/frame_phase.h.

#include "engine/core/frame_phase.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_source.h"
#include "engine/core/type_slot.h"
#include "engine/core/world_description.h"
#include "engine/sequence/scheduler.h"
#include "engine/sequence/sequence_runner.h"
#include "engine/time/time.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace hs {

class World;

// An engine or game area that joins the frame in the phases it was installed in.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Once per frame in each of its phases; in FixedStep once per physics step.
  virtual void run(World& world, Phase phase) {}
  virtual void objectDestroyed(GameObject& object) {}
};

class World {
 public:
  explicit World(WorldDescription description = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  const WorldDescription& description() const { return description_; }
  Time& time() { return clock_.time(); }
  const Time& time() const { return clock_.time(); }
  const std::filesystem::path& dataFolder() const { return description_.dataFolder; }

  // Asks the app to stop after this frame.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Objects.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  void destroy(GameObject& object);      // at the end of the frame, with its children
  void destroy(Component& component);    // at the end of the frame
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation,
                          GameObject* parent = nullptr);
  void dontDestroyOnLoad(GameObject& object);
  // For scene builders: an object made in a given scene (which may not be live yet), and a
  // root moved between scenes.
  GameObject& newObject(std::string name, Scene& scene, GameObject* parent);
  void moveRootTo(GameObject& root, Scene& scene);

  // Lookups over live scenes, in creation order (components) or scene order (objects).
  template <class T> T* findObjectOfType() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && isFindable(*c)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && isFindable(*c)) out.push_back(t);
    return out;
  }
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
  GameObject* find(std::string_view path) const;  // "Root/Child" in live scenes, active only

  // Class-wide instances: one slot per class in this world (see ClassInstance).
  template <class T> Ref<Object>& instanceSlot() { return slotAt(instanceSlots_, typeSlot<InstanceSlotTag, T>()); }

  // Scenes. Loading needs a scene source (the content library installs itself as one).
  void setSceneSource(SceneSource* source) { sceneSource_ = source; }
  Scene* activeScene() const { return activeScene_; }
  Scene& templateStore() { return *templateScene_; }  // dormant originals, never live
  std::vector<Scene*> loadedScenes() const;
  Scene& createScene(std::string name);                 // empty, live, becomes active
  void loadScene(int buildIndex);                       // switches at the end of this frame
  void loadScene(const std::string& nameOrPath);
  std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
  int sceneCount() const;                               // entries of the scene list
  // Builds a scene file now, additively, and activates it (tests and tools).
  Scene& loadSceneNow(const std::filesystem::path& file);
  Scene& loadSceneJson(const nlohmann::ordered_json& json, const std::string& name);

  // The frame: every phase of frame_phase.h in order.
  void frame(double realDelta);
  void sendApplicationPause(bool paused);
  void sendApplicationFocus(bool focused);
  void sendApplicationQuit();
  void sendLowMemory();

  // Systems. Each runs in the phases it is installed in, after the systems installed there
  // before it. Owned systems are found by type; a lookup of one that is not installed is a
  // programming error, so the frame's make-up is never decided by who asked first.
  template <class T, class... Args> T& install(std::initializer_list<Phase> phases, Args&&... args) {
    static_assert(std::is_base_of_v<WorldSystem, T>);
    auto made = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& ref = *made;
    slotAt(systemsByType_, typeSlot<SystemSlotTag, T>()) = &ref;
    ownedSystems_.push_back(std::move(made));
    addSystem(ref, phases);
    return ref;
  }
  void addSystem(WorldSystem& system, std::initializer_list<Phase> phases);  // not owned
  void removeSystem(WorldSystem& system);
  template <class T> T* findSystem() const {
    const std::size_t slot = typeSlot<SystemSlotTag, T>();
    return slot < systemsByType_.size() ? static_cast<T*>(systemsByType_[slot]) : nullptr;
  }
  template <class T> T& system() const {
    if (T* found = findSystem<T>()) return *found;
    throw std::logic_error(std::string("no ") + typeid(T).name() + " system is installed in this world");
  }
  template <class T> bool hasSystem() const { return findSystem<T>() != nullptr; }
  std::uint64_t frameCount() const { return clock_.time().frameCount; }

  SequenceRunner& sequences() { return sequences_; }
  Scheduler& scheduler() { return scheduler_; }
  Clock clockNow() const;

  // Runs a component's hook; what it throws is logged with the object and the hook, and the
  // frame goes on. A content error is kept and thrown again once the frame is whole.
  template <class F> void callHook(Component& c, const char* hook, F&& call) {
    try {
      call();
    } catch (...) {
      hookFailed(c, hook, std::current_exception());
    }
  }

 private:
  friend class GameObject;
  friend class Component;

  struct PendingLoad;
  struct SystemSlotTag {};
  struct InstanceSlotTag {};
  template <class V> static typename V::value_type& slotAt(V& table, std::size_t slot) {
    if (slot >= table.size()) table.resize(slot + 1);
    return table[slot];
  }
  using HookList = std::vector<Component*>;  // creation order; null where destroyed

  void registerComponent(Component& c);
  void compactComponents();
  void componentActivated(Component& c);
  void componentDeactivated(Component& c);
  void objectDeactivated(GameObject& o);
  void runStarts();
  void runComponents(HookList& list, void (Component::*hook)(), const char* name);
  void runSystems(Phase phase);
  void hookFailed(Component& c, const char* hook, std::exception_ptr error);
  bool isFindable(const Component& c) const;
  void processDestroys();
  void destroyNow(GameObject& o);
  void destroyComponentNow(Component& c);
  void processSceneSwitch();
  void switchToScene(Scene& built);
  void unloadScene(Scene& scene);
  void makeLive(Scene& scene);
  void buildOrDiscard(Scene& scene, const nlohmann::ordered_json& json, const std::string& file);
  SceneSource& source() const;

  WorldDescription description_;
  FrameClock clock_;
  SceneSource* sceneSource_ = nullptr;
  SequenceRunner sequences_;
  Scheduler scheduler_;
  std::array<std::vector<WorldSystem*>, kPhaseCount> phaseSystems_;
  std::vector<std::unique_ptr<WorldSystem>> ownedSystems_;  // in install order
  std::vector<WorldSystem*> systemsByType_;                 // by typeSlot; null where none
  std::vector<Ref<Object>> instanceSlots_;                  // by typeSlot

  std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; null where destroyed
  HookList fixedUpdaters_, updaters_, lateUpdaters_;
  bool componentsDestroyed_ = false;    // the lists above hold nulls to compact
  std::vector<Component*> startQueue_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::exception_ptr contentFault_;     // thrown again at the end of the frame

  std::vector<std::unique_ptr<Scene>> scenes_;  // loaded scenes in load order
  Scene* activeScene_ = nullptr;
  Scene* persistentScene_ = nullptr;
  Scene* templateScene_ = nullptr;
  std::unique_ptr<PendingLoad> pendingLoad_;
  bool quitRequested_ = false;
};

}  // namespace hs

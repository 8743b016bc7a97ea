#pragma once
// The running game: scenes and their objects, the frame loop, time, sequences, scheduled
// calls and the engine systems (physics, tweens, rendering) that hook into the frame.
//
// One frame: systems' beginFrame (input) -> fixed steps (fixedUpdate, then each system's fixed step) -> update -> sequences
// and scheduled calls -> systems after update (tweens) -> lateUpdate -> systems render ->
// end-of-frame sequences -> deferred destroys and scene switches.

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/sequence/scheduler.h"
#include "engine/sequence/sequence_runner.h"
#include "engine/time/time.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace hs {

class ContentLibrary;
class World;
namespace storage { class PreferenceStore; }

// An engine area that joins the frame. Hooks run in the order the systems were added.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void beginFrame(World& world) {}  // before anything else of the frame (input)
  virtual void fixedStep(World& world, float dt) {}
  virtual void afterUpdate(World& world) {}
  virtual void render(World& world) {}
  virtual void objectDestroyed(GameObject& object) {}
};

struct WorldConfig {
  std::filesystem::path contentRoot;  // folder holding scenes.json, scenes/, templates/ ...
  std::filesystem::path dataFolder;   // the player's saves and preferences
};

class World {
 public:
  explicit World(WorldConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time& time() { return clock_.time(); }
  const Time& time() const { return clock_.time(); }
  ContentLibrary& content() { return *content_; }
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  // Opened on first use from "preferences.json" in the data folder; saved after each frame.
  storage::PreferenceStore& preferences();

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

  // Scenes.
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

  // The frame.
  void frame(double realDelta);
  void sendApplicationPause(bool paused);
  void sendApplicationFocus(bool focused);
  void sendApplicationQuit();
  void addSystem(WorldSystem& system) { systems_.push_back(&system); }
  // The world's one instance of an engine system (physics, tweens, rendering), made on first
  // use with a constructor taking the World, and joined to the frame.
  template <class T> T& system() {
    static_assert(std::is_base_of_v<WorldSystem, T>);
    auto it = ownedSystems_.find(std::type_index(typeid(T)));
    if (it != ownedSystems_.end()) return static_cast<T&>(*it->second);
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    ownedSystems_.emplace(std::type_index(typeid(T)), std::move(made));
    addSystem(ref);
    return ref;
  }
  template <class T> bool hasSystem() const { return ownedSystems_.count(std::type_index(typeid(T))) != 0; }
  void removeSystem(WorldSystem& system);
  std::uint64_t frameCount() const { return clock_.time().frameCount; }

  SequenceRunner& sequences() { return sequences_; }
  Scheduler& scheduler() { return scheduler_; }
  Clock clockNow() const;

 private:
  friend class GameObject;
  friend class Component;
  friend class ContentLibrary;
  friend class SceneBuilder;

  struct PendingLoad;

  GameObject& newObject(std::string name, Scene& scene, GameObject* parent);
  void registerComponent(Component& c);
  void compactComponents();
  void componentActivated(Component& c);
  void componentDeactivated(Component& c);
  void objectDeactivated(GameObject& o);
  void runStarts();
  template <class F> void forEachRunning(F&& call);
  template <class F> void forEachSystem(F&& call);
  bool isFindable(const Component& c) const;
  void processDestroys();
  void destroyNow(GameObject& o);
  void destroyComponentNow(Component& c);
  void processSceneSwitch();
  void switchToScene(Scene& built);
  void unloadScene(Scene& scene);
  void makeLive(Scene& scene);
  void buildOrDiscard(Scene& scene, const nlohmann::ordered_json& json, const std::string& file);
  void moveRootTo(GameObject& root, Scene& scene);
  std::filesystem::path scenePath(int buildIndex) const;

  FrameClock clock_;
  std::unique_ptr<ContentLibrary> content_;
  SequenceRunner sequences_;
  Scheduler scheduler_;
  std::vector<WorldSystem*> systems_;
  std::unordered_map<std::type_index, std::unique_ptr<WorldSystem>> ownedSystems_;

  std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; null where destroyed
  std::vector<Component*> startQueue_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;

  std::vector<std::unique_ptr<Scene>> scenes_;  // loaded scenes in load order
  Scene* activeScene_ = nullptr;
  Scene* persistentScene_ = nullptr;
  Scene* templateScene_ = nullptr;
  std::unique_ptr<PendingLoad> pendingLoad_;
  std::filesystem::path dataFolder_;
  std::unique_ptr<storage::PreferenceStore> preferences_;
  bool quitRequested_ = false;
};

}  // namespace hs

#include "engine/core/world.h"

#include "engine/content/content_library.h"
#include "engine/content/scene_io.h"
#include "engine/log/log.h"
#include "engine/storage/preferences.h"

#include <algorithm>
#include <future>

namespace hs {

struct World::PendingLoad {
  std::string path;                      // content-relative scene file
  int buildIndex = -1;
  std::shared_ptr<AsyncOperation> op;    // null for a plain loadScene
  std::future<Json> parsed;              // read and parsed off the main thread
};

World::World(WorldConfig config)
    : content_(std::make_unique<ContentLibrary>(*this, config.contentRoot)), dataFolder_(config.dataFolder) {
  auto persistent = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
  persistent->live_ = true;
  persistentScene_ = persistent.get();
  scenes_.push_back(std::move(persistent));
  templateScene_ = &createScene("Templates");
  templateScene_->live_ = false;
  templateScene_->holdsTemplates_ = true;
  activeScene_ = &createScene("Untitled");
}

World::~World() {
  // Tear down without lifecycle calls into a half-destroyed world: clear references first.
  sequences_.stopAll();
  components_.clear();
  objects_.clear();  // before the systems, which components may still call as they go
  systems_.clear();
  ownedSystems_.clear();
}

storage::PreferenceStore& World::preferences() {
  if (!preferences_) preferences_ = std::make_unique<storage::PreferenceStore>(dataFolder_ / "preferences.json");
  return *preferences_;
}

Clock World::clockNow() const {
  return Clock{time().time, time().unscaledTime, time().frameCount};
}

// ---- objects ---------------------------------------------------------------------------

GameObject& World::newObject(std::string name, Scene& scene, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& o = *owned;
  objects_.emplace(&o, std::move(owned));
  o.scene_ = &scene;
  scene.roots_.push_back(&o);
  if (parent) o.setParent(parent, false);
  else o.refreshActiveInHierarchy();
  return o;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
  return newObject(std::move(name), parent ? *parent->scene() : *activeScene_, parent);
}

void World::registerComponent(Component& c) {
  c.registryIndex_ = components_.size();
  components_.push_back(&c);
}

void World::compactComponents() {
  std::erase(components_, nullptr);
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
}

void World::componentActivated(Component& c) {
  if (c.destroyPending_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  if (c.enabled_ && !c.enableDelivered_ && c.gameObject_->activeInHierarchy()) {
    c.enableDelivered_ = true;
    c.onEnable();
    if (!c.started_ && !c.inStartQueue_) {
      c.inStartQueue_ = true;
      startQueue_.push_back(&c);
    }
  }
}

void World::componentDeactivated(Component& c) {
  if (!c.enableDelivered_) return;
  c.enableDelivered_ = false;
  c.onDisable();
}

void World::objectDeactivated(GameObject& o) {
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    sequences_.stopOwner(&c);
    componentDeactivated(c);
  }
}

void World::destroy(GameObject& o) {
  if (o.destroyPending_) return;
  o.destroyPending_ = true;
  destroyQueue_.push_back(&o);
}

void World::destroy(Component& c) {
  if (c.destroyPending_) return;
  c.destroyPending_ = true;
  componentDestroyQueue_.push_back(&c);
}

void World::destroyComponentNow(Component& c) {
  sequences_.stopOwner(&c);
  scheduler_.cancelAll(&c);
  componentDeactivated(c);
  if (c.awoken_) c.onDestroy();
  components_[c.registryIndex_] = nullptr;
  std::erase(startQueue_, &c);
}

// Children first, so that a parent's onDestroy can still see itself whole.
void World::destroyNow(GameObject& o) {
  std::vector<Transform*> kids = o.transform().children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) destroyNow((*it)->gameObject());
  o.destroyPending_ = true;
  for (auto& c : o.components_) c->destroyPending_ = true;
  if (o.activeInHierarchy_) {
    o.activeInHierarchy_ = false;
    objectDeactivated(o);
  }
  for (auto& c : o.components_) destroyComponentNow(*c);
  forEachSystem([&](WorldSystem& s) { s.objectDestroyed(o); });
  o.transform().detachFromParent();
  if (o.scene_) std::erase(o.scene_->roots_, &o);
  std::erase(destroyQueue_, &o);
  objects_.erase(&o);
}

void World::processDestroys() {
  // A destroy hook may queue more destroys; keep going until the queues are empty.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : comps) {
      if (!objects_.count(c->gameObject_)) continue;  // went with its object
      destroyComponentNow(*c);
      auto& list = c->gameObject_->components_;
      std::erase_if(list, [c](auto& p) { return p.get() == c; });
    }
    if (!destroyQueue_.empty()) destroyNow(*destroyQueue_.front());
  }
  compactComponents();
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
  GameObject& copy = cloneObject(*this, original, *templateScene_);
  if (parent) copy.setParent(parent, false);
  else moveRootTo(copy, *activeScene_);
  return copy;
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
  GameObject& copy = cloneObject(*this, original, *templateScene_);
  copy.transform().setPositionAndRotation(position, rotation);
  if (parent) copy.setParent(parent, true);
  else moveRootTo(copy, *activeScene_);
  return copy;
}

void World::moveRootTo(GameObject& root, Scene& scene) {
  if (root.scene_ == &scene) return;
  if (root.scene_) std::erase(root.scene_->roots_, &root);
  root.moveSubtreeTo(&scene);
  scene.roots_.push_back(&root);
  root.refreshActiveInHierarchy();
}

void World::dontDestroyOnLoad(GameObject& o) { moveRootTo(o.transform().root()->gameObject(), *persistentScene_); }

// ---- lookups ---------------------------------------------------------------------------

bool World::isFindable(const Component& c) const {
  return !c.destroyPending_ && c.gameObject_->activeInHierarchy();
}

namespace {
template <class F> bool walk(GameObject& o, F& visit) {
  if (!o.activeInHierarchy()) return false;
  if (visit(o)) return true;
  for (Transform* c : o.transform().children())
    if (walk(c->gameObject(), visit)) return true;
  return false;
}
}  // namespace

GameObject* World::findWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  auto visit = [&](GameObject& o) { return o.compareTag(tag) ? (found = &o, true) : false; };
  for (Scene* s : loadedScenes())
    for (GameObject* r : s->roots_)
      if (walk(*r, visit)) return found;
  return nullptr;
}

std::vector<GameObject*> World::findObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto visit = [&](GameObject& o) { if (o.compareTag(tag)) out.push_back(&o); return false; };
  for (Scene* s : loadedScenes())
    for (GameObject* r : s->roots_) walk(*r, visit);
  return out;
}

GameObject* World::find(std::string_view path) const {
  std::string_view first = path.substr(0, path.find('/'));
  std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view();
  for (Scene* s : loadedScenes())
    for (GameObject* r : s->roots_) {
      if (r->name() != first || !r->activeInHierarchy()) continue;
      GameObject* o = rest.empty() ? r : r->find(rest);
      if (o && o->activeInHierarchy()) return o;
    }
  return nullptr;
}

// ---- scenes ----------------------------------------------------------------------------

std::vector<Scene*> World::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_)
    if (s->live_) out.push_back(s.get());
  return out;
}

Scene& World::createScene(std::string name) {
  auto scene = std::make_unique<Scene>(-1, std::move(name));
  scene->live_ = true;
  Scene& ref = *scene;
  scenes_.push_back(std::move(scene));
  activeScene_ = &ref;
  return ref;
}

int World::sceneCount() const { return int(content_->sceneList().size()); }

std::filesystem::path World::scenePath(int buildIndex) const {
  const auto& list = content_->sceneList();
  if (buildIndex < 0 || buildIndex >= int(list.size()))
    throw ContentError("scene index " + std::to_string(buildIndex) + " is not in the scene list (" +
                       std::to_string(list.size()) + " scenes)");
  return list[buildIndex];
}

void World::loadScene(int buildIndex) {
  pendingLoad_ = std::make_unique<PendingLoad>();
  pendingLoad_->path = scenePath(buildIndex).string();
  pendingLoad_->buildIndex = buildIndex;
}

void World::loadScene(const std::string& nameOrPath) {
  pendingLoad_ = std::make_unique<PendingLoad>();
  pendingLoad_->path = content_->scenePathFor(nameOrPath);
  pendingLoad_->buildIndex = content_->sceneIndexOf(pendingLoad_->path);
}

std::shared_ptr<AsyncOperation> World::loadSceneAsync(int buildIndex) {
  pendingLoad_ = std::make_unique<PendingLoad>();
  pendingLoad_->path = scenePath(buildIndex).string();
  pendingLoad_->buildIndex = buildIndex;
  pendingLoad_->op = std::make_shared<AsyncOperation>();
  ContentLibrary* library = content_.get();
  std::string path = pendingLoad_->path;
  pendingLoad_->parsed = std::async(std::launch::async, [library, path] { return library->readJson(path); });
  return pendingLoad_->op;
}

Scene& World::loadSceneNow(const std::filesystem::path& file) {
  Scene& scene = loadSceneJson(content_->readJson(file.string()), file.string());
  scene.index_ = content_->sceneIndexOf(file.string());
  scene.name_ = file.stem().string();
  return scene;
}

Scene& World::loadSceneJson(const Json& json, const std::string& name) {
  auto scene = std::make_unique<Scene>(-1, name);
  Scene& ref = *scene;
  scenes_.push_back(std::move(scene));
  ref.live_ = false;
  buildOrDiscard(ref, json, name);
  activeScene_ = &ref;
  makeLive(ref);
  return ref;
}

// A content fault leaves no half-built scene behind: what was made is destroyed unseen.
void World::buildOrDiscard(Scene& scene, const Json& json, const std::string& file) {
  try {
    buildScene(*this, scene, json, file);
  } catch (...) {
    unloadScene(scene);
    compactComponents();
    throw;
  }
}

void World::makeLive(Scene& scene) {
  scene.live_ = true;
  std::vector<GameObject*> roots = scene.roots_;
  for (GameObject* r : roots)
    if (r->scene_ == &scene && !r->parent()) r->refreshActiveInHierarchy();
}

void World::unloadScene(Scene& scene) {
  while (!scene.roots_.empty()) destroyNow(*scene.roots_.back());
  std::erase_if(scenes_, [&](auto& s) { return s.get() == &scene; });
}

void World::switchToScene(Scene& built) {
  std::vector<Scene*> old;
  for (auto& s : scenes_)
    if (s->live_ && s.get() != persistentScene_ && s.get() != &built) old.push_back(s.get());
  for (Scene* s : old) unloadScene(*s);
  compactComponents();
  activeScene_ = &built;
  makeLive(built);
}

void World::processSceneSwitch() {
  if (!pendingLoad_) return;
  PendingLoad& load = *pendingLoad_;
  Json json;
  if (load.op) {
    if (load.parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    load.op->progress_ = 0.9f;
    if (!load.op->allowSceneActivation) return;
  }
  std::unique_ptr<PendingLoad> taken = std::move(pendingLoad_);
  try {
    json = taken->op ? taken->parsed.get() : content_->readJson(taken->path);
  } catch (...) {
    if (taken->op) { taken->op->failed_ = true; taken->op->done_ = true; }
    throw;
  }
  auto scene = std::make_unique<Scene>(taken->buildIndex, std::filesystem::path(taken->path).stem().string());
  Scene& ref = *scene;
  scenes_.push_back(std::move(scene));
  ref.live_ = false;
  buildOrDiscard(ref, json, taken->path);
  switchToScene(ref);
  if (taken->op) {
    taken->op->progress_ = 1.0f;
    taken->op->done_ = true;
  }
}

// ---- the frame -------------------------------------------------------------------------

void World::runStarts() {
  // start() may enable or create more components; those join the queue and run here too.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    c->inStartQueue_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->start();
  }
  startQueue_.clear();
}

// By index: a hook may make a system on first use, which joins the list mid-loop.
template <class F> void World::forEachSystem(F&& call) {
  for (std::size_t i = 0; i < systems_.size(); ++i) call(*systems_[i]);
}

template <class F> void World::forEachRunning(F&& call) {
  // Components added during the loop wait for their start; destroyed ones are skipped.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->isActiveAndEnabled() && !c->gameObject_->destroyPending_) call(*c);
  }
}

void World::frame(double realDelta) {
  int steps = clock_.beginFrame(realDelta);
  forEachSystem([&](WorldSystem& s) { s.beginFrame(*this); });
  runStarts();
  for (int i = 0; i < steps; ++i) {
    clock_.beginFixedStep();
    forEachRunning([](Component& c) { c.fixedUpdate(); });
    forEachSystem([&](WorldSystem& s) { s.fixedStep(*this, time().fixedDeltaTime); });
    clock_.endFixedStep();
    runStarts();
  }
  forEachRunning([](Component& c) { c.update(); });
  sequences_.tick(SequencePhase::Frame, clockNow());
  scheduler_.tick(time().time);
  forEachSystem([&](WorldSystem& s) { s.afterUpdate(*this); });
  runStarts();
  forEachRunning([](Component& c) { c.lateUpdate(); });
  forEachSystem([&](WorldSystem& s) { s.render(*this); });
  sequences_.tick(SequencePhase::EndOfFrame, clockNow());
  processDestroys();
  processSceneSwitch();
  if (preferences_) preferences_->save();
}

namespace {
template <class F> void broadcast(const std::vector<Component*>& list, F&& call) {
  std::vector<Component*> copy = list;
  for (Component* c : copy)
    if (c && !c->gameObject().isTemplate() && c->gameObject().scene() && c->gameObject().scene()->isLive())
      call(*c);
}
}  // namespace

void World::sendApplicationPause(bool paused) { broadcast(components_, [&](Component& c) { c.onApplicationPause(paused); }); }
void World::sendApplicationFocus(bool focused) { broadcast(components_, [&](Component& c) { c.onApplicationFocus(focused); }); }
void World::sendApplicationQuit() { broadcast(components_, [](Component& c) { c.onApplicationQuit(); }); }

void World::removeSystem(WorldSystem& system) { std::erase(systems_, &system); }

}  // namespace hs

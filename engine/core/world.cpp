/*
 * Runs a game world frame by frame: it owns the scenes and objects and calls component hooks in a
 * fixed order. Activation brings awake, then onEnable, and queues the component for start; the
 * per-frame hooks wait until start has run. Calls to destroy and loadScene are queued and carried
 * out near the frame's end, so hooks can keep using what they hold until then. Many loops go by
 * index or over copies because hooks may add objects and components, and destroyed components
 * leave null slots until compactComponents. A content fault in a hook is kept and thrown later.
 */
#include "engine/core/world.h"

#include "engine/core/content_error.h"
#include "engine/log/log.h"
#include "engine/sequence/exception_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <future>

namespace hs {

using Json = nlohmann::ordered_json;

struct World::PendingLoad {
  std::string path;                      // content-relative scene file
  int buildIndex = -1;
  std::shared_ptr<AsyncOperation> op;    // null for a plain loadScene
  std::future<Json> parsed;              // read and parsed off the main thread
};

World::World(WorldDescription description) : description_(std::move(description)) {
  auto persistent = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
  persistent->live_ = true;
  persistentScene_ = persistent.get();
  scenes_.push_back(std::move(persistent));
  templateScene_ = &createScene("Templates");
  templateScene_->live_ = false;
  templateScene_->holdsTemplates_ = true;
  // Comes last because createScene makes the new scene the active one.
  activeScene_ = &createScene("Untitled");
}

World::~World() {
  // Tear down without lifecycle calls into a half-destroyed world: clear references first.
  sequences_.stopAll();
  // These lists hold plain pointers into objects_, so they are emptied before the objects go.
  components_.clear();
  fixedUpdaters_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  objects_.clear();  // before the systems, which components may still call as they go
  for (auto& list : phaseSystems_) list.clear();
  // Last installed first: a system may use those installed before it as it goes.
  systemsByType_.clear();
  while (!ownedSystems_.empty()) ownedSystems_.pop_back();
}

SceneSource& World::source() const {
  if (!sceneSource_) throw std::logic_error("this world has no scene source to load content from");
  return *sceneSource_;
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
  const std::uint8_t hooks = c.frameHooks();
  if (hooks & kFixedUpdateHook) fixedUpdaters_.push_back(&c);
  if (hooks & kUpdateHook) updaters_.push_back(&c);
  if (hooks & kLateUpdateHook) lateUpdaters_.push_back(&c);
}

void World::compactComponents() {
  if (!componentsDestroyed_) return;
  componentsDestroyed_ = false;
  std::erase(components_, nullptr);
  // Closing the gaps moves later entries: in A, null, C, the index of C goes from 2 to 1. A stale
  // registryIndex_ would make destroyComponentNow clear another component's slot.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
  for (HookList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) std::erase(*list, nullptr);
}

void World::componentActivated(Component& c) {
  if (c.destroyPending_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    callHook(c, "awake", [&] { c.awake(); });
  }
  // Checked after awake, which may have disabled the component. enableDelivered_ pairs the calls:
  // onEnable is not repeated without an onDisable between.
  if (c.enabled_ && !c.enableDelivered_ && c.gameObject_->activeInHierarchy()) {
    c.enableDelivered_ = true;
    callHook(c, "onEnable", [&] { c.onEnable(); });
    if (!c.started_ && !c.inStartQueue_) {
      c.inStartQueue_ = true;
      startQueue_.push_back(&c);
    }
  }
}

void World::componentDeactivated(Component& c) {
  if (!c.enableDelivered_) return;
  c.enableDelivered_ = false;
  callHook(c, "onDisable", [&] { c.onDisable(); });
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
  // The object stays usable until processDestroys takes it from the queue, and a repeated call is
  // ignored.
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
  // A component that never woke gets no onDestroy; one still enabled has had its onDisable just
  // above.
  if (c.awoken_) callHook(c, "onDestroy", [&] { c.onDestroy(); });
  components_[c.registryIndex_] = nullptr;
  for (HookList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
    if (auto it = std::find(list->begin(), list->end(), &c); it != list->end()) *it = nullptr;
  componentsDestroyed_ = true;
  std::erase(startQueue_, &c);
}

// Children first, so that a parent's onDestroy can still see itself whole.
void World::destroyNow(GameObject& o) {
  // A copy, since each child takes itself out of the parent's list as it goes; the last sibling
  // goes first.
  std::vector<Transform*> kids = o.transform().children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) destroyNow((*it)->gameObject());
  o.destroyPending_ = true;
  for (auto& c : o.components_) c->destroyPending_ = true;
  if (o.activeInHierarchy_) {
    // Cleared first so hooks find the object inactive. On an active object, onDisable reaches the
    // whole component list before the first onDestroy.
    o.activeInHierarchy_ = false;
    objectDeactivated(o);
  }
  for (auto& c : o.components_) destroyComponentNow(*c);
  for (auto& system : ownedSystems_) system->objectDestroyed(o);
  o.transform().detachFromParent();
  if (o.scene_) std::erase(o.scene_->roots_, &o);
  // An object queued on its own can die earlier with its parent; its entry would otherwise point
  // to freed memory.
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
    // One object per pass, so components queued by its hooks go before the next object. destroyNow
    // takes it off the queue, which lets the loop end.
    if (!destroyQueue_.empty()) destroyNow(*destroyQueue_.front());
  }
  compactComponents();
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
  // Cloned into the template store, which is not live, so hooks wait until the copy is moved out
  // complete.
  GameObject& copy = source().cloneObject(original, *templateScene_);
  if (parent) copy.setParent(parent, false);
  else moveRootTo(copy, *activeScene_);
  return copy;
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
  GameObject& copy = source().cloneObject(original, *templateScene_);
  // The pose is set while the copy is dormant, so awake already sees it; passing true to setParent
  // keeps it as a world pose.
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
  // Refreshed last, once the root is listed in its new scene: leaving the template store for a
  // live scene is what wakes a copy.
  root.refreshActiveInHierarchy();
}

void World::dontDestroyOnLoad(GameObject& o) { moveRootTo(o.transform().root()->gameObject(), *persistentScene_); }

// ---- lookups ---------------------------------------------------------------------------

bool World::isFindable(const Component& c) const {
  return !c.destroyPending_ && c.gameObject_->activeInHierarchy();
}

namespace {
// Depth first, parent before children. An inactive object hides its subtree, and true from the
// visitor ends the search.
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

int World::sceneCount() const { return sceneSource_ ? sceneSource_->sceneCount() : 0; }

namespace {
std::future<Json> readOffThread(const SceneSource* reader, std::string path) {
  // A future from std::async waits for its thread when destroyed, so dropping a pending load waits
  // for the read to end, and the reader pointer stays in use until then.
  return std::async(std::launch::async, [reader, path = std::move(path)] { return reader->readScene(path); });
}
}  // namespace

// In a window the file is parsed on another thread from the request on, while the frame that
// asked runs; headless runs read it at the switch, on the one thread they have.
void World::loadScene(int buildIndex) {
  // Nothing changes yet: processSceneSwitch acts on the request late in the frame. A later request
  // takes the place of this one.
  pendingLoad_ = std::make_unique<PendingLoad>();
  pendingLoad_->path = source().scenePath(buildIndex);
  pendingLoad_->buildIndex = buildIndex;
  if (!description().headless) pendingLoad_->parsed = readOffThread(sceneSource_, pendingLoad_->path);
}

void World::loadScene(const std::string& nameOrPath) {
  pendingLoad_ = std::make_unique<PendingLoad>();
  pendingLoad_->path = source().scenePathFor(nameOrPath);
  pendingLoad_->buildIndex = source().sceneIndexOf(pendingLoad_->path);
  if (!description().headless) pendingLoad_->parsed = readOffThread(sceneSource_, pendingLoad_->path);
}

std::shared_ptr<AsyncOperation> World::loadSceneAsync(int buildIndex) {
  pendingLoad_ = std::make_unique<PendingLoad>();
  pendingLoad_->path = source().scenePath(buildIndex);
  pendingLoad_->buildIndex = buildIndex;
  pendingLoad_->op = std::make_shared<AsyncOperation>();
  const SceneSource* reader = sceneSource_;
  std::string path = pendingLoad_->path;
  if (description().headless) {
    // Headless frames outrun any reading thread: a run must not hang on how fast the disk is,
    // so the file is read now and every run sees the load ready on the same frame.
    std::promise<Json> read;
    try {
      read.set_value(reader->readScene(path));
    } catch (...) {
      // Kept in the future, so a failed read surfaces in processSceneSwitch just as it does from
      // the thread.
      read.set_exception(std::current_exception());
    }
    pendingLoad_->parsed = read.get_future();
  } else {
    pendingLoad_->parsed = readOffThread(reader, path);
  }
  return pendingLoad_->op;
}

Scene& World::loadSceneNow(const std::filesystem::path& file) {
  Scene& scene = loadSceneJson(source().readScene(file.string()), file.string());
  scene.index_ = source().sceneIndexOf(file.string());
  scene.name_ = file.stem().string();
  return scene;
}

Scene& World::loadSceneJson(const Json& json, const std::string& name) {
  auto scene = std::make_unique<Scene>(-1, name);
  Scene& ref = *scene;
  scenes_.push_back(std::move(scene));
  ref.live_ = false;
  buildOrDiscard(ref, json, name);
  // Set before hooks run, so objects they create without a parent land in the new scene. Set after
  // the build, so a failed one leaves the active scene as it was.
  activeScene_ = &ref;
  makeLive(ref);
  if (contentFault_) std::rethrow_exception(std::exchange(contentFault_, nullptr));
  return ref;
}

// A content fault leaves no half-built scene behind: what was made is destroyed unseen.
void World::buildOrDiscard(Scene& scene, const Json& json, const std::string& file) {
  try {
    source().buildScene(scene, json, file);
  } catch (...) {
    unloadScene(scene);
    compactComponents();
    throw;
  }
}

void World::makeLive(Scene& scene) {
  scene.live_ = true;
  // Hooks may add, move or reparent roots while this runs, so it goes over a copy and checks that
  // each is still a root of this scene.
  std::vector<GameObject*> roots = scene.roots_;
  for (GameObject* r : roots)
    if (r->scene_ == &scene && !r->parent()) r->refreshActiveInHierarchy();
}

// Destroys the last root first until none are left, which also takes roots that onDestroy hooks
// add on the way. The Scene itself is freed at the end.
void World::unloadScene(Scene& scene) {
  while (!scene.roots_.empty()) destroyNow(*scene.roots_.back());
  std::erase_if(scenes_, [&](auto& s) { return s.get() == &scene; });
}

void World::switchToScene(Scene& built) {
  // Gathered first because unloadScene erases from scenes_. The persistent scene and the template
  // store stay.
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
    // Polls without waiting: an unfinished read is tried again next frame. Progress goes to 0.9
    // when the read is done, stays there until activation is allowed, and reaches 1 after the
    // switch.
    if (load.parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    load.op->progress_ = 0.9f;
    if (!load.op->allowSceneActivation) return;
  }
  // Taken out before any hook runs, so a loadScene call from the new scene's awake makes a fresh
  // request that is kept for the next frame.
  std::unique_ptr<PendingLoad> taken = std::move(pendingLoad_);
  try {
    // get waits if a plain load is still reading, and rethrows a read error. Without a future, as
    // in a plain headless load, the file is read here.
    json = taken->parsed.valid() ? taken->parsed.get() : source().readScene(taken->path);
  } catch (...) {
    // Marks the operation done as well as failed, so a sequence waiting on sceneLoaded resumes.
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

void World::hookFailed(Component& c, const char* hook, std::exception_ptr error) {
  log::error("{}: {}.{} failed: {}", c.gameObject_->path(), c.typeName(), hook, exceptionText(error));
  try {
    // Rethrown to learn its type. Other exceptions end here after the log line; of several content
    // faults the first is kept.
    std::rethrow_exception(error);
  } catch (const ContentError&) {
    // Content faults end the run, but only once the frame has finished activating objects.
    if (!contentFault_) contentFault_ = error;
  } catch (...) {
  }
}

void World::runStarts() {
  // start() may enable or create more components; those join the queue and run here too.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    // Cleared even when start is skipped, so a component disabled in the meantime can queue again
    // when next enabled.
    c->inStartQueue_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    callHook(*c, "start", [c] { c->start(); });
  }
  startQueue_.clear();
}

void World::runComponents(HookList& list, void (Component::*hook)(), const char* name) {
  // Components added during the loop wait for their start; destroyed ones are skipped.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // An object marked for destroy gets no further frame hooks, though it lives on until
    // processDestroys.
    if (c && c->started_ && c->isActiveAndEnabled() && !c->gameObject_->destroyPending_)
      callHook(*c, name, [c, hook] { (c->*hook)(); });
  }
}

// By index: a system's run may install another system in the same phase.
void World::runSystems(Phase phase) {
  auto& list = phaseSystems_[int(phase)];
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->run(*this, phase);
}

void World::frame(double realDelta) {
  int steps = clock_.beginFrame(realDelta);
  runSystems(Phase::Input);
  runStarts();
  runSystems(Phase::EarlyFrame);
  // With steps at 0 the fixed loop is skipped; with 2, fixedUpdate and its systems run twice
  // before the one update.
  for (int i = 0; i < steps; ++i) {
    clock_.beginFixedStep();
    runComponents(fixedUpdaters_, &Component::fixedUpdate, "fixedUpdate");
    runSystems(Phase::FixedStep);
    clock_.endFixedStep();
    runStarts();
  }
  runComponents(updaters_, &Component::update, "update");
  sequences_.tick(SequencePhase::Frame, clockNow());
  scheduler_.tick(time().time);
  runSystems(Phase::Update);
  // A component created on an active object in an update of frame 10 starts here, gets lateUpdate
  // in frame 10 and its first update in frame 11.
  runStarts();
  runComponents(lateUpdaters_, &Component::lateUpdate, "lateUpdate");
  runSystems(Phase::LateFrame);
  runSystems(Phase::Cameras);
  runSystems(Phase::Render);
  runSystems(Phase::UI);
  runSystems(Phase::Audio);
  sequences_.tick(SequencePhase::EndOfFrame, clockNow());
  // Comes before the switch, so queued pointers are dealt with while the objects behind them still
  // exist.
  processDestroys();
  processSceneSwitch();
  runSystems(Phase::EndOfFrame);
  if (contentFault_) std::rethrow_exception(std::exchange(contentFault_, nullptr));
}

namespace {
template <class F> void broadcast(World& world, const std::vector<Component*>& list, const char* hook, F&& call) {
  // A copy, as a hook may add components and move the vector's storage. Disabled components are
  // reached too; templates and scenes that are not live are left out.
  std::vector<Component*> copy = list;
  for (Component* c : copy)
    if (c && !c->gameObject().isTemplate() && c->gameObject().scene() && c->gameObject().scene()->isLive())
      world.callHook(*c, hook, [&] { call(*c); });
}
}  // namespace

void World::sendApplicationPause(bool paused) {
  broadcast(*this, components_, "onApplicationPause", [&](Component& c) { c.onApplicationPause(paused); });
}
void World::sendApplicationFocus(bool focused) {
  broadcast(*this, components_, "onApplicationFocus", [&](Component& c) { c.onApplicationFocus(focused); });
}
void World::sendApplicationQuit() {
  broadcast(*this, components_, "onApplicationQuit", [](Component& c) { c.onApplicationQuit(); });
}
void World::sendLowMemory() { broadcast(*this, components_, "onLowMemory", [](Component& c) { c.onLowMemory(); }); }

void World::addSystem(WorldSystem& system, std::initializer_list<Phase> phases) {
  // Order of adding is order of running within a phase. The pointer is not owned here, so a system
  // must leave these lists before it is destroyed.
  for (Phase p : phases) phaseSystems_[int(p)].push_back(&system);
}

void World::removeSystem(WorldSystem& system) {
  for (auto& list : phaseSystems_) std::erase(list, &system);
}

}  // namespace hs

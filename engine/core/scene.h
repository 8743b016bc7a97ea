#pragma once
// A loaded scene: its ordered root objects. Scenes are loaded and unloaded by the World.

#include "engine/sequence/wait.h"

#include <memory>
#include <string>
#include <vector>

namespace hs {

class GameObject;

class Scene {
 public:
  Scene(int index, std::string name) : index_(index), name_(std::move(name)) {}

  int buildIndex() const { return index_; }  // -1 for scenes not in the scene list
  const std::string& name() const { return name_; }
  const std::vector<GameObject*>& roots() const { return roots_; }
  // Live scenes run their objects; the template store and scenes being built are not live.
  bool isLive() const { return live_; }

 private:
  friend class World;
  friend class GameObject;
  int index_;
  std::string name_;
  bool live_ = false;
  bool holdsTemplates_ = false;  // the store of dormant originals for instantiate
  std::vector<GameObject*> roots_;
};

// Progress of an asynchronous scene load. Reading and parsing run in the background up to 0.9;
// the scene is built and switched to only once activation is allowed.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  bool failed() const { return failed_; }

 private:
  friend class World;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
};

namespace wait {
// Resumes a sequence on the first frame after the load has finished (or failed).
inline Wait sceneLoaded(std::shared_ptr<AsyncOperation> op) {
  return until([op = std::move(op)] { return op->isDone(); });
}
}  // namespace wait

}  // namespace hs

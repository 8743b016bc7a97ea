#pragma once
// What the World needs of the content area to load scenes and copy objects, without the core
// knowing how content files look: the content library implements it.

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace hs {

class GameObject;
class Scene;

class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual int sceneCount() const = 0;
  virtual std::string scenePath(int buildIndex) const = 0;  // throws when not in the scene list
  virtual std::string scenePathFor(std::string_view nameOrPath) const = 0;
  virtual int sceneIndexOf(std::string_view path) const = 0;  // -1 when not listed
  // Reads and parses a scene file; safe to call off the main thread.
  virtual nlohmann::ordered_json readScene(const std::string& path) const = 0;
  // Builds the file's objects into a scene that is not live yet.
  virtual void buildScene(Scene& scene, const nlohmann::ordered_json& file, const std::string& path) = 0;
  // A deep copy of an object and its children, with references inside the copy remapped.
  virtual GameObject& cloneObject(const GameObject& original, Scene& into) = 0;
};

}  // namespace hs

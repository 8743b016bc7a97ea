#pragma once
// The game's content folder: the scene list, JSON files, templates (dormant originals that
// are instantiated as copies) and data assets, each loaded once and shared for the run.
// One per world, installed with it: world.system<ContentLibrary>(); it is also the world's
// scene source.

#include "engine/content/reflect.h"
#include "engine/content/template_chain.h"
#include "engine/core/data_asset.h"
#include "engine/core/scene_source.h"
#include "engine/core/world.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

class ContentLibrary final : public WorldSystem, public SceneSource {
 public:
  ContentLibrary(World& world, std::filesystem::path root);
  ~ContentLibrary() override;

  const std::filesystem::path& root() const { return root_; }
  // A content-relative path ("scenes/menu.json") made absolute; absolute paths pass through.
  std::filesystem::path resolve(std::string_view relative) const;
  Json readJson(std::string_view path);  // throws ContentError naming the file
  // Starts parsing a file on another thread for the readJson of it that is sure to come (a
  // reference found while its file is being built); files already loaded are left alone.
  void readAhead(std::string_view path);
  // Marks `path` as being built until the link goes; a file inside its own chain of
  // templates throws ContentError showing the chain.
  [[nodiscard]] TemplateChain::Link building(std::string_view path);

  // The scene list ("scenes.json": {"scenes": [paths]}), by build index.
  const std::vector<std::string>& sceneList() const;
  std::string scenePathFor(std::string_view nameOrPath) const override;  // "menu" -> "scenes/menu.json"

  // As the world's scene source.
  int sceneCount() const override { return int(sceneList().size()); }
  std::string scenePath(int buildIndex) const override;
  int sceneIndexOf(std::string_view path) const override;  // -1 when not listed
  Json readScene(const std::string& path) const override { return parseFile(resolve(path)); }
  void buildScene(Scene& scene, const Json& file, const std::string& path) override;
  GameObject& cloneObject(const GameObject& original, Scene& into) override;

  GameObject& templateObject(std::string_view path);
  DataAsset& asset(std::string_view path);
  template <class T> T& asset(std::string_view path) {
    DataAsset& a = asset(path);
    auto* t = dynamic_cast<T*>(&a);
    if (!t) throw ContentError(std::string(path) + ": is a " + std::string(a.typeName()) + ", not a " +
                               std::string(T::kTypeName));
    return *t;
  }
  // What "@path" in a reference names: a template's root object or a data asset.
  Object& load(std::string_view path);
  // A live copy of a template file's root in the active scene. A file nothing has made a
  // template of is built straight into the copy: a level's race is made once a play, not once
  // dormant and again as the copy.
  GameObject& instantiate(std::string_view path);
  std::string pathOf(const Object& loaded) const;  // "" when not loaded from here

 private:
  // The loads of a file already read; the template's caller holds its chain link.
  GameObject& buildTemplateFrom(std::string_view path, const Json& json);
  DataAsset& readAssetFrom(std::string_view path, const Json& json);
  // A template file's one root, built dormant; `built` hears of it before its references
  // resolve, so a template may refer to itself.
  GameObject& buildOneRoot(std::string_view path, const Json& json, const std::function<void(GameObject&)>& built);

  static Json parseFile(const std::filesystem::path& file);

  World& world_;
  std::filesystem::path root_;
  // A file being parsed ahead, or parsed by whoever comes for it first: a reader thread the
  // machine has not run yet is not waited for.
  struct ReadAhead {
    std::atomic<bool> claimed{false};
    std::promise<Json> parsed;
  };
  std::map<std::string, std::shared_ptr<ReadAhead>, std::less<>> readingAhead_;
  std::vector<std::future<void>> readers_;  // and the threads freeing texts; joined when the library goes
  mutable std::unique_ptr<std::vector<std::string>> sceneList_;
  std::map<std::string, GameObject*, std::less<>> templates_;
  TemplateChain templateChain_;  // the files being built, each inside the one before
  std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> assets_;
};

}  // namespace hs

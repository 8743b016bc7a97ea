/*
 * Finds, parses and builds content files, and keeps the templates and data assets made from them
 * under the path as the caller wrote it. A request looks in those maps first, then goes through
 * readJson, which takes over a parse begun by readAhead or does it on the spot, and the JSON goes
 * on to the template or asset builder. New objects enter their map before their references
 * resolve, so references back to them find them. Reader threads touch only their own ReadAhead and
 * file path; the maps belong to the calling thread.
 */
#include "engine/content/content_library.h"

#include "engine/content/scene_io.h"
#include "engine/core/world.h"
#include "engine/json/bounded_parse.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace hs {

ContentLibrary::ContentLibrary(World& world, std::filesystem::path root)
    : world_(world), root_(std::move(root)) {
  world.setSceneSource(this);
}

ContentLibrary::~ContentLibrary() = default;

std::string ContentLibrary::scenePath(int buildIndex) const {
  const auto& list = sceneList();
  if (buildIndex < 0 || buildIndex >= int(list.size()))
    throw ContentError("scene index " + std::to_string(buildIndex) + " is not in the scene list (" +
                       std::to_string(list.size()) + " scenes)");
  return list[buildIndex];
}

void ContentLibrary::buildScene(Scene& scene, const Json& file, const std::string& path) {
  hs::buildScene(world_, scene, file, path);
}

GameObject& ContentLibrary::cloneObject(const GameObject& original, Scene& into) {
  return hs::cloneObject(world_, original, into);
}

std::filesystem::path ContentLibrary::resolve(std::string_view relative) const {
  std::filesystem::path p(relative);
  return p.is_absolute() ? p : root_ / p;
}

Json ContentLibrary::readJson(std::string_view path) {
  if (auto ahead = readingAhead_.find(path); ahead != readingAhead_.end()) {
    // The entry is taken out before any waiting, so one read ahead serves one readJson; a later
    // read of the same path parses the file again.
    std::shared_ptr<ReadAhead> reading = std::move(ahead->second);
    readingAhead_.erase(ahead);
    // Whoever sets `claimed` first does the parsing. If the reader thread did, get() waits for its
    // result or rethrows its error; if not, this thread parses below and the reader returns
    // without touching the file.
    if (reading->claimed.exchange(true)) return reading->parsed.get_future().get();
  }
  return parseFile(resolve(path));
}

void ContentLibrary::readAhead(std::string_view path) {
  if (templates_.count(path) || assets_.count(path) || readingAhead_.count(path)) return;
  // Drops the readers that have finished. The zero wait only asks: destroying an unfinished future
  // from std::async would block until its thread ends.
  std::erase_if(readers_, [](const std::future<void>& r) {
    return r.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  auto reading = std::make_shared<ReadAhead>();
  readingAhead_.emplace(std::string(path), reading);
  // The thread shares ownership of the ReadAhead, since readJson may drop the map's entry while it
  // runs, and has its own copy of the resolved path.
  readers_.push_back(std::async(std::launch::async, [reading, file = resolve(path)] {
    if (reading->claimed.exchange(true)) return;
    try {
      reading->parsed.set_value(parseFile(file));
    } catch (...) {
      // An exception is handed over through the promise, so a missing or malformed file is
      // reported by the readJson that asks for it.
      reading->parsed.set_exception(std::current_exception());
    }
  }));
}

Json ContentLibrary::parseFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file.string() + ": cannot open content file");
  std::stringstream text;
  text << in.rdbuf();
  json::Parsed parsed = json::parseBounded(text.str());
  if (!parsed.value) throw ContentError(file.string() + ": " + parsed.error);
  return std::move(*parsed.value);
}

TemplateChain::Link ContentLibrary::building(std::string_view path) {
  // The normalised path comes first so that "a/../b.json" and "b.json" give the same text for one
  // file; the path as written goes along with it.
  return TemplateChain::Link(templateChain_, resolve(path).lexically_normal().string(), std::string(path));
}

const std::vector<std::string>& ContentLibrary::sceneList() const {
  // Read on the first call and then kept. Without a scenes.json the list is empty, so sceneCount()
  // is 0 and scenePath() refuses every index.
  if (!sceneList_) {
    sceneList_ = std::make_unique<std::vector<std::string>>();
    if (std::filesystem::exists(resolve("scenes.json"))) {
      Json j = parseFile(resolve("scenes.json"));
      if (!j.contains("scenes") || !j["scenes"].is_array())
        throw ContentError(resolve("scenes.json").string() + ": scenes: expected an array of scene paths");
      for (auto& s : j["scenes"]) {
        if (!s.is_string()) throw ContentError(resolve("scenes.json").string() + ": scenes: expected strings");
        sceneList_->push_back(s.get<std::string>());
      }
    }
  }
  return *sceneList_;
}

// Compares the text exactly, without resolving the path; a scene listed twice gives its lower
// index.
int ContentLibrary::sceneIndexOf(std::string_view path) const {
  const auto& list = sceneList();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == path) return int(i);
  return -1;
}

std::string ContentLibrary::scenePathFor(std::string_view nameOrPath) const {
  std::string s(nameOrPath);
  if (s.ends_with(".json")) return s;
  return "scenes/" + s + ".json";
}

GameObject& ContentLibrary::templateObject(std::string_view path) {
  if (auto it = templates_.find(path); it != templates_.end() && it->second) return *it->second;
  // The link must be held through both the read and the build, because the files this one refers
  // to are built inside that call and have to find it in the chain.
  TemplateChain::Link link = building(path);
  return buildTemplateFrom(path, readJson(path));
}

GameObject& ContentLibrary::buildTemplateFrom(std::string_view path, const Json& json) {
  return buildOneRoot(path, json, [&](GameObject& root) { templates_[std::string(path)] = &root; });
}

// The root count is checked in the callback, before `built` runs, so a file with no root or with
// two is never entered in templates_.
GameObject& ContentLibrary::buildOneRoot(std::string_view path, const Json& json,
                                         const std::function<void(GameObject&)>& built) {
  std::string file = resolve(path).string();
  std::vector<GameObject*> roots = buildTemplate(world_, json, file, [&](const std::vector<GameObject*>& r) {
    if (r.size() != 1)
      throw ContentError(file + ": a template file holds exactly one root object, found " + std::to_string(r.size()));
    built(*r.front());
  });
  return *roots.front();
}

GameObject& ContentLibrary::instantiate(std::string_view path) {
  if (auto it = templates_.find(path); it != templates_.end() && it->second) return world_.instantiate(*it->second);
  TemplateChain::Link link = building(path);
  // While its references resolve, the copy stands for its file: a template's "@" reference to
  // itself names the copy in a copy of it too. Listed only for that long, so that a later copy
  // is made from the file again and not from this live one.
  const std::string key(path);
  // Takes the entry out on every way out, exceptions included. It refers to `key`, so `key` has to
  // be declared before it in order to outlive it.
  struct Unlisted {
    std::map<std::string, GameObject*, std::less<>>& templates;
    const std::string& key;
    ~Unlisted() { templates.erase(key); }
  } unlisted{templates_, key};
  // Built where copies are made, then moved live as World::instantiate moves its copies.
  Json file = readJson(path);
  GameObject& copy = buildOneRoot(path, file, [&](GameObject& root) { templates_[key] = &root; });
  // A race's text is some hundred thousand nodes to free: another thread does it.
  readers_.push_back(std::async(std::launch::async, [text = std::move(file)]() mutable { text = Json(); }));
  // Done while the copy is still where it was built, before the move into the active scene, which
  // has to exist by then.
  roundAsCopied(copy);
  world_.moveRootTo(copy, *world_.activeScene());
  return copy;
}

DataAsset& ContentLibrary::asset(std::string_view path) {
  if (auto it = assets_.find(path); it != assets_.end()) return *it->second;
  return readAssetFrom(path, readJson(path));
}

// Assets need no chain link: when A refers to B and B back to A, the inner request finds A in
// assets_ and gets the same object, though its fields may not all be read yet. onLoaded runs once
// the asset's own JSON has been read.
DataAsset& ContentLibrary::readAssetFrom(std::string_view path, const Json& json) {
  std::string file = resolve(path).string();
  if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
    throw ContentError(file + ": a data asset file needs a \"type\" naming its class");
  std::string type = json["type"].get<std::string>();
  std::unique_ptr<DataAsset> a = TypeRegistry<DataAsset>::global().create(type);
  if (!a) throw ContentError(file + ": type: unknown data asset class \"" + type + "\"");
  a->contentPath_ = std::string(path);
  // Taken before the pointer is moved into the map; the asset itself stays where it is on the
  // heap, so the reference remains good.
  DataAsset& ref = *a;
  assets_[std::string(path)] = std::move(a);  // cached before reading, so assets may refer to each other
  readAsset(world_, ref, json, file);
  ref.onLoaded();
  return ref;
}

Object& ContentLibrary::load(std::string_view path) {
  if (templates_.count(path)) return templateObject(path);
  if (assets_.count(path)) return asset(path);
  // Which of the two the file holds shows only in its text: read it once, for both the
  // question and the build (a level's race is most of the start-up's reading).
  Json json = readJson(path);
  // A top-level "objects" makes the file a template, even if it has a "type" as well. Everything
  // else goes to the asset reader, which throws when there is no "type".
  if (json.is_object() && json.contains("objects")) {
    TemplateChain::Link link = building(path);
    return buildTemplateFrom(path, json);
  }
  return readAssetFrom(path, json);
}

// Searches by address, so only a template's root or an asset itself is found. A copy made by
// instantiate() gives "" once that call has returned, its entry being gone.
std::string ContentLibrary::pathOf(const Object& loaded) const {
  for (auto& [path, t] : templates_)
    if (t == &loaded) return path;
  for (auto& [path, a] : assets_)
    if (a.get() == &loaded) return path;
  return "";
}

}  // namespace hs

#pragma once
// A reference to a template file that is read only when a copy of it is made, not with the
// file that names it: a scene may list every level's race while only one is played. Content
// writes it like any other reference to a content file, "@levels/stunt/level-1.json".

#include "engine/content/action.h"
#include "engine/content/content_library.h"
#include "engine/core/content_error.h"
#include "engine/core/world.h"

#include <string>

namespace hs {

template <class T> class ContentLink {
 public:
  ContentLink() = default;
  explicit ContentLink(std::string path) : path_(std::move(path)) {}

  std::string& contentValue() { return path_; }  // as content holds it, "@" included
  const std::string& path() const { return path_; }
  explicit operator bool() const { return !path_.empty(); }

  // A live copy of the linked template file in the active scene, and the T on its root.
  // Throws ContentError when the text is not a content path or the root carries no T.
  T& instantiate(World& world) const {
    if (!path_.starts_with("@"))
      throw ContentError("'" + path_ + "' is not a reference to a content file (\"@path.json\")");
    T* found = referenceAs<T>(&world.system<ContentLibrary>().instantiate(path_.substr(1)));
    if (!found) throw ContentError(path_ + " holds no " + std::string(T::kTypeName));
    return *found;
  }

 private:
  std::string path_;
};

}  // namespace hs

#pragma once
// Where the game's content is: the --content flag, else $HOVERSTUNT_CONTENT_DIR, else the
// installed copy beside the executable (<prefix>/bin/../share/hoverstunt/content, so an
// install moved or staged under another root still finds its own), else the source tree's
// folder the build was made from (a build-tree run), else the install prefix's copy (the
// executable copied elsewhere on its own).

#include <filesystem>
#include <optional>
#include <string>

namespace hs::app {

struct ContentFolder {
  std::filesystem::path path;
  std::string source;  // how it was chosen, for messages: "from --content", ...
};

struct ContentPlaces {
  std::optional<std::string> flag;        // --content
  std::optional<std::string> environment; // $HOVERSTUNT_CONTENT_DIR when set and not empty
  std::filesystem::path executableDir;    // empty when unknown
  std::filesystem::path sourceTree;       // the build's own content folder
  std::filesystem::path installPrefix;    // <prefix>/share/hoverstunt/content
};

ContentFolder chooseContentFolder(const ContentPlaces& places);

// The places of this build and this process.
ContentPlaces contentPlaces(const std::optional<std::string>& flag);

}  // namespace hs::app

/*
 * Settles where the player's data is kept and makes sure the folder exists. A candidate is chosen
 * from the flag or the environment, made absolute and tidied, then created and checked. Its source
 * travels with it so that errors and the log can say which setting to look at.
 */
#include "engine/storage/data_folder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "engine/log/log.h"

namespace hs::storage {
namespace fs = std::filesystem;

namespace {

std::optional<std::string> nonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

// The chosen folder and a word on where it came from, for messages.
struct Choice {
  fs::path folder;
  const char* source;
};

// An empty flag is an error and does not fall through to the environment. A relative XDG_DATA_HOME
// is passed over, and HOME is tried next.
Choice chooseFolder(const std::optional<fs::path>& flagValue) {
  if (flagValue) {
    if (flagValue->empty()) throw std::runtime_error("data folder: the data folder flag is empty");
    return {*flagValue, "command-line flag"};
  }
  if (auto dir = nonEmptyEnv("HOVERSTUNT_DATA_DIR")) return {fs::path(*dir), "HOVERSTUNT_DATA_DIR"};
  if (auto xdg = nonEmptyEnv("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute())
    return {fs::path(*xdg) / "hoverstunt", "XDG_DATA_HOME"};
  if (auto home = nonEmptyEnv("HOME"))
    return {fs::path(*home) / ".local" / "share" / "hoverstunt", "HOME"};
  throw std::runtime_error(
      "data folder: none of HOVERSTUNT_DATA_DIR, XDG_DATA_HOME or HOME is set; "
      "give the data folder on the command line");
}

}  // namespace

fs::path resolveDataFolder(const std::optional<fs::path>& flagValue) {
  Choice choice = chooseFolder(flagValue);
  std::error_code ec;
  // A relative flag or HOVERSTUNT_DATA_DIR is resolved against the current directory. If that
  // fails, the path is used as given.
  fs::path folder = fs::absolute(choice.folder, ec);
  if (ec) folder = choice.folder;
  folder = folder.lexically_normal();
  // For example, "/data/saves/" has an empty file name and becomes "/data/saves", while "/" is the
  // root and stays.
  if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path())
    folder = folder.parent_path();  // drop a trailing separator

  fs::create_directories(folder, ec);
  if (ec) {
    throw std::runtime_error(fmt::format("cannot create the data folder '{}' (from {}): {}",
                                         folder.string(), choice.source, ec.message()));
  }
  // When ec is clear here, the path exists as something other than a folder, hence the fallback
  // text.
  if (!fs::is_directory(folder, ec)) {
    throw std::runtime_error(fmt::format("cannot use the data folder '{}' (from {}): {}",
                                         folder.string(), choice.source,
                                         ec ? ec.message() : std::string("it is not a folder")));
  }
  log::info("storage: data folder '{}' (from {})", folder.string(), choice.source);
  return folder;
}

bool isPlainFileName(std::string_view name) {
  // The length 3 is spelled out so that the NUL counts as one of the refused characters; without
  // it the set would end before it. Any ".." is refused, so "a..b" fails too.
  return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

}  // namespace hs::storage

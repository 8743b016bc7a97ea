/*
 * Gathers the candidate content folders from the flag, the environment, the running executable and
 * the build's constants, then returns the first that applies with a phrase naming its origin for
 * messages.
 */
#include "app/content_folder.h"

#include <cstdlib>
#include <system_error>

namespace hs::app {

ContentFolder chooseContentFolder(const ContentPlaces& places) {
  // An explicit choice comes back unchecked, so a mistyped folder is reported by main rather than
  // replaced by a later candidate.
  if (places.flag) return {*places.flag, "from --content"};
  if (places.environment) return {*places.environment, "from $HOVERSTUNT_CONTENT_DIR"};
  std::error_code ec;
  if (!places.executableDir.empty()) {
    const std::filesystem::path beside = places.executableDir / ".." / HS_INSTALL_DATADIR / "hoverstunt" / "content";
    if (std::filesystem::is_directory(beside, ec)) return {beside.lexically_normal(), "installed beside the executable"};
  }
  if (std::filesystem::is_directory(places.sourceTree, ec)) return {places.sourceTree, "the build's content folder"};
  return {places.installPrefix, "the install prefix's content folder"};
}

ContentPlaces contentPlaces(const std::optional<std::string>& flag) {
  ContentPlaces places{flag, std::nullopt, {}, HS_CONTENT_DIR, HS_INSTALLED_CONTENT_DIR};
  if (const char* env = std::getenv("HOVERSTUNT_CONTENT_DIR"); env && *env) places.environment = env;
  std::error_code ec;
  // If the link cannot be read, executableDir stays empty and that candidate is skipped.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) places.executableDir = exe.parent_path();
  return places;
}

}  // namespace hs::app

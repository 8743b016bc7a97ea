/*
 * Checks a level record against the game's limits and describes the first value that breaks them,
 * an empty string meaning that none does.
 */
#include "game/state/LevelManagerData.h"

#include <climits>

namespace vantor::levelmanager {
namespace {

// Both ends are allowed: with 0..10, 10 passes and 11 gives "LastCompletedLevel 11 is outside
// 0..10".
std::string outside(const std::string& what, int value, int low, int high) {
  if (value >= low && value <= high) return "";
  return what + " " + std::to_string(value) + " is outside " + std::to_string(low) + ".." + std::to_string(high);
}

}  // namespace

std::string LevelManagerData::outOfBounds() const {
  if (levels.size() > static_cast<std::size_t>(kLevelCount))
    return "levels holds " + std::to_string(levels.size()) + " entries, more than " + std::to_string(kLevelCount);
  std::string why = outside("LastCompletedLevel", LastCompletedLevel, 0, kLevelCount);
  if (why.empty()) why = outside("VideosWatched", VideosWatched, 0, INT_MAX);
  for (std::size_t i = 0; i < levels.size() && why.empty(); ++i) {
    const std::string entry = "levels[" + std::to_string(i) + "].";
    // 0 must pass here, since a new file's entries keep it until the level selection numbers them.
    why = outside(entry + "levelNo", levels[i].levelNo, 0, kLevelCount);
    if (why.empty()) why = outside(entry + "stars", levels[i].stars, 0, kMaxStars);
  }
  return why;
}

}  // namespace vantor::levelmanager

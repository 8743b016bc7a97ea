#pragma once
// A mode's level file: progress through its levels and the videos watched to unlock it.

#include "engine/content/reflect.h"
#include "game/state/LevelData.h"

#include <string>
#include <vector>

namespace vantor::levelmanager {

struct LevelManagerData {
  static constexpr int kLevelCount = 10;  // entries of a new file; the array never grows
  static constexpr int kMaxStars = 1'000'000;  // an Angle jump's best distance in metres is far below

  std::vector<LevelData> levels = std::vector<LevelData>(kLevelCount);
  int LastCompletedLevel = 1;  // the highest level number open in the mode
  int VideosWatched = 0;       // rewarded videos watched towards unlocking the mode

  // The entry at a 0-based index; null outside the entries (a file may hold fewer than 10).
  LevelData* entryAt(int index) {
    return index >= 0 && index < static_cast<int>(levels.size()) ? &levels[index] : nullptr;
  }

  void reflect(hs::Reflector& r) {
    r.field("levels", levels);
    r.field("LastCompletedLevel", LastCompletedLevel);
    r.field("VideosWatched", VideosWatched);
  }

  // A level file outside these bounds was not written by the game: the first value outside
  // them, or empty.
  std::string outOfBounds() const;
};

}  // namespace vantor::levelmanager

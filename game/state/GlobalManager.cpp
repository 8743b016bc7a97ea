/*
 * Keeps the state that scenes share and gives access to level progress and a few stored
 * preferences. Progress calls go through store to find the mode's level file; both
 * SetCompletedLevels overloads then meet in completeLevel, which edits the record inside the
 * store's update call. GetCompletedLevels can also write, since it moves progress from an older
 * preference key into the file of the mode asked for.
 */
#include "game/state/GlobalManager.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/storage/saved_preferences.h"
#include "game/state/PreferenceKeys.h"

#include <algorithm>

namespace hs {

HS_REGISTER_ASSET(GlobalManager);

using vantor::levelmanager::LevelData;
using vantor::levelmanager::LevelDataJason;
using vantor::levelmanager::LevelManagerData;

void GlobalManager::reflect(Reflector& r) {
  r.field("Quality", Quality);
  r.field("RewardTypeIndex", RewardTypeIndex);
  r.field("activeScene", activeScene);
  r.field("PFlow", PFlow);
  r.field("IsFirstSession", IsFirstSession);
  r.field("mode", mode);
  r.field("SelectedModeIndex", SelectedModeIndex);
  r.field("LevelNo", LevelNo);
  r.field("TotalLevels", TotalLevels);
  r.field("gameModes", gameModes);
}

// Null when no modes are set or the index has no store; callers test the result before using it.
LevelDataJason* GlobalManager::store(int modeIndex) const {
  if (!gameModes) {
    log::warn("GlobalManager: no game modes are set");
    return nullptr;
  }
  return gameModes->GetModeData(modeIndex);
}

int GlobalManager::GetCompletedLevels(World& world, int modeIndex) {
  // Taken from a default record, so the answer for a missing store or unreadable data follows that
  // record's own default.
  constexpr int kFreshProgress = LevelManagerData{}.LastCompletedLevel;
  LevelDataJason* levels = store(modeIndex);
  std::optional<LevelManagerData> data = levels ? levels->GetLevelsData(world) : std::nullopt;
  if (!data) return kFreshProgress;

  storage::PreferenceStore& preferences = storage::preferences(world);
  if (prefs::LevelUnlocked.exists(preferences)) {
    // An older build's key is outside input like a file: keep it to the levels a record has.
    data->LastCompletedLevel = std::clamp(prefs::LevelUnlocked.read(preferences), 1, LevelManagerData::kLevelCount);
    // The old key goes only once its progress is safely in the file, and at once, so that a
    // crash before the frame ends cannot hand it to a second mode.
    if (levels->PushDataToJson(world, *data)) {
      prefs::LevelUnlocked.remove(preferences);
      preferences.save();
    }
  }
  return data->LastCompletedLevel;
}

bool GlobalManager::SetCompletedLevels(World& world, int modeIndex, int _levelNo) {
  return completeLevel(world, modeIndex, _levelNo, nullptr);
}

bool GlobalManager::SetCompletedLevels(World& world, int modeIndex, int _levelNo, int distance) {
  // The address is what tells completeLevel that a result was given; the other overload passes
  // null and leaves the stars alone.
  return completeLevel(world, modeIndex, _levelNo, &distance);
}

bool GlobalManager::completeLevel(World& world, int modeIndex, int _levelNo, const int* distance) {
  LevelDataJason* levels = store(modeIndex);
  return levels && levels->UpdateLevelsData(world, [&](LevelManagerData& data) {
    // Level numbers start at 1 and entries at 0, so level 1 is entry 0. A number without an entry
    // returns false before anything in the record is changed.
    LevelData* level = data.entryAt(_levelNo - 1);
    if (!level) {
      log::warn("GlobalManager: mode {} has no level {}", modeIndex, _levelNo);
      return false;
    }
    level->levelCompleted = true;
    // The stars already held are the lower bound, so a poorer run takes none away: with 2 held, a
    // result of 1 leaves 2.
    if (distance) level->stars = std::clamp(*distance, level->stars, LevelManagerData::kMaxStars);
    // Replaying an early level does not lower progress: finishing level 2 with 5 recorded keeps 5.
    data.LastCompletedLevel = std::max(data.LastCompletedLevel, _levelNo);
    return true;
  });
}

bool GlobalManager::isBgMusicON(World& world) const { return prefs::GameSound.read(storage::preferences(world)) != 0; }

void GlobalManager::SetBgMusicStatus(World& world, int value) { prefs::GameSound.write(storage::preferences(world), value); }

bool GlobalManager::IsGameCompleted(World& world) const {
  // Only a stored 1 counts as completed, whereas the music test above accepts any value but 0.
  return prefs::Gamecompleted.read(storage::preferences(world)) == 1;
}

void GlobalManager::SETGameCompleted(World& world, int value) {
  prefs::Gamecompleted.write(storage::preferences(world), value);
}

}  // namespace hs

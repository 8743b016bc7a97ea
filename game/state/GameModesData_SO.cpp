/*
 * Looks up a mode's level store by index, giving callers one null result to check for both kinds
 * of failure.
 */
#include "game/state/GameModesData_SO.h"

#include "engine/content/reflect.h"
#include "engine/log/log.h"

namespace vantor::levelmanager {

HS_REGISTER_ASSET(GameModesData_SO);

LevelDataJason* GameModesData_SO::GetModeData(int modeIndex) const {
  LevelDataJason* store = nullptr;
  // The size is cast to int to keep the comparison signed; -1 already fails the first test.
  if (modeIndex >= 0 && modeIndex < static_cast<int>(AllModesData.size())) store = AllModesData[modeIndex].get();
  if (!store) hs::log::warn("GameModesData_SO: no level store for mode index {}", modeIndex);
  return store;
}

}  // namespace vantor::levelmanager

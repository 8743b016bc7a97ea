/*
 * Describes the fields of the level records and of the asset that holds them to the reflector, and
 * answers look-ups by mode and index. A look-up picks the mode's list, then passes one shared
 * bounds check. The result points into the asset's own vector, so it holds only until that vector
 * changes.
 */
#include "game/state/LevelSelectionManager.h"

#include "engine/content/range.h"

namespace vantor::levelmanager {

HS_REGISTER_ASSET(LevelSelectionManager);

void LevelBase::reflect(hs::Reflector& r) {
  r.field("levelObjective", levelObjective);
  r.field("LevelName", LevelName);
  r.field("levelDistance", levelDistance);
  r.field("levelReward", levelReward, hs::Range::nonNegative(1'000'000));
}

void ADLevel::reflect(hs::Reflector& r) {
  LevelBase::reflect(r);
  r.field("Angle", Angle, hs::Range{0, 90});
}

void LevelSelectionManager::reflect(hs::Reflector& r) {
  r.field("GameLevels", GameLevels);
  r.field("MegaRampLevels", MegaRampLevels);
  r.field("AngleDangleLevels", AngleDangleLevels);
  r.field("IslandLevels", IslandLevels);
  r.field("FreeModeLevels", FreeModeLevels);
}

namespace {
template <class List> const LevelBase* at(const List& levels, int index) {
  // Both ends are tested before the subscript: with 3 levels, index 2 gives the last, while 3 and
  // -1 give null.
  return index >= 0 && index < int(levels.size()) ? &levels[index] : nullptr;
}
}  // namespace

const LevelBase* LevelSelectionManager::GetlevelData(hs::GameModeType modType, int levelIdex) const {
  switch (modType) {
    case hs::GameModeType::MegaRamp: return at(MegaRampLevels, levelIdex);
    case hs::GameModeType::Island: return at(IslandLevels, levelIdex);
    case hs::GameModeType::Stunt:
    case hs::GameModeType::Angle: return at(GameLevels, levelIdex);
  }
  // A mode without a case above ends here.
  return nullptr;
}

}  // namespace vantor::levelmanager

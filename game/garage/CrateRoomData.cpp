/*
 * Checks a crate room record against its rules and looks things up in it; counts that have not
 * been stored yet read as zero, so an empty record is valid.
 */
#include "game/garage/CrateRoomData.h"

#include <algorithm>

namespace vantor::garage {

// Answers with the first rule broken, or an empty string when all hold.
std::string CrateRoomData::outOfBounds() const {
  for (int n : unopened)
    if (n < 0) return "a negative count of unopened crates";
  if (unopened.size() > std::size_t(kCrateTypeCount)) return "more unopened-crate counts than crate types";
  if (cratesOpened < 0) return "cratesOpened is negative";
  if (openingCrate < -1 || openingCrate >= kCrateTypeCount) return "openingCrate names no crate type";
  if (!opening() && !openingCards.empty()) return "cards out with no crate opening";
  for (const CarBlueprints& b : blueprints)
    if (b.collected < 0) return "a negative blueprint count";
  if (coinTransferFrom < 0) return "coinTransferFrom is negative";
  return {};
}

int& CrateRoomData::held(Crate_Type type) {
  // A record may hold fewer counts than crate types, so missing ones become zero before a
  // reference is handed out.
  if (unopened.size() < std::size_t(kCrateTypeCount)) unopened.resize(kCrateTypeCount, 0);
  return unopened[int(type)];
}

int CrateRoomData::blueprintsOf(int carID) const {
  for (const CarBlueprints& b : blueprints)
    if (b.carID == carID) return b.collected;
  return 0;
}

bool CrateRoomData::taskClaimed(int task) const {
  return std::find(tasksClaimed.begin(), tasksClaimed.end(), task) != tasksClaimed.end();
}

}  // namespace vantor::garage

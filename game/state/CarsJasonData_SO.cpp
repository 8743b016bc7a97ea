/*
 * Maps a car ID to its file in the data folder and passes reading and writing to the record
 * functions. The operations rebuild the path from their own ID first, so they need no set order.
 */
#include "game/state/CarsJasonData_SO.h"

#include "engine/core/world.h"
#include "engine/storage/record_io.h"

#include <filesystem>

namespace vantor::garage {

HS_REGISTER_ASSET(CarsJasonData_SO);

using hs::storage::RecordLayout;

// The result refers to FilePath itself, so the next call for another car changes what an earlier
// reference shows.
const std::string& CarsJasonData_SO::buildPath(hs::World& world, int itemID) {
  FilePath = (world.dataFolder() / (std::to_string(itemID) + ".json")).string();
  return FilePath;
}

bool CarsJasonData_SO::CheckIfFileExist(hs::World& world, int itemID) {
  std::error_code ec;
  // With the error code overload a failed file system query gives false instead of throwing.
  return std::filesystem::exists(buildPath(world, itemID), ec);
}

std::optional<CarData> CarsJasonData_SO::PullDataFromJson(hs::World& world, int itemID,
                                                           std::string_view itemName, bool isItemOwned) {
  const CarData fresh{itemID, std::string(itemName), isItemOwned, {}};
  return hs::storage::loadOrCreateRecord(buildPath(world, itemID), fresh, RecordLayout::Indented);
}

bool CarsJasonData_SO::PushDataToJson(hs::World& world, int itemID, const CarData& data) {
  return hs::storage::saveRecord(buildPath(world, itemID), data, RecordLayout::Indented);
}

bool CarsJasonData_SO::SetItemsData(hs::World& world, int itemID, const CarData& data) {
  return PushDataToJson(world, itemID, data);
}

}  // namespace vantor::garage

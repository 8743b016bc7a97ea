/*
 * Moves each car's customisation fields between its asset and its JSON file, with _data as the
 * stop in between. A push goes from asset to _data to file, a pull from file to _data to asset,
 * and both look the car up first, so an unknown index reaches neither disk nor record. _data and
 * path are shared by all cars and so describe the car handled last, which need not be the selected
 * one.
 */
#include "game/state/JSON_Manager.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/storage/record_io.h"

#include <filesystem>

namespace hs {

HS_REGISTER_COMPONENT(JSON_Manager);

std::filesystem::path customisationFile(const World& world, int carIndex) {
  return world.dataFolder() / ("Cars" + std::to_string(carIndex) + "Data.json");
}

bool loadCustomisation(const World& world, int carIndex, DataAsset& car) {
  storage::LoadedRecord<DataToSave> loaded = storage::loadRecord<DataToSave>(customisationFile(world, carIndex));
  if (loaded.state != storage::RecordState::Loaded) return false;
  storage::copySharedFields(loaded.record, car);
  return true;
}

// An index outside the list and an empty slot both end as null with a warning, so callers test
// just the pointer.
DataAsset* JSON_Manager::car(int index) const {
  DataAsset* asset = nullptr;
  if (index >= 0 && index < static_cast<int>(Cars_SO_Assets.size())) asset = Cars_SO_Assets[index].get();
  if (!asset) log::warn("{}: JSON_Manager has no car asset {}", gameObject().path(), index);
  return asset;
}

const std::string& JSON_Manager::buildPath(int carIndex) {
  path = customisationFile(world(), carIndex).string();
  return path;
}

bool JSON_Manager::push(int carIndex) {
  DataAsset* asset = car(carIndex);
  if (!asset) return false;
  SettingObjValues(*asset);
  return storage::saveRecord(buildPath(carIndex), _data, storage::RecordLayout::Indented);
}

// _data is replaced after the load has succeeded, so a damaged file leaves the previous record in
// place. path has moved to this car by then, even when the load fails.
bool JSON_Manager::pull(int carIndex) {
  if (!car(carIndex)) return false;
  storage::LoadedRecord<DataToSave> loaded = storage::loadRecord<DataToSave>(buildPath(carIndex));
  if (loaded.state != storage::RecordState::Loaded) return false;
  _data = std::move(loaded.record);
  SettingObjValues(_data, carIndex);
  return true;
}

void JSON_Manager::SetUpJson(int i) {
  DataAsset* asset = car(i);
  if (!asset) return;
  selectedCar = i;
  SettingObjValues(*asset);
  std::error_code ec;
  // An existing file wins over the asset's values; without one, the asset's values become the
  // first file.
  if (std::filesystem::exists(buildPath(i), ec)) pull(i);
  else push(i);
}

bool JSON_Manager::PushDataToJson() { return push(selectedCar); }

bool JSON_Manager::PullDataFromJson() { return pull(selectedCar); }

bool JSON_Manager::PushDataToJsonCustom(int carNo) { return push(carNo); }

void JSON_Manager::SaveCarData(int index) {
  tempCarFileNo = selectedCar;
  selectedCar = index;
  push(index);
  // Read back what was written, so the asset holds exactly what the file holds; when the
  // write failed, try it once more.
  std::error_code ec;
  if (std::filesystem::exists(buildPath(index), ec)) pull(index);
  else push(index);
  selectedCar = tempCarFileNo;
  // push and pull left path on the other car. With car 2 selected, saving car 0 ends with path on
  // Cars2Data.json, while _data still holds car 0's fields.
  buildPath(selectedCar);
}

void JSON_Manager::SettingObjValues(const DataAsset& obj) { storage::copySharedFields(obj, _data); }

void JSON_Manager::SettingObjValues(const DataToSave& obj, int i) {
  if (DataAsset* asset = car(i)) storage::copySharedFields(obj, *asset);
}

}  // namespace hs

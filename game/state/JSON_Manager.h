#pragma once
// Owner of the car customisation files "Cars<i>Data.json", i being the car's index in
// Cars_SO_Assets. It copies a car asset's customisation fields to and from its file; the
// fields are matched by name, so the car assets only need to declare them in their reflect.
// Every operation builds the path from the car index it works on. Read and write failures
// only log: the record and the assets stay as they were.

#include "engine/core/component.h"
#include "engine/core/data_asset.h"
#include "game/state/DataToSave.h"

#include <filesystem>
#include <string>
#include <vector>

namespace hs {

// The customisation file of car index `carIndex`.
std::filesystem::path customisationFile(const World& world, int carIndex);
// Copies car index `carIndex`'s file into `car`, for the fields both have. False, with the car
// as it was, when there is no file or it cannot be read.
bool loadCustomisation(const World& world, int carIndex, DataAsset& car);

class JSON_Manager : public Component {
  HS_COMPONENT(JSON_Manager)
 public:
  std::vector<Ref<DataAsset>> Cars_SO_Assets;  // the car assets, by car index
  DataToSave _data;
  std::string path;       // the file of the car handled last
  int selectedCar = 0;    // index into Cars_SO_Assets
  int tempCarFileNo = 0;  // selectedCar, kept while SaveCarData handles another car

  void reflect(Reflector& r) override { r.field("Cars_SO_Assets", Cars_SO_Assets); }

  void SetUpJson(int i);
  bool PushDataToJson();
  bool PullDataFromJson();
  bool PushDataToJsonCustom(int carNo);
  void SaveCarData(int index);

  // Record <- car asset, and car asset i <- record, for the fields both have.
  void SettingObjValues(const DataAsset& obj);
  void SettingObjValues(const DataToSave& obj, int i);

 private:
  DataAsset* car(int index) const;
  const std::string& buildPath(int carIndex);
  bool push(int carIndex);
  bool pull(int carIndex);
};

}  // namespace hs

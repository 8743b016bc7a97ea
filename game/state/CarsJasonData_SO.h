#pragma once
// The car ownership store: one file per car, "<car ID>.json". One asset serves every car; each
// operation builds the path from the ID it is given, so a write can never land in the file of
// the car handled before. Callers pass the catalogue item's ID and name.
//
// Operations that read fail (nullopt) when the file is damaged, and leave it as it is.

#include "engine/core/data_asset.h"
#include "game/state/CarData.h"

#include <optional>
#include <string>
#include <string_view>

namespace hs { class World; }

namespace vantor::garage {

class CarsJasonData_SO : public hs::DataAsset {
  HS_DATA_ASSET(CarsJasonData_SO)
 public:
  std::string FilePath;  // the path built last, for display and tools

  bool CheckIfFileExist(hs::World& world, int itemID);
  // The car's record; a missing file is created with {itemID, itemName, isItemOwned, no paints}.
  std::optional<CarData> PullDataFromJson(hs::World& world, int itemID, std::string_view itemName,
                                          bool isItemOwned);
  bool PushDataToJson(hs::World& world, int itemID, const CarData& data);
  // Writes `data` as the car's record whatever the file held.
  bool SetItemsData(hs::World& world, int itemID, const CarData& data);

 private:
  const std::string& buildPath(hs::World& world, int itemID);
};

}  // namespace vantor::garage

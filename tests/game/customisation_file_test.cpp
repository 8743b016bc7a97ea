// The car customisation files: the fields a car asset shares by name with the file go both
// ways, and every operation writes the file of the car it names.

#include "engine/storage/record_io.h"
#include "game/state/JSON_Manager.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <memory>

namespace hs::test {
namespace {

// A car asset as the garage declares it: shared fields, and some the file does not store.
class TestCar : public DataAsset {
  HS_DATA_ASSET(TestCar)
 public:
  // Of the fields here, car_Name and yPos_Value are the ones the tests expect to stay out of the
  // file, so a load has to leave them as the fixture set them.
  std::string car_Name;
  int PR_value = 0;
  std::vector<spilerInfo> spoilersData;
  std::vector<float> yPos_Value;
  int selectedSpoiler = 0;
  int SpeedUpgrade = 0;

  // The strings are what links a car to its file: a field whose name here differs from the one in
  // the file would no longer be carried either way.
  void reflect(Reflector& r) override {
    r.field("car_Name", car_Name);
    r.field("PR_value", PR_value);
    r.field("spoilersData", spoilersData);
    r.field("yPos_Value", yPos_Value);
    r.field("selectedSpoiler", selectedSpoiler);
    r.field("SpeedUpgrade", SpeedUpgrade);
  }
};

class CustomisationFile : public ::testing::Test {
 protected:
  CustomisationFile() {
    // PR_value differs per car (0, 10, 20), so a file written from the wrong car shows up in its
    // contents.
    for (int i = 0; i < 3; ++i) {
      cars.push_back(std::make_unique<TestCar>());
      cars.back()->car_Name = "car " + std::to_string(i);
      cars.back()->PR_value = 10 * i;
      cars.back()->yPos_Value = {0.5f};
    }
    w.load(R"({"objects": [{"name": "Garage", "components": [{"type": "JSON_Manager"}]}]})");
    json = w.object("Garage").getComponent<JSON_Manager>();
    // The position in this list is the car number the manager's calls take, so the order must
    // match `cars`. The fixture keeps ownership and the manager only gets pointers.
    for (auto& car : cars) json->Cars_SO_Assets.emplace_back(car.get());
  }
  // Reads the file again instead of looking at the manager's `_data`, so a check through it proves
  // that the write reached the disk.
  DataToSave onDisk(int car) {
    return storage::loadRecord<DataToSave>(w.dataFolder() / ("Cars" + std::to_string(car) + "Data.json")).record;
  }

  TestWorld w;
  std::vector<std::unique_ptr<TestCar>> cars;
  JSON_Manager* json = nullptr;
};

TEST_F(CustomisationFile, AFirstSetUpWritesTheCarsSharedFields) {
  cars[1]->spoilersData = {{0, true, 0}, {1, false, 250}};
  cars[1]->SpeedUpgrade = 2;
  json->SetUpJson(1);

  const DataToSave saved = onDisk(1);
  EXPECT_EQ(saved.PR_value, 10);
  ASSERT_EQ(saved.spoilersData.size(), 2u);
  EXPECT_EQ(saved.spoilersData[1].Price, 250);
  EXPECT_EQ(saved.SpeedUpgrade, 2);
  EXPECT_EQ(json->selectedCar, 1);
  EXPECT_EQ(json->path, (w.dataFolder() / "Cars1Data.json").string());
  // Searched in the raw text, because a loaded DataToSave shows only the fields it has itself.
  EXPECT_EQ(readPlain(w.dataFolder() / "Cars1Data.json").find("car_Name"), std::string::npos);
}

TEST_F(CustomisationFile, AnExistingFileIsCopiedIntoTheCarAndLeavesItsOtherFieldsAlone) {
  // The file has to exist before SetUpJson runs: with it there, the data flows from file to car,
  // and without it from car to file, as in the test above.
  writePlain(w.dataFolder() / "Cars0Data.json",
             R"({"PR_value": 7, "selectedSpoiler": 3, "selectedCarInterior": 2, "spoilersData": [{"spoilerIndex": 4}]})");
  json->SetUpJson(0);

  EXPECT_EQ(cars[0]->PR_value, 7);
  EXPECT_EQ(cars[0]->selectedSpoiler, 3);
  EXPECT_EQ(cars[0]->SpeedUpgrade, 0);  // missing from the file: 0
  ASSERT_EQ(cars[0]->spoilersData.size(), 1u);
  EXPECT_EQ(cars[0]->spoilersData[0].spoilerIndex, 4);
  EXPECT_EQ(cars[0]->car_Name, "car 0");
  EXPECT_EQ(cars[0]->yPos_Value, std::vector<float>{0.5f});
  EXPECT_EQ(json->_data.selectedCarInterior, 2);  // no car field of that name: kept as read
}

TEST_F(CustomisationFile, SavingAnotherCarGoesBackToTheSelectedCarsOwnFile) {
  json->SetUpJson(0);
  cars[2]->selectedSpoiler = 5;
  // Car 2's file is written while car 0 stays selected. If `path` were left on car 2, the next
  // PushDataToJson would put car 0's spoiler 1 over the 5 saved here.
  json->SaveCarData(2);
  EXPECT_EQ(onDisk(2).selectedSpoiler, 5);
  EXPECT_EQ(json->selectedCar, 0);
  EXPECT_EQ(json->path, (w.dataFolder() / "Cars0Data.json").string());

  cars[0]->selectedSpoiler = 1;
  ASSERT_TRUE(json->PushDataToJson());
  EXPECT_EQ(onDisk(0).selectedSpoiler, 1);
  EXPECT_EQ(onDisk(2).selectedSpoiler, 5);

  cars[1]->selectedSpoiler = 6;
  ASSERT_TRUE(json->PushDataToJsonCustom(1));
  EXPECT_EQ(onDisk(1).selectedSpoiler, 6);
  EXPECT_EQ(json->selectedCar, 0);
}

// The fixture has cars 0 to 2, so 3 is the first index past the end and -1 lies below the start.
TEST_F(CustomisationFile, ACarIndexWithoutAnAssetChangesNothing) {
  json->SetUpJson(0);
  json->SetUpJson(3);
  EXPECT_EQ(json->selectedCar, 0);
  EXPECT_FALSE(json->PushDataToJsonCustom(-1));
  EXPECT_FALSE(std::filesystem::exists(w.dataFolder() / "Cars3Data.json"));
}

}  // namespace
}  // namespace hs::test

// A level creates the car the garage has selected, with that car's own tuning, and the
// garage's content matches what it sells: each car's stat bars start at its real top speed
// and drive, and the free car's garage model is the body it drives with.

#include "engine/content/content_library.h"
#include "engine/storage/record_io.h"
#include "game/driving/CarController_ZR.h"
#include "game/driving/PlayerInput.h"
#include "game/garage/Car.h"
#include "game/garage/CarUpgrades.h"
#include "game/garage/Cars.h"
#include "game/garage/GarageSystem_SO.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelPlay.h"
#include "game/race/PositionManager.h"
#include "game/state/UserData.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace hs::test {
namespace {

using vantor::garage::Car;
using vantor::garage::GarageSystem_SO;

GarageSystem_SO& catalogue(TestWorld& w) {
  return w->system<ContentLibrary>().asset<GarageSystem_SO>(vantor::garage::kGarageAsset);
}

TEST(GarageLevel, TheSelectedCarIsTheOneTheLevelCreates) {
  std::vector<int> ids;
  {
    TestWorld w{HS_CONTENT_DIR};
    for (auto& car : catalogue(w).AllCars) ids.push_back(car->GetItemID());
  }
  for (int id : ids) {
    SCOPED_TRACE(id);
    TestWorld w{HS_CONTENT_DIR};
    storage::saveRecord(w.dataFolder() / "StuntUserData.json", vantor::currency::UserData{0, id},
                        storage::RecordLayout::Indented);
    loadLevel(w.world(), GameModeType::Stunt, 1);
    w.step();
    GameManager* gm = GameManager::Instance(w.world());
    ASSERT_TRUE(gm && gm->PlayerCar);
    const auto& car = dynamic_cast<const Car&>(*catalogue(w).GetItemByID(id));
    const auto& tuned = *car.PlayableCarPrefab->getComponent<CarController_ZR>();
    EXPECT_EQ(gm->PlayerCar->gameObject().name(), car.PlayableCarPrefab->name());
    EXPECT_FLOAT_EQ(gm->PlayerCar->MaximumSpeed, tuned.MaximumSpeed);
    EXPECT_EQ(gm->positionmanager->cars.size(), 1u);  // one car only, the selected one
  }
}

TEST(GarageContent, EachCarsStatBarsStartAtItsOwnTuning) {
  TestWorld w{HS_CONTENT_DIR};
  for (auto& item : catalogue(w).AllCars) {
    const auto& car = dynamic_cast<const Car&>(*item);
    SCOPED_TRACE(car.Name);
    const auto& stats = w->system<ContentLibrary>().asset<vantor::garage::Cars>(
        "garage/customisation/" + std::to_string(car.UniqueID) + ".json");
    const auto& tuned = *car.PlayableCarPrefab->getComponent<CarController_ZR>();
    EXPECT_EQ(stats.car_Name, car.Name);
    EXPECT_FLOAT_EQ(stats.start_Speed, tuned.MaximumSpeed);
    EXPECT_NEAR(stats.start_Acceleration, vantor::garage::accelerationTime(tuned.driveForce), 1e-3);
    EXPECT_FLOAT_EQ(stats.start_Handling, car.PlayableCarPrefab->getComponent<PlayerInput>()->TurnAngleMultiplier);
    EXPECT_EQ(stats.isUnlocked, car.IsOwned);
    EXPECT_GT(stats.start_Acceleration, stats.max_Acceleration);  // a time: upgrades shorten it
    for (auto [start, max] : {std::pair{stats.start_Speed, stats.max_Speed},
                              {stats.start_Handling, stats.max_Handling},
                              {stats.start_Braking, stats.max_Braking}})
      EXPECT_LT(start, max);
  }
}

// The free car keeps its body inline (tests load its template from outside the content
// folder, where nested templates cannot be found); its garage model must not drift from it.
TEST(GarageContent, TheFreeCarsGarageModelIsItsDrivenBody) {
  TestWorld w{HS_CONTENT_DIR};
  const Json driven = w->system<ContentLibrary>().readJson("templates/cars/hover-car.json");
  const Json shown = w->system<ContentLibrary>().readJson("templates/cars/hover-car-body.json");
  Json body;
  for (const Json& child : driven["objects"][0]["children"])
    if (child["name"] == "Body") body = child;
  // References are paths from the file's root, which the driven car's body sits one below.
  std::string inline_ = body.dump();
  for (std::size_t at; (at = inline_.find("\"HoverCar/Body")) != std::string::npos;) inline_.erase(at + 1, 9);
  EXPECT_EQ(shown["objects"][0], Json::parse(inline_));
}

}  // namespace
}  // namespace hs::test

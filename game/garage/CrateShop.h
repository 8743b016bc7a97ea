#pragma once
// The crate room's rules as content sets them: what each crate costs, how often it is free,
// whether a video buys it, what it may hold; which car each blueprint kind builds and how many
// blueprints make the car; the icon of every card; and the tasks with their coin rewards.

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "game/garage/Crate_Type.h"
#include "game/garage/RP_Rewards.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace vantor::currency { class UserDataJason_SO; }
namespace vantor::levelmanager { class LevelDataJason; }

namespace vantor::garage {

class GarageSystem_SO;
class Rewards_Data;

struct CrateOffer {
  Crate_Type type = Crate_Type::Silver;
  std::string name;          // as the crate's card shows it ("GOLD CRATE")
  int price = 0;             // coins
  int freeEvery = 0;         // seconds between free crates; 0: never free
  bool byVideo = false;      // a rewarded video buys one
  hs::Ref<Rewards_Data> contents;

  void reflect(hs::Reflector& r);
};

// The car a blueprint kind builds: enough of them and the car is the player's.
struct BlueprintCar {
  RP_RewardType reward = RP_RewardType::CarsBP_DB9;
  int carID = 0;
  int blueprintsToUnlock = 10;

  void reflect(hs::Reflector& r);
};

// What a task counts, read from the player's own progress.
enum class CrateTaskMeasure { LevelsFinished, CratesOpened, CarsOwned, CoinsHeld };
std::span<const std::string_view> enumNames(CrateTaskMeasure);

struct CrateTask {
  std::string description;
  CrateTaskMeasure measure = CrateTaskMeasure::LevelsFinished;
  int goal = 1;
  int coins = 0;  // paid once, when claimed after the goal is reached

  void reflect(hs::Reflector& r);
};

class CrateShop : public hs::DataAsset {
  HS_DATA_ASSET(CrateShop)
 public:
  std::vector<CrateOffer> crates;            // one per Crate_Type, in its order
  hs::Ref<RP_Rewards> rewardKinds;           // what the contents' reward ids pay
  std::vector<BlueprintCar> blueprintCars;   // one per blueprint kind the contents use
  std::vector<std::string> rewardIcons;      // a card's icon per RP_RewardType, in its order
  std::vector<CrateTask> tasks;
  std::vector<hs::Ref<levelmanager::LevelDataJason>> levelStores;  // every mode's levels, for the tasks
  hs::Ref<currency::UserDataJason_SO> coinStore;
  hs::Ref<GarageSystem_SO> garageSystem;
  int seed = 1;  // where the draws of a fresh install start

  void reflect(hs::Reflector& r) override;
  // Every crate type offered once, in order; a free timer only where the timer file has a
  // field for it; every reward id of the contents in the reward table; every blueprint kind
  // they use mapped to a car of the catalogue.
  void onLoaded() override;

  const CrateOffer& offer(Crate_Type type) const { return crates[int(type)]; }
  // None for a kind that is no blueprint or has no car.
  const BlueprintCar* blueprintCar(RP_RewardType kind) const;
  // What a card says it holds ("COINS", "DART BLUEPRINTS", "GOLD CRATE") and how much ("250",
  // "x3").
  std::string rewardName(const Reward& reward) const;
  std::string rewardAmount(const Reward& reward) const;
  std::string rewardIcon(RP_RewardType kind) const;
};

}  // namespace vantor::garage

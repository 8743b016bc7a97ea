/*
 * Loads the crate room's rules from content, refuses inconsistent ones, and words the cards. The
 * reflect methods bind fields and limit the numbers; onLoaded then checks how the parts refer to
 * each other and throws a ContentError at the first fault. The lookups rely on those checks:
 * offers and icons are indexed straight by enum value, with no bounds test of their own, so
 * onLoaded must have passed before they are used.
 */
#include "game/garage/CrateShop.h"

#include "engine/content/reflect.h"
#include "engine/core/content_error.h"
#include "game/garage/GarageSystem_SO.h"
#include "game/garage/ItemBase.h"
#include "game/garage/Rewards_Data.h"
#include "game/state/LevelDataJason.h"
#include "game/state/UserDataJason_SO.h"

#include <algorithm>
#include <cctype>

namespace vantor::garage {

HS_REGISTER_ASSET(CrateShop);

namespace {
// In the order of CrateTaskMeasure's enumerators, so that a measure's number is the index of its
// name.
constexpr std::array<std::string_view, 4> kMeasureNames{"LevelsFinished", "CratesOpened", "CarsOwned", "CoinsHeld"};

std::string upper(std::string s) {
  // The unsigned char matters: toupper is undefined for negative values, which plain char can hold
  // for bytes above 127.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return s;
}
}  // namespace

std::span<const std::string_view> enumNames(CrateTaskMeasure) { return kMeasureNames; }

void CrateOffer::reflect(hs::Reflector& r) {
  r.field("type", type);
  r.field("name", name);
  r.field("price", price, hs::Range::nonNegative(1'000'000));
  // At most thirty days: 30 * 24 * 3600 = 2,592,000 seconds.
  r.field("freeEvery", freeEvery, hs::Range::nonNegative(30 * 24 * 3600));
  r.field("byVideo", byVideo);
  r.field("contents", contents);
}

void BlueprintCar::reflect(hs::Reflector& r) {
  r.field("reward", reward);
  r.field("carID", carID);
  r.field("blueprintsToUnlock", blueprintsToUnlock, hs::Range{1, 10'000});
}

void CrateTask::reflect(hs::Reflector& r) {
  r.field("description", description);
  r.field("measure", measure);
  r.field("goal", goal, hs::Range{1, 1'000'000'000});
  r.field("coins", coins, hs::Range::nonNegative(1'000'000));
}

void CrateShop::reflect(hs::Reflector& r) {
  r.field("crates", crates);
  r.field("rewardKinds", rewardKinds);
  r.field("blueprintCars", blueprintCars);
  r.field("rewardIcons", rewardIcons);
  r.field("tasks", tasks);
  r.field("levelStores", levelStores);
  r.field("coinStore", coinStore);
  r.field("garageSystem", garageSystem);
  r.field("seed", seed);
}

void CrateShop::onLoaded() {
  auto fault = [&](const std::string& what) { throw hs::ContentError(contentPath() + ": " + what); };
  // The references are tested first because the loops below follow rewardKinds and garageSystem
  // without asking again.
  if (!rewardKinds) fault("rewardKinds: the crates need the reward table");
  if (!coinStore) fault("coinStore: the crates need the coin store");
  if (!garageSystem) fault("garageSystem: blueprints need the car catalogue");
  if (crates.size() != std::size_t(kCrateTypeCount)) fault("crates: one offer per crate type, Silver, Gold, Legendry");
  if (rewardIcons.size() != detail::kRewardTypeNames.size()) fault("rewardIcons: one icon per reward kind");
  for (int t = 0; t < kCrateTypeCount; ++t) {
    const CrateOffer& o = crates[t];
    const std::string where = "crates[" + std::to_string(t) + "]: ";
    // offer() takes crates[int(type)], so an offer out of place would give one crate another's
    // price and contents.
    if (int(o.type) != t) fault(where + "offers must follow the order of the crate types");
    // The timer file keeps a free time for the two smaller crates only.
    if (o.type == Crate_Type::Legendry && o.freeEvery > 0) fault(where + "the legendary crate has no free timer");
    if (!o.contents || o.contents->reward_List.empty()) fault(where + "contents: a crate needs at least one entry");
    for (const RewardsDataItems& item : o.contents->reward_List)
      for (int id : item.ids()) {
        std::optional<Reward> reward = rewardKinds->reward(id);
        if (!reward) fault(where + "contents: reward id " + std::to_string(id) + " is not in the reward table");
        if (isBlueprint(reward->kind) && !blueprintCar(reward->kind))
          fault(where + "contents: " + std::string(enumNames(reward->kind)[int(reward->kind)]) +
                " builds no car (blueprintCars)");
      }
  }
  for (const BlueprintCar& b : blueprintCars) {
    if (!isBlueprint(b.reward)) fault("blueprintCars: only blueprint kinds build cars");
    if (!garageSystem->GetItemByID(b.carID)) fault("blueprintCars: no car " + std::to_string(b.carID) + " in the catalogue");
  }
}

// The first entry for a kind wins; a second one for the same kind would never be reached.
const BlueprintCar* CrateShop::blueprintCar(RP_RewardType kind) const {
  for (const BlueprintCar& b : blueprintCars)
    if (b.reward == kind) return &b;
  return nullptr;
}

std::string CrateShop::rewardName(const Reward& reward) const {
  const bool many = reward.amount > 1;
  if (reward.kind == RP_RewardType::None) return "COINS";
  // Crate kinds turn into a Crate_Type by their distance from SilverCrate, so both enums must keep
  // the same order: a distance of 1 is Gold, and three of them read as the offer's name plus "S",
  // as in "GOLD CRATES".
  if (isCrate(reward.kind))
    return offer(Crate_Type(int(reward.kind) - int(RP_RewardType::SilverCrate))).name + (many ? "S" : "");
  const BlueprintCar* car = blueprintCar(reward.kind);
  const ItemBase* item = car ? garageSystem->GetItemByID(car->carID) : nullptr;
  // With no car found, the text is the bare word, as in "BLUEPRINT".
  return (item ? upper(item->GetItemName()) + " " : "") + (many ? "BLUEPRINTS" : "BLUEPRINT");
}

std::string CrateShop::rewardAmount(const Reward& reward) const {
  return reward.kind == RP_RewardType::None ? std::to_string(reward.amount) : "x" + std::to_string(reward.amount);
}

std::string CrateShop::rewardIcon(RP_RewardType kind) const { return rewardIcons[int(kind)]; }

}  // namespace vantor::garage

#pragma once
// What a reward card can hold, and the table that gives every reward id its kind and amount.
// A crate's contents name rewards by id (Rewards_Data), so the table is the one place where
// "reward 4" becomes "3 blueprints of the Dodge".

#include "engine/core/data_asset.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vantor::garage {

enum class RP_RewardType {
  CarsBP_DB9 = 0,
  CarsBP_Dodge = 1,
  CarsBP_Crest = 2,
  CarsBP_Catyyn = 3,
  SilverCrate = 4,
  GoldCrate = 5,
  LegendaryCrate = 6,
  None = 7,  // no item: the card pays coins
};

namespace detail {
inline constexpr std::array<std::string_view, 8> kRewardTypeNames{
    "CarsBP_DB9", "CarsBP_Dodge", "CarsBP_Crest", "CarsBP_Catyyn",
    "SilverCrate", "GoldCrate", "LegendaryCrate", "None"};
}
inline std::span<const std::string_view> enumNames(RP_RewardType) { return detail::kRewardTypeNames; }

inline bool isBlueprint(RP_RewardType t) { return int(t) <= int(RP_RewardType::CarsBP_Catyyn); }
inline bool isCrate(RP_RewardType t) { return t >= RP_RewardType::SilverCrate && t <= RP_RewardType::LegendaryCrate; }

// One reward as a card shows and pays it.
struct Reward {
  RP_RewardType kind = RP_RewardType::None;
  int amount = 0;  // coins, blueprints or crates
};

class RP_Rewards : public hs::DataAsset {
  HS_DATA_ASSET(RP_Rewards)
 public:
  std::vector<RP_RewardType> rpRewards;  // the kind of reward id i
  std::vector<int> rewardAmounts;        // how much of it reward id i pays (at least 1)

  void reflect(hs::Reflector& r) override;
  // Both lists must be as long as each other: an id with a kind and no amount is a content fault.
  void onLoaded() override;

  // None for an id outside the table.
  std::optional<Reward> reward(int id) const;
};

}  // namespace vantor::garage

#pragma once
// The contents a crate can hold: each entry is one crate's three cards, as reward ids of the
// reward table (RP_Rewards). Opening a crate draws one entry.

#include "engine/content/reflect.h"
#include "engine/core/data_asset.h"

#include <array>
#include <vector>

namespace vantor::garage {

struct RewardsDataItems {
  int rewardid1 = 0;
  int rewardid2 = 0;
  int rewardid3 = 0;

  std::array<int, 3> ids() const { return {rewardid1, rewardid2, rewardid3}; }
  void reflect(hs::Reflector& r) {
    r.field("rewardid1", rewardid1, hs::Range::nonNegative());
    r.field("rewardid2", rewardid2, hs::Range::nonNegative());
    r.field("rewardid3", rewardid3, hs::Range::nonNegative());
  }
};

class Rewards_Data : public hs::DataAsset {
  HS_DATA_ASSET(Rewards_Data)
 public:
  std::vector<RewardsDataItems> reward_List;

  void reflect(hs::Reflector& r) override { r.field("reward_List", reward_List); }
};

}  // namespace vantor::garage

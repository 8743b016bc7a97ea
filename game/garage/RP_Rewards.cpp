/*
 * Loads the reward table as two parallel lists and turns a reward id into a kind and an amount.
 * Loading fails with a content error when the lists differ in length.
 */
#include "game/garage/RP_Rewards.h"

#include "engine/content/reflect.h"
#include "engine/core/content_error.h"

#include <string>

namespace vantor::garage {

HS_REGISTER_ASSET(RP_Rewards);

void RP_Rewards::reflect(hs::Reflector& r) {
  r.field("rpRewards", rpRewards);
  r.field("rewardAmounts", rewardAmounts, hs::Range{1, 1'000'000});
}

void RP_Rewards::onLoaded() {
  if (rpRewards.size() != rewardAmounts.size())
    throw hs::ContentError(contentPath() + ": rpRewards has " + std::to_string(rpRewards.size()) +
                           " rewards and rewardAmounts " + std::to_string(rewardAmounts.size()));
}

std::optional<Reward> RP_Rewards::reward(int id) const {
  // Both lengths are checked because the lists are public and may change after loading.
  if (id < 0 || id >= int(rpRewards.size()) || id >= int(rewardAmounts.size())) return std::nullopt;
  return Reward{rpRewards[id], rewardAmounts[id]};
}

}  // namespace vantor::garage

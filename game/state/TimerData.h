#pragma once
// The timer file. The strings hold date-time texts; nothing in the game sets them yet.

#include "engine/content/reflect.h"

#include <string>

namespace hs {

struct TimerData {
  std::string fuelTimer;
  std::string freeRewardTimer_Part;
  std::string freeRewardTimer_Gold;
  int crateRoomrewardsCollected = 0;

  void reflect(Reflector& r) {
    r.field("fuelTimer", fuelTimer);
    r.field("freeRewardTimer_Part", freeRewardTimer_Part);
    r.field("freeRewardTimer_Gold", freeRewardTimer_Gold);
    r.field("crateRoomrewardsCollected", crateRoomrewardsCollected);
  }
};

}  // namespace hs

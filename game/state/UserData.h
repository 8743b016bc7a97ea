#pragma once
// The coin file's record: the balance and the car the player drives.

#include "engine/content/reflect.h"

#include <string>

namespace vantor::currency {

struct UserData {
  // Far beyond what play can earn; a balance stops here rather than reach the end of int.
  static constexpr int kMaxCoins = 1'000'000'000;
  // The car of a fresh install; the garage's catalogue always holds it.
  static constexpr int kDefaultCarID = 1001;

  int currency = 0;            // coin balance, 0..kMaxCoins (spending more than it is refused)
  int SelectedCarID = kDefaultCarID;  // the car the player drives

  void reflect(hs::Reflector& r) {
    r.field("currency", currency);
    r.field("SelectedCarID", SelectedCarID);
  }

  // A coin file outside these bounds was not written by the game.
  std::string outOfBounds() const {
    if (currency < 0 || currency > kMaxCoins)
      return "currency " + std::to_string(currency) + " is outside 0.." + std::to_string(kMaxCoins);
    return "";
  }
};

}  // namespace vantor::currency

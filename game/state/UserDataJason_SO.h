#pragma once
// The coin store: the coin balance and the selected car in "StuntUserData.json", read fresh
// and written whole by every operation, plus the coin events of the free-coins flow.
//
// Operations that read fail (nullopt / false) when the file is damaged, and leave it as it is.
// The balance stays within 0..UserData::kMaxCoins: an addition stops at the cap, and taking more
// than the balance holds is refused (false, nothing written).

#include "engine/core/data_asset.h"
#include "engine/events/event.h"
#include "game/state/UserData.h"

#include <optional>
#include <string>

namespace hs { class World; }

namespace vantor::currency {

class UserDataJason_SO : public hs::DataAsset {
  HS_DATA_ASSET(UserDataJason_SO)
 public:
  static constexpr std::string_view kFileName = "StuntUserData.json";

  std::string FilePath;  // the path built last, for display and tools

  hs::Event<> UpdateUserCurrencyEvent;
  hs::Event<int> AddCoinsCallBackMethod;
  hs::Event<int> AddAnimCoinCallBackMethod;

  bool CheckIfFileExist(hs::World& world);
  // The record on disk; a missing file is created with the fresh record (0 coins, car 1001).
  std::optional<UserData> GetUserData(hs::World& world);
  bool PushDataToJson(hs::World& world, const UserData& userData);
  bool AddAmount(hs::World& world, int amount);
  bool SubstractAmount(hs::World& world, int amount);
  bool SetSelectedCar(hs::World& world, int carID);

  void CallBackUserUpdateEvent() { UpdateUserCurrencyEvent.raise(); }
  void CallBackAddCoinEvent(int amount) { AddCoinsCallBackMethod.raise(amount); }
  void CallBackAnimAddCoinEvent(int amount) { AddAnimCoinCallBackMethod.raise(amount); }

 private:
  const std::string& buildPath(hs::World& world);
  template <class Change> bool update(hs::World& world, Change change);
  bool changeBalance(hs::World& world, long long amount);
};

}  // namespace vantor::currency

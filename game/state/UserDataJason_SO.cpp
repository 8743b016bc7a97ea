/*
 * Reads and changes the coin record on disk, keeping no copy of it in memory. Coin changes and car
 * selection both go through update, which hands the record to a small function that edits it and
 * returns whether to go on. Adding and taking coins share changeBalance, with taking passed as a
 * negative amount. PushDataToJson skips that path and the balance checks.
 */
#include "game/state/UserDataJason_SO.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/storage/record_io.h"
#include "game/state/SaturatingAdd.h"

#include <algorithm>
#include <filesystem>

namespace vantor::currency {

HS_REGISTER_ASSET(UserDataJason_SO);

using hs::storage::RecordLayout;

const std::string& UserDataJason_SO::buildPath(hs::World& world) {
  FilePath = (world.dataFolder() / kFileName).string();
  return FilePath;
}

bool UserDataJason_SO::CheckIfFileExist(hs::World& world) {
  std::error_code ec;
  return std::filesystem::exists(buildPath(world), ec);
}

std::optional<UserData> UserDataJason_SO::GetUserData(hs::World& world) {
  return hs::storage::loadOrCreateRecord(buildPath(world), UserData{}, RecordLayout::Indented);
}

bool UserDataJason_SO::PushDataToJson(hs::World& world, const UserData& userData) {
  return hs::storage::saveRecord(buildPath(world), userData, RecordLayout::Indented);
}

template <class Change> bool UserDataJason_SO::update(hs::World& world, Change change) {
  return hs::storage::updateRecord(buildPath(world), UserData{}, RecordLayout::Indented, change);
}

bool UserDataJason_SO::changeBalance(hs::World& world, long long amount) {
  return update(world, [&](UserData& d) {
    // The sum is held within int first, then capped: 999,999,990 plus 50 gives 1,000,000,000, and
    // 20 minus 50 gives -30, refused below.
    const int balance = std::min(hs::saturatingAdd(d.currency, amount), UserData::kMaxCoins);
    if (balance < 0) {
      hs::log::warn("coins: {} cannot be taken from a balance of {}", -amount, d.currency);
      return false;
    }
    d.currency = balance;
    return true;
  });
}

bool UserDataJason_SO::AddAmount(hs::World& world, int amount) { return changeBalance(world, amount); }

bool UserDataJason_SO::SubstractAmount(hs::World& world, int amount) {
  // Widened before negating, since -INT_MIN does not fit in an int.
  return changeBalance(world, -static_cast<long long>(amount));
}

bool UserDataJason_SO::SetSelectedCar(hs::World& world, int carID) {
  return update(world, [&](UserData& d) {
    d.SelectedCarID = carID;
    return true;
  });
}

}  // namespace vantor::currency

/*
 * Keeps the player's crates, blueprints and claimed tasks in one record file and pays rewards out
 * of it. Methods that change something read the record, alter the copy and save it. Coins live in
 * another store, so their changes go through commitWithCoins, which leaves a note that recover can
 * finish after an interruption. recover has to run before further coin changes, which would
 * overwrite that note. open draws and stores the cards, claimCard pays one and claimAll the rest.
 */
#include "game/garage/CrateRoom.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/storage/record_io.h"
#include "game/garage/GarageSystem_SO.h"
#include "game/garage/ItemBase.h"
#include "game/garage/Rewards_Data.h"
#include "game/state/LevelDataJason.h"
#include "game/state/Timer_SaveSystem.h"
#include "game/state/UserDataJason_SO.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace vantor::garage {

using hs::storage::RecordLayout;

namespace {

// A template so that const timers give a const pointer and writable ones a writable pointer. Null
// means the kind has no free timer; Field gives that return the type of the others.
template <class Timers> auto* freeTimeField(Timers& timers, Crate_Type type) {
  using Field = decltype(&timers.freeRewardTimer_Part);
  switch (type) {
    case Crate_Type::Silver: return &timers.freeRewardTimer_Part;
    case Crate_Type::Gold: return &timers.freeRewardTimer_Gold;
    case Crate_Type::Legendry: break;
  }
  return Field{nullptr};
}

// Date-times as the timer file keeps them: "2026-12-25T06:40:00Z".
std::string utcText(std::int64_t seconds) {
  const std::time_t t = std::time_t(seconds);
  std::tm utc{};
  ::gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::optional<std::int64_t> parseUtc(const std::string& text) {
  std::tm utc{};
  char zone = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                  &utc.tm_min, &utc.tm_sec, &zone) != 7 || zone != 'Z')
    return std::nullopt;
  // tm counts years from 1900 and months from 0: 2026-12 becomes 126 and 11. timegm reads the
  // fields as UTC, where mktime would apply the local zone.
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  return std::int64_t(::timegm(&utc));
}

// Each crate has its own place in one seeded stream, so a draw cannot be redone by leaving
// the panel, and the same seed replays the same crates.
hs::Random drawFor(int seed, int crateNumber) {
  // The seed fills the upper half and the crate number the lower, so seed 1 and crate 3 give
  // 4294967299. Going through uint32 keeps a negative number's sign bits out of the seed's half.
  return hs::Random((std::uint64_t(std::uint32_t(seed)) << 32) | std::uint32_t(crateNumber));
}

}  // namespace

std::optional<CrateRoomData> CrateRoom::read() {
  return hs::storage::loadOrCreateRecord(world_.dataFolder() / kFileName, CrateRoomData{}, RecordLayout::Indented);
}

bool CrateRoom::save(const CrateRoomData& data) {
  return hs::storage::saveRecord(world_.dataFolder() / kFileName, data, RecordLayout::Indented);
}

bool CrateRoom::moveCoins(int coins) {
  currency::UserDataJason_SO& store = *shop_.coinStore;
  // A negative amount is a payment: -300 subtracts 300. The update event follows only a change
  // that succeeded.
  const bool moved = coins >= 0 ? store.AddAmount(world_, coins) : store.SubstractAmount(world_, -coins);
  if (moved) store.CallBackUserUpdateEvent();
  return moved;
}

bool CrateRoom::commitWithCoins(CrateRoomData after, const CrateRoomData& before, int coins) {
  // Zero coins need no note, and recover reads a stored 0 as no transfer pending.
  if (coins == 0) return save(after);
  const std::optional<currency::UserData> balance = shop_.coinStore->GetUserData(world_);
  if (!balance) return false;
  // With a balance of 1000 and a price of 300, the note is -300 from 1000. If the run stops before
  // the coins move, recover finds 1000 and pays; if after, it finds 700 and only clears the note.
  after.coinTransfer = coins;
  after.coinTransferFrom = balance->currency;
  if (!save(after)) return false;
  if (!moveCoins(coins)) {
    // Undoes the saved change, since the coins did not move.
    save(before);
    return false;
  }
  after.coinTransfer = 0;
  after.coinTransferFrom = 0;
  save(after);  // should this fail, the next recover sees the balance moved and only clears the note
  return true;
}

void CrateRoom::recover() {
  std::optional<CrateRoomData> data = read();
  if (!data) return;
  // Settled before claimAll, because a coin card claimed there would overwrite the note. On
  // failure the note stays for the next try.
  if (data->coinTransfer != 0) {
    const std::optional<currency::UserData> balance = shop_.coinStore->GetUserData(world_);
    if (!balance) return;
    // Nothing else changes coins between the two writes, so an untouched balance means the
    // coins never moved.
    if (balance->currency == data->coinTransferFrom && !moveCoins(data->coinTransfer)) return;
    data->coinTransfer = 0;
    data->coinTransferFrom = 0;
    if (!save(*data)) return;
  }
  if (data->opening()) claimAll();
  // Read again, since claimAll saved its own copy. This also gives a car whose last blueprints
  // were stored just before a run ended.
  if (std::optional<CrateRoomData> now = read()) giveCompletedCars(*now);
}

std::string CrateRoom::open(Crate_Type type, CratePayment payment, hs::Timer_SaveSystem* timers, std::int64_t now) {
  if (!isCrateType(int(type))) return "NO SUCH CRATE";
  std::optional<CrateRoomData> data = read();
  // The new draw replaces openingCards, so cards left from the last crate are paid first, and the
  // record is read again to include that.
  if (data && data->opening()) {
    claimAll();
    data = read();
  }
  if (!data || data->opening()) return "THE CRATE ROOM COULD NOT BE SAVED";
  const CrateOffer& offer = shop_.offer(type);
  const CrateRoomData before = *data;
  switch (payment) {
    case CratePayment::Held:
      if (data->held(type) == 0) return "NO " + offer.name + " TO OPEN";
      --data->held(type);
      break;
    case CratePayment::Free: {
      std::string* field = timers ? freeTimeField(timers->_data, type) : nullptr;
      if (!field || offer.freeEvery == 0) return offer.name + " IS NEVER FREE";
      if (now < freeAt(timers->_data, type)) return "NOT FREE YET";
      break;
    }
    case CratePayment::Coins: {
      const std::optional<currency::UserData> balance = shop_.coinStore->GetUserData(world_);
      if (!balance) return "THE COINS COULD NOT BE READ";
      if (balance->currency < offer.price)
        return "NOT ENOUGH COINS: " + std::to_string(offer.price - balance->currency) + " MORE NEEDED";
      break;
    }
  }
  const std::vector<RewardsDataItems>& entries = offer.contents->reward_List;
  // cratesOpened is the crate's number in the stream and goes up only in the copy to be saved, so
  // an attempt that was not stored draws the same cards next time.
  hs::Random draw = drawFor(shop_.seed, data->cratesOpened);
  const RewardsDataItems& drawn = entries[draw.range(0, int(entries.size()))];
  data->openingCrate = int(type);
  data->openingCards.clear();
  for (int id : drawn.ids()) data->openingCards.push_back({id, false});
  ++data->cratesOpened;

  if (payment == CratePayment::Coins) {
    if (!commitWithCoins(*data, before, -offer.price)) return "THE PURCHASE COULD NOT BE SAVED";
    return {};
  }
  if (!save(*data)) return "THE CRATE ROOM COULD NOT BE SAVED";
  // The next free time counts from this opening, not from when the last wait ended: with freeEvery
  // 14400, opening at 06:00 gives 10:00.
  if (payment == CratePayment::Free) {
    // Stamped after the cards are stored: a run stopped in between has lost nothing.
    *freeTimeField(timers->_data, type) = utcText(now + offer.freeEvery);
    timers->PushDataToJson();
  }
  return {};
}

bool CrateRoom::claimCard(int slot) {
  std::optional<CrateRoomData> data = read();
  if (!data || !data->opening() || slot < 0 || slot >= int(data->openingCards.size())) return false;
  if (data->openingCards[slot].claimed) return false;
  const CrateRoomData before = *data;
  // Looked up now because the last claim clears the list below.
  const std::optional<Reward> reward = shop_.rewardKinds->reward(data->openingCards[slot].reward);
  data->openingCards[slot].claimed = true;
  if (std::all_of(data->openingCards.begin(), data->openingCards.end(), [](const CrateCard& c) { return c.claimed; })) {
    data->openingCrate = -1;
    data->openingCards.clear();
  }
  if (!reward) {
    // A card of an older reward table: it pays nothing, but must not block the crate.
    hs::log::warn("crates: reward id {} is not in the reward table", before.openingCards[slot].reward);
    return save(*data);
  }
  // None is the kind that pays coins.
  if (reward->kind == RP_RewardType::None) return commitWithCoins(*data, before, reward->amount);
  if (isCrate(reward->kind)) {
    // Crate rewards map to Crate_Type by their distance from SilverCrate, so both enums must list
    // the crates in the same order. The claim and the new crate share one save.
    data->held(Crate_Type(int(reward->kind) - int(RP_RewardType::SilverCrate))) += reward->amount;
    return save(*data);
  }
  const BlueprintCar* car = shop_.blueprintCar(reward->kind);
  if (!car) return save(*data);
  auto it = std::find_if(data->blueprints.begin(), data->blueprints.end(),
                         [&](const CarBlueprints& b) { return b.carID == car->carID; });
  if (it == data->blueprints.end()) it = data->blueprints.insert(data->blueprints.end(), {car->carID, 0});
  it->collected += reward->amount;
  // Blueprints are stored before the car is given; if the run ends between the two, recover gives
  // it.
  if (!save(*data)) return false;
  giveCompletedCars(*data);
  return true;
}

void CrateRoom::claimAll() {
  std::optional<CrateRoomData> data = read();
  if (!data || !data->opening()) return;
  // Slot numbers stay valid through the loop: claimCard empties the stored list only with the last
  // claim, and this copy is left as read.
  const int cards = int(data->openingCards.size());
  for (int slot = 0; slot < cards; ++slot)
    if (!data->openingCards[slot].claimed && !claimCard(slot)) return;  // the rest wait for the next recover
}

bool CrateRoom::addHeld(Crate_Type type) {
  std::optional<CrateRoomData> data = read();
  if (!data || !isCrateType(int(type))) return false;
  ++data->held(type);
  return save(*data);
}

void CrateRoom::giveCompletedCars(const CrateRoomData& data) {
  for (const BlueprintCar& b : shop_.blueprintCars) {
    // Blueprints are counted, not spent, so the ownership test below is what stops a car from
    // being given twice.
    if (data.blueprintsOf(b.carID) < b.blueprintsToUnlock) continue;
    ItemBase* car = shop_.garageSystem->GetItemByID(b.carID);
    if (car && !car->IsItemOwned(world_)) car->PurchaseItem(world_);
  }
}

int CrateRoom::levelsFinished() {
  int finished = 0;
  for (const auto& store : shop_.levelStores) {
    const std::optional<levelmanager::LevelManagerData> levels = store ? store->GetLevelsData(world_) : std::nullopt;
    if (!levels) continue;
    // With 3 marks and a LastCompletedLevel of 6, the store counts 5, the larger of 3 and 5; with
    // no marks and a 0 it counts 0.
    const int marked = int(std::count_if(levels->levels.begin(), levels->levels.end(),
                                         [](const auto& l) { return l.levelCompleted; }));
    // The frontier counts levels finished before the marks were written.
    finished += std::max(marked, levels->LastCompletedLevel - 1);
  }
  return finished;
}

// An unreadable record or balance counts as 0. CoinsHeld is the present balance, so spending
// lowers the progress of its tasks.
int CrateRoom::progress(CrateTaskMeasure measure) {
  switch (measure) {
    case CrateTaskMeasure::LevelsFinished: return levelsFinished();
    case CrateTaskMeasure::CratesOpened: {
      const std::optional<CrateRoomData> data = read();
      return data ? data->cratesOpened : 0;
    }
    case CrateTaskMeasure::CarsOwned: {
      int owned = 0;
      for (const auto& car : shop_.garageSystem->AllCars)
        if (car && car->IsItemOwned(world_)) ++owned;
      return owned;
    }
    case CrateTaskMeasure::CoinsHeld: {
      const std::optional<currency::UserData> balance = shop_.coinStore->GetUserData(world_);
      return balance ? balance->currency : 0;
    }
  }
  return 0;
}

bool CrateRoom::claimTask(int task) {
  if (task < 0 || task >= int(shop_.tasks.size())) return false;
  std::optional<CrateRoomData> data = read();
  if (!data || data->taskClaimed(task)) return false;
  const CrateTask& t = shop_.tasks[task];
  if (progress(t.measure) < t.goal) return false;
  const CrateRoomData before = *data;
  // Tasks are remembered by position, so reordering the shop's list would move old claims to other
  // tasks.
  data->tasksClaimed.push_back(task);
  return commitWithCoins(*data, before, t.coins);
}

std::int64_t CrateRoom::freeAt(const hs::TimerData& timers, Crate_Type type) {
  const std::string* field = freeTimeField(timers, type);
  // 0 lies in the past, so a timer never stamped is free at once; for a kind without a timer, open
  // refuses before asking.
  if (!field || field->empty()) return 0;
  // A time that cannot be read (a damaged or hand-edited file) frees the crate rather than
  // locking it for ever.
  return parseUtc(*field).value_or(0);
}

}  // namespace vantor::garage

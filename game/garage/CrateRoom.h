#pragma once
// Opening crates and paying their cards and the tasks, against the crate room file, the coin
// file, the timer file's free-crate times and the cars' ownership files.
//
// A crate is paid for and drawn in one step: its cards are in the crate room file before the
// price leaves the coin file, so a player who paid always has the crate. Each card then pays
// exactly once: its payment and its "claimed" mark are written together (coins through the
// transfer noted in the crate room file). Cards still out when the player leaves, or when a
// run stopped, are all paid at once: a crate is never left half paid.

#include "game/garage/CrateRoomData.h"
#include "game/garage/CrateShop.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {
class World;
class Timer_SaveSystem;
struct TimerData;
}  // namespace hs

namespace vantor::garage {

enum class CratePayment {
  Coins,  // the offer's price
  Free,   // the free crate, when its timer has run out
  Held,   // one of the crates the player holds (won in a crate or bought by a video)
};

class CrateRoom {
 public:
  static constexpr std::string_view kFileName = "CrateRoom.json";

  CrateRoom(hs::World& world, const CrateShop& shop) : world_(world), shop_(shop) {}

  // The record on disk; a missing file is created empty. Nullopt when it is damaged.
  std::optional<CrateRoomData> read();
  // Finishes what a stopped run left: the coin transfer under way, the cards still out, and
  // any car whose blueprints are complete but which is not yet the player's.
  void recover();

  // Opens a crate of `type`: the cards of a crate still out are paid first, then one entry of
  // the crate's contents is drawn and the crate paid for. Empty on success; otherwise why not,
  // and nothing has changed. `now`: seconds since 1970 (UTC), for the free crate.
  std::string open(Crate_Type type, CratePayment payment, hs::Timer_SaveSystem* timers, std::int64_t now);
  // Pays card `slot` of the crate being opened; false when it has been paid already (or there
  // is no such card) or its payment cannot be stored.
  bool claimCard(int slot);
  // Pays every card still out.
  void claimAll();
  // One crate more to hold (a video bought it).
  bool addHeld(Crate_Type type);

  // What a task measures, as the player stands now.
  int progress(CrateTaskMeasure measure);
  // Pays task `task` once its goal is reached; false when it is not, or it was paid before.
  bool claimTask(int task);

  // When the free crate of `type` can next be opened (seconds since 1970); 0 when it can now.
  static std::int64_t freeAt(const hs::TimerData& timers, Crate_Type type);

 private:
  bool save(const CrateRoomData& data);
  // Writes `after` with `coins` noted as under way, moves them, and clears the note. When the
  // coins cannot move, `before` is written back and the answer is false.
  bool commitWithCoins(CrateRoomData after, const CrateRoomData& before, int coins);
  bool moveCoins(int coins);
  void giveCompletedCars(const CrateRoomData& data);
  int levelsFinished();

  hs::World& world_;
  const CrateShop& shop_;
};

}  // namespace vantor::garage

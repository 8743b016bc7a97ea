#pragma once
// The player's crate room on disk, "CrateRoom.json": crates held unopened, the cards of the
// crate being opened, blueprints collected per car, tasks already paid, and the one coin
// change under way. Everything a crate pays except coins lives here, so a card's payment and
// its "claimed" mark are one write; coins go to the coin file, and the transfer noted here
// lets a run that stopped between the two writes finish it exactly once.

#include "engine/content/reflect.h"
#include "game/garage/Crate_Type.h"

#include <string>
#include <vector>

namespace vantor::garage {

struct CrateCard {
  int reward = 0;  // reward id of the reward table
  bool claimed = false;
  void reflect(hs::Reflector& r) {
    r.field("reward", reward);
    r.field("claimed", claimed);
  }
};

struct CarBlueprints {
  int carID = 0;
  int collected = 0;
  void reflect(hs::Reflector& r) {
    r.field("carID", carID);
    r.field("collected", collected);
  }
};

struct CrateRoomData {
  std::vector<int> unopened;             // crates held, per Crate_Type
  int cratesOpened = 0;                  // also where the next draw stands in the seeded stream
  int openingCrate = -1;                 // the Crate_Type whose cards are out; -1 for none
  std::vector<CrateCard> openingCards;
  std::vector<CarBlueprints> blueprints;
  std::vector<int> tasksClaimed;         // indices of the tasks paid
  int coinTransfer = 0;                  // coins being added (or taken, negative); 0 for none
  int coinTransferFrom = 0;              // the balance before it

  void reflect(hs::Reflector& r) {
    r.field("unopened", unopened);
    r.field("cratesOpened", cratesOpened);
    r.field("openingCrate", openingCrate);
    r.field("openingCards", openingCards);
    r.field("blueprints", blueprints);
    r.field("tasksClaimed", tasksClaimed);
    r.field("coinTransfer", coinTransfer);
    r.field("coinTransferFrom", coinTransferFrom);
  }
  std::string outOfBounds() const;

  int& held(Crate_Type type);
  int heldOf(Crate_Type type) const { return int(type) < int(unopened.size()) ? unopened[int(type)] : 0; }
  int blueprintsOf(int carID) const;
  bool taskClaimed(int task) const;
  bool opening() const { return openingCrate >= 0; }
};

}  // namespace vantor::garage

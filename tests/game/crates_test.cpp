// The crate room as the game ships it: the opening's timeline, cards and tasks paid exactly
// once, the free crate's timer, a purchase the coins do not cover, and an opening cut short,
// whether by leaving the panel or by a run that stopped between two writes.

#include "engine/content/content_library.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/storage/record_io.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/garage/CratePanel.h"
#include "game/garage/CrateCardBurst.h"
#include "game/garage/CrateOpening_Manager.h"
#include "game/garage/CrateRoom.h"
#include "game/garage/CrateShop.h"
#include "game/garage/Rp_Card.h"
#include "game/garage/Task_reward_card.h"
#include "game/state/CarData.h"
#include "game/state/TimerData.h"
#include "game/state/Timer_SaveSystem.h"
#include "game/state/UserData.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace hs::test {
namespace {

using namespace vantor::garage;
using vantor::currency::UserData;

constexpr std::int64_t kNoon = 1'798'200'000;  // a fixed wall-clock time for the free crates

std::string fileText(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Crates : public ::testing::Test {
 protected:
  Crates() {
    root_ = w.load(R"({"objects": [{"template": "templates/menu/crates-panel.json"}]})").roots().front();
    panel().clock = [this] { return now; };
  }
  GameObject& panelObject() { return *root_; }
  // The panel starts hidden, so its objects are looked up below it rather than in the world.
  GameObject& at(std::string_view path) {
    GameObject* o = root_->find(path);
    if (!o) throw std::runtime_error("no object " + std::string(path));
    return *o;
  }
  CratePanel& panel() { return *panelObject().getComponent<CratePanel>(); }
  CrateShop& shop() { return *panel().shop; }
  CrateOpening_Manager& opening() { return *at("Opening/Crate").getComponent<CrateOpening_Manager>(); }
  CrateRoom room() { return CrateRoom(w.world(), shop()); }
  CrateRoomData record() { return storage::loadRecord<CrateRoomData>(w.dataFolder() / CrateRoom::kFileName).record; }
  void writeRecord(const CrateRoomData& d) {
    storage::saveRecord(w.dataFolder() / CrateRoom::kFileName, d, storage::RecordLayout::Indented);
  }
  void setCoins(int coins) {
    storage::saveRecord(w.dataFolder() / "StuntUserData.json", UserData{coins, UserData::kDefaultCarID},
                        storage::RecordLayout::Indented);
  }
  int coins() { return storage::loadRecord<UserData>(w.dataFolder() / "StuntUserData.json").record.currency; }
  bool owned(int carID) {
    return storage::loadRecord<vantor::garage::CarData>(w.dataFolder() / (std::to_string(carID) + ".json")).record.owned;
  }
  void openPanel() {
    panelObject().setActive(true);
    w.step();
  }
  // What the cards of the crate being opened pay, summed: coins, and blueprints per car.
  int coinsOnCards(const CrateRoomData& d) {
    int sum = 0;
    for (const CrateCard& c : d.openingCards)
      if (auto r = shop().rewardKinds->reward(c.reward); r && r->kind == RP_RewardType::None) sum += r->amount;
    return sum;
  }
  int blueprintsOnCards(const CrateRoomData& d) {
    int sum = 0;
    for (const CrateCard& c : d.openingCards)
      if (auto r = shop().rewardKinds->reward(c.reward); r && isBlueprint(r->kind)) sum += r->amount;
    return sum;
  }
  int blueprintsHeld(const CrateRoomData& d) {
    int sum = 0;
    for (const CarBlueprints& b : d.blueprints) sum += b.collected;
    return sum;
  }
  // Seconds of game time at 60 frames a second, starting now.
  void run(double seconds) { w.step(int(seconds * 60.0 + 0.5)); }

  TestWorld w{HS_CONTENT_DIR};
  GameObject* root_ = nullptr;
  std::int64_t now = kNoon;
};

// --- the opening -------------------------------------------------------------------------------

struct Timeline {
  Crate_Type type;
  const char* art;  // the sprites' kind
};
// Cases print by name: ctest finds each case by its printed name, which must not hold addresses.
void PrintTo(const Timeline& t, std::ostream* os) { *os << t.art; }

class OpeningTimeline : public Crates, public ::testing::WithParamInterface<Timeline> {};

TEST_P(OpeningTimeline, DropsCracksBurstsAndFlashesOnTime) {
  const Timeline kind = GetParam();
  openPanel();
  CrateOpening_Manager& m = opening();
  at("Opening").setActive(true);
  ui::UiRect& place = *m.getComponent<ui::UiRect>();
  const std::string sprite = std::string("ui/icons/crate-") + kind.art + "-";
  auto frame = [&] { return m.Crate_Img->sprite; };
  auto glow = [&] { return m.Glow_ImgFront->transform().localScale().x; };

  m.SetUp_Crate(kind.type);
  const Color expectedGlow = kind.type == Crate_Type::Gold ? m.goldGlow
                             : kind.type == Crate_Type::Legendry ? m.legendryGlow : m.silverGlow;
  EXPECT_EQ(m.Glow_ImgBack->color, expectedGlow);
  EXPECT_EQ(frame(), sprite + "0.png");
  EXPECT_FLOAT_EQ(place.anchoredPosition.y, 600.0f);
  w.step(2);  // an eighth of the drop: a quintic start has hardly moved (linear would be 75 down)
  EXPECT_GT(place.anchoredPosition.y, 595.0f);
  EXPECT_LT(place.anchoredPosition.y, 600.0f);
  run(0.242);  // 0.275 s
  EXPECT_FLOAT_EQ(place.anchoredPosition.y, 0.0f);
  run(0.675);  // 0.95 s
  EXPECT_EQ(frame(), sprite + "0.png");
  run(0.1);    // 1.05 s
  EXPECT_EQ(frame(), sprite + "1.png");
  EXPECT_FALSE(m.CardsParticle->isPlaying());
  run(0.4);    // 1.45 s
  EXPECT_EQ(frame(), sprite + "1.png");
  run(0.1);    // 1.55 s
  EXPECT_EQ(frame(), sprite + "2.png");
  EXPECT_TRUE(m.CardsParticle->isPlaying());
  run(1.4);    // 2.95 s
  EXPECT_FLOAT_EQ(glow(), 0.0f);
  EXPECT_TRUE(m.CardsParticle->isPlaying());
  run(0.1);    // 3.05 s
  EXPECT_GT(glow(), 0.0f);
  EXPECT_LT(glow(), 9.0f);
  EXPECT_FALSE(m.CardsParticle->isPlaying());
  run(0.5);    // 3.55 s
  EXPECT_FLOAT_EQ(glow(), 9.0f);
  EXPECT_FALSE(m.isOpening());
}

INSTANTIATE_TEST_SUITE_P(EachKind, OpeningTimeline,
                         ::testing::Values(Timeline{Crate_Type::Gold, "gold"}, Timeline{Crate_Type::Silver, "silver"},
                                           Timeline{Crate_Type::Legendry, "legendry"}),
                         [](const auto& info) { return std::string(info.param.art); });

TEST_F(Crates, ReactivatingTheScreenPutsTheClosedCrateBackAboveIt) {
  openPanel();
  CrateOpening_Manager& m = opening();
  GameObject& screen = at("Opening");
  screen.setActive(true);
  for (double cutAt : {4.0, 1.2}) {  // after a whole opening, and half way through one
    SCOPED_TRACE(cutAt);
    m.SetUp_Crate(Crate_Type::Gold);
    run(cutAt);
    ASSERT_NE(m.getComponent<ui::UiRect>()->anchoredPosition.y, 600.0f);  // it did come down
    screen.setActive(false);
    screen.setActive(true);
    EXPECT_FLOAT_EQ(m.getComponent<ui::UiRect>()->anchoredPosition.y, 600.0f);
    EXPECT_EQ(m.Glow_ImgFront->transform().localScale().x, 0.0f);
    EXPECT_FALSE(m.CardsParticle->isPlaying());
    const std::string shown = m.Crate_Img->sprite;
    run(3.0);  // the sequence that was cut must not go on changing the crate
    EXPECT_EQ(m.Crate_Img->sprite, shown);
    EXPECT_FLOAT_EQ(m.getComponent<ui::UiRect>()->anchoredPosition.y, 600.0f);
  }
}

// --- buying and paying -------------------------------------------------------------------------

TEST_F(Crates, ACrateTheCoinsDoNotCoverChangesNothing) {
  setCoins(299);  // the silver crate costs 300
  openPanel();
  const std::string before = fileText(w.dataFolder() / CrateRoom::kFileName);
  panel().BuyCrate(int(Crate_Type::Silver));
  run(4.0);
  EXPECT_EQ(coins(), 299);
  EXPECT_EQ(fileText(w.dataFolder() / CrateRoom::kFileName), before);
  EXPECT_TRUE(at("Shop").activeSelf());
  EXPECT_NE(panel().notice->text.find("1 MORE NEEDED"), std::string::npos);
}

TEST_F(Crates, EveryCardPaysOnceAndTheOpeningIsRecordedBeforeThePrice) {
  setCoins(1000);
  openPanel();
  panel().BuyCrate(int(Crate_Type::Silver));
  const CrateRoomData drawn = record();
  ASSERT_TRUE(drawn.opening());
  EXPECT_EQ(drawn.coinTransfer, 0);  // the transfer note is gone once the coins moved
  EXPECT_EQ(coins(), 700);
  run(4.0);
  ASSERT_TRUE(at("Cards").activeInHierarchy());
  for (int slot = 0; slot < 3; ++slot) {
    panel().ClaimCard(slot);
    panel().ClaimCard(slot);  // a second press, as a quick double click makes
    Rp_Card& claim = *panel().cards[slot].claim;
    EXPECT_FALSE(claim.claimBtn->interactable);
    EXPECT_EQ(claim.claimBtn->getComponentInChildren<ui::Text>()->text, "CLAIMED");
  }
  const CrateRoomData paid = record();
  EXPECT_FALSE(paid.opening());
  EXPECT_EQ(coins(), 700 + coinsOnCards(drawn));
  EXPECT_EQ(blueprintsHeld(paid), blueprintsOnCards(drawn));
  EXPECT_EQ(paid.cratesOpened, 1);
}

struct Interruption {
  const char* name;
  double after;      // seconds after the purchase
  int claimedFirst;  // cards claimed before leaving
};
void PrintTo(const Interruption& i, std::ostream* os) { *os << i.name; }

class LeavingMidOpening : public Crates, public ::testing::WithParamInterface<Interruption> {};

// The player paid, so leaving pays the whole crate: never half, never twice.
TEST_P(LeavingMidOpening, PaysTheWholeCrateOnce) {
  const Interruption cut = GetParam();
  setCoins(1000);
  openPanel();
  panel().BuyCrate(int(Crate_Type::Silver));
  const CrateRoomData drawn = record();
  run(cut.after);
  for (int slot = 0; slot < cut.claimedFirst; ++slot) panel().ClaimCard(slot);
  panel().Close();
  w.step();
  const CrateRoomData left = record();
  EXPECT_FALSE(left.opening());
  EXPECT_EQ(coins(), 700 + coinsOnCards(drawn));
  EXPECT_EQ(blueprintsHeld(left), blueprintsOnCards(drawn));
  openPanel();  // coming back pays nothing more
  run(1.0);
  EXPECT_EQ(coins(), 700 + coinsOnCards(drawn));
  EXPECT_EQ(blueprintsHeld(record()), blueprintsOnCards(drawn));
  EXPECT_TRUE(at("Shop").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cuts, LeavingMidOpening,
                         ::testing::Values(Interruption{"WhileTheCrateDrops", 0.1, 0},
                                           Interruption{"BeforeAnyCardIsClaimed", 4.0, 0},
                                           Interruption{"AfterOneCard", 4.0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StoppedRun {
  const char* name;
  bool coinsMoved;  // the coin file was written before the run stopped
};
void PrintTo(const StoppedRun& s, std::ostream* os) { *os << s.name; }

class AStoppedRun : public Crates, public ::testing::WithParamInterface<StoppedRun> {};

// A run that stopped between the crate room's write and the coin file's: the next one
// finishes the transfer exactly once, then pays the cards left out.
TEST_P(AStoppedRun, IsFinishedExactlyOnceOnTheNextVisit) {
  const StoppedRun stop = GetParam();
  CrateRoomData left;
  left.openingCrate = int(Crate_Type::Silver);
  left.openingCards = {{1, true}, {0, false}, {4, false}};  // 250 coins (paid), 100 coins, 1 Comet blueprint
  left.coinTransfer = 250;
  left.coinTransferFrom = 500;
  writeRecord(left);
  setCoins(stop.coinsMoved ? 750 : 500);
  openPanel();
  EXPECT_EQ(coins(), 500 + 250 + 100);
  const CrateRoomData now = record();
  EXPECT_FALSE(now.opening());
  EXPECT_EQ(now.coinTransfer, 0);
  EXPECT_EQ(now.blueprintsOf(1004), 1);
}

INSTANTIATE_TEST_SUITE_P(Points, AStoppedRun,
                         ::testing::Values(StoppedRun{"BeforeTheCoinsMoved", false}, StoppedRun{"AfterTheCoinsMoved", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Crates, TheLastBlueprintMakesTheCarThePlayers) {
  CrateRoomData d;
  d.blueprints = {{1004, 9}};  // the Comet takes 10
  d.openingCrate = int(Crate_Type::Silver);
  d.openingCards = {{4, false}};
  writeRecord(d);
  EXPECT_FALSE(owned(1004));
  EXPECT_TRUE(room().claimCard(0));
  EXPECT_TRUE(owned(1004));
  EXPECT_EQ(record().blueprintsOf(1004), 10);
}

TEST_F(Crates, ACrateWonInACrateIsHeldAndOpensForNothing) {
  CrateRoomData d;
  d.openingCrate = int(Crate_Type::Silver);
  d.openingCards = {{13, false}};  // a gold crate
  writeRecord(d);
  setCoins(0);
  openPanel();  // the leftover card is paid on the way in
  EXPECT_EQ(record().heldOf(Crate_Type::Gold), 1);
  EXPECT_TRUE(at("Shop/Gold/OpenGold").activeSelf());
  panel().OpenHeldCrate(int(Crate_Type::Gold));
  EXPECT_TRUE(record().opening());
  EXPECT_EQ(record().heldOf(Crate_Type::Gold), 0);
  EXPECT_EQ(coins(), 0);
}

// --- the free crate ----------------------------------------------------------------------------

TEST_F(Crates, TheFreeCrateWaitsForItsTimer) {
  openPanel();
  Timer_SaveSystem& timers = *panel().timers;
  const CrateOffer& silver = shop().offer(Crate_Type::Silver);
  struct Try {
    std::int64_t at;
    bool opens;
  };
  for (const Try t : {Try{kNoon, true}, Try{kNoon + 60, false}, Try{kNoon + silver.freeEvery - 1, false},
                      Try{kNoon + silver.freeEvery, true}}) {
    SCOPED_TRACE(t.at - kNoon);
    now = t.at;
    const int opened = record().cratesOpened;
    EXPECT_EQ(room().open(Crate_Type::Silver, CratePayment::Free, &timers, now).empty(), t.opens);
    EXPECT_EQ(record().cratesOpened, opened + (t.opens ? 1 : 0));
  }
  // The time is kept in the timer file, compact, where a restart finds it.
  const TimerData onDisk = storage::loadRecord<TimerData>(w.dataFolder() / "TimerData.json").record;
  EXPECT_EQ(CrateRoom::freeAt(onDisk, Crate_Type::Silver), kNoon + 2 * silver.freeEvery);
  EXPECT_EQ(onDisk.freeRewardTimer_Gold, "");
  EXPECT_EQ(fileText(w.dataFolder() / "TimerData.json").find('\n'), std::string::npos);
  EXPECT_FALSE(room().open(Crate_Type::Legendry, CratePayment::Free, &timers, now).empty());
}

// --- tasks -------------------------------------------------------------------------------------

TEST_F(Crates, ATaskIsPaidOnceWhenItsGoalIsReached) {
  const int saveUp = 3;  // "SAVE UP 5,000 COINS"
  ASSERT_EQ(shop().tasks[saveUp].measure, CrateTaskMeasure::CoinsHeld);
  const int reward = shop().tasks[saveUp].coins;
  setCoins(4999);
  openPanel();
  panel().ShowTasks();
  Task_reward_card& card = *panel().taskCards[saveUp];
  EXPECT_FALSE(card.claimBtn->interactable);
  panel().ClaimTask(saveUp);
  EXPECT_EQ(coins(), 4999);

  setCoins(5000);
  panel().ShowTasks();
  EXPECT_TRUE(card.claimBtn->interactable);
  EXPECT_FLOAT_EQ(card.fill_Slider->value(), 1.0f);
  panel().ClaimTask(saveUp);
  panel().ClaimTask(saveUp);
  EXPECT_EQ(coins(), 5000 + reward);
  EXPECT_FALSE(card.claimBtn->interactable);
  EXPECT_EQ(card.claimBtn_text->text, "CLAIMED");
  EXPECT_EQ(card.claimBtn_text->color, (Color{0.5f, 0.5f, 0.5f, 1.0f}));

  panel().Close();  // and after leaving, the card still knows
  openPanel();
  panel().ShowTasks();
  EXPECT_FALSE(card.claimBtn->interactable);
  EXPECT_FALSE(room().claimTask(saveUp));
  EXPECT_EQ(coins(), 5000 + reward);
}

}  // namespace
}  // namespace hs::test

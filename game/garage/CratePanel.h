#pragma once
// The crates panel of the main menu: three crates to buy, open free when their timer has run
// out, or get for a video; the opening; the cards it gives, each claimed once; and the tasks.
// Leaving the panel pays every card still out, so no crate is ever left half paid.

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "engine/math/color.h"
#include "game/garage/CrateRoom.h"
#include "game/garage/Crate_Type.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hs {
class GlobalManager;
class Timer_SaveSystem;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace hs

namespace vantor::garage {

class Card;
class CrateOpening_Manager;
class Rp_Card;
class Task_reward_card;

// One crate of the shop row.
struct CrateTile {
  hs::Ref<hs::ui::Text> priceTxt;
  hs::Ref<hs::ui::Button> freeBtn;
  hs::Ref<hs::ui::Text> freeTxt;  // "FREE", or how long until it is
  hs::Ref<hs::ui::Button> heldBtn;
  hs::Ref<hs::ui::Text> heldTxt;  // "OPEN 2"
  hs::Ref<hs::ui::Button> videoBtn;  // live while a rewarded video is ready to play

  void reflect(hs::Reflector& r);
};

struct CardSlot {
  hs::Ref<Card> card;
  hs::Ref<Rp_Card> claim;

  void reflect(hs::Reflector& r);
};

class CratePanel : public hs::Component {
  HS_COMPONENT(CratePanel)
 public:
  hs::Ref<CrateShop> shop;
  hs::Ref<hs::Timer_SaveSystem> timers;  // the free crates' times
  hs::Ref<hs::GlobalManager> globalManager;
  hs::Ref<CrateOpening_Manager> opening;
  std::vector<CrateTile> crateTiles;     // one per Crate_Type, in its order
  std::vector<CardSlot> cards;           // the three cards of a crate
  hs::Ref<hs::GameObject> shopView;      // the row of crates
  hs::Ref<hs::GameObject> openingView;   // the crate being opened
  hs::Ref<hs::GameObject> cardsView;     // the cards it gave
  hs::Ref<hs::GameObject> tasksView;
  std::vector<hs::Ref<Task_reward_card>> taskCards;  // one per task of the shop, in its order
  hs::Ref<hs::ui::Text> notice;          // why the last request was refused
  hs::Ref<hs::ui::Image> shopTab;        // the tab buttons, lit for the screen shown
  hs::Ref<hs::ui::Image> tasksTab;
  hs::Color tabColor{0.13f, 0.2f, 0.3f, 1.0f};
  hs::Color selectedTabColor{0.2f, 0.75f, 1.0f, 1.0f};
  float cardInterval = 0.15f;            // seconds between the cards coming out

  // Seconds since 1970 (UTC); the wall clock unless a test sets it.
  std::function<std::int64_t()> clock;

  void reflect(hs::Reflector& r) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void update() override;

  void BuyCrate(int type);
  void OpenFreeCrate(int type);
  void OpenHeldCrate(int type);
  void WatchVideoForCrate(int type);
  void ClaimCard(int slot);
  // Back to the crates; any card left unclaimed is paid on the way.
  void CollectCards();
  void ShowCrates();
  void ShowTasks();
  void ClaimTask(int task);
  void Close();
  // The front end's button click, for the panel's own buttons.
  void PlayClick();

 private:
  CrateRoom room();
  void open(int type, CratePayment payment);
  void refuse(const std::string& why);
  void leaveOpening();
  void showOnly(const hs::Ref<hs::GameObject>& view);
  void refreshTiles();
  void refreshTasks();
  hs::Sequence dealCards();
  void videoWatched();

  hs::Event<>::Token openedToken_ = 0;
  hs::Event<>::Token videoToken_ = 0;
  int videoCrate_ = -1;
  hs::SequenceHandle dealing_;
  float sinceRefresh_ = 0.0f;
};

}  // namespace vantor::garage

/*
 * Turns the panel's buttons into CrateRoom operations and shows their results. An opening runs
 * from open, which has the room take payment and store the cards, through the crate animation to
 * onCrateOpened, which starts dealCards; ClaimCard then pays one card at a time. The room's
 * record, not the panel, says what the player has, so the views are filled from it. ShowCrates,
 * ShowTasks and disabling the panel all pay unclaimed cards, and onEnable calls recover first to
 * settle what an earlier run left.
 */
#include "game/garage/CratePanel.h"

#include "engine/content/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "game/garage/Card.h"
#include "game/garage/CrateOpening_Manager.h"
#include "game/garage/CrateRoom.h"
#include "game/garage/CrateShop.h"
#include "game/garage/Rp_Card.h"
#include "game/garage/Task_reward_card.h"
#include "game/frontend/Settings_Manager.h"
#include "game/monetisation/AdsManager.h"
#include "game/state/GlobalManager.h"
#include "game/state/Timer_SaveSystem.h"

#include <chrono>
#include <cstdio>

namespace vantor::garage {

HS_REGISTER_COMPONENT(CratePanel);

namespace {
void show(const hs::Ref<hs::GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

// Hours are not wrapped into days: 3725 seconds gives 01:02:05 and 90000 gives 25:00:00.
std::string countdown(std::int64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "FREE IN %02d:%02d:%02d", int(seconds / 3600), int(seconds / 60 % 60),
                int(seconds % 60));
  return text;
}
}  // namespace

void CrateTile::reflect(hs::Reflector& r) {
  r.field("priceTxt", priceTxt);
  r.field("freeBtn", freeBtn);
  r.field("freeTxt", freeTxt);
  r.field("heldBtn", heldBtn);
  r.field("heldTxt", heldTxt);
  r.field("videoBtn", videoBtn);
}

void CardSlot::reflect(hs::Reflector& r) {
  r.field("card", card);
  r.field("claim", claim);
}

void CratePanel::reflect(hs::Reflector& r) {
  r.field("shop", shop);
  r.field("timers", timers);
  r.field("globalManager", globalManager);
  r.field("opening", opening);
  r.field("crateTiles", crateTiles);
  r.field("cards", cards);
  r.field("shopView", shopView);
  r.field("openingView", openingView);
  r.field("cardsView", cardsView);
  r.field("tasksView", tasksView);
  r.field("taskCards", taskCards);
  r.field("notice", notice);
  r.field("shopTab", shopTab);
  r.field("tasksTab", tasksTab);
  r.field("tabColor", tabColor);
  r.field("selectedTabColor", selectedTabColor);
  r.field("cardInterval", cardInterval, hs::Range::nonNegative(2));
  r.action("BuyCrate", &CratePanel::BuyCrate);
  r.action("OpenFreeCrate", &CratePanel::OpenFreeCrate);
  r.action("OpenHeldCrate", &CratePanel::OpenHeldCrate);
  r.action("WatchVideoForCrate", &CratePanel::WatchVideoForCrate);
  r.action("ClaimCard", &CratePanel::ClaimCard);
  r.action("CollectCards", &CratePanel::CollectCards);
  r.action("ShowCrates", &CratePanel::ShowCrates);
  r.action("ShowTasks", &CratePanel::ShowTasks);
  r.action("ClaimTask", &CratePanel::ClaimTask);
  r.action("Close", &CratePanel::Close);
  r.action("PlayClick", &CratePanel::PlayClick);
}

void CratePanel::awake() {
  if (!clock)
    clock = [] {
      return std::int64_t(std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count());
    };
  // The callback captures this, so onDestroy has to remove it; the same holds for the video
  // callback.
  if (opening) openedToken_ = opening->onCrateOpened.add([this] { dealing_ = startSequence(dealCards()); });
}

void CratePanel::onDestroy() {
  if (opening && openedToken_) opening->onCrateOpened.remove(openedToken_);
  if (videoToken_)
    if (hs::AdsManager* ads = hs::AdsManager::Instance(world())) ads->onAdSuccess.remove(videoToken_);
}

// Needs shop to be set. A new CrateRoom per call is enough because its methods read the stored
// record afresh.
CrateRoom CratePanel::room() { return CrateRoom(world(), *shop); }

void CratePanel::onEnable() {
  if (!shop) return;
  room().recover();
  ShowCrates();
}

// Leaving mid-opening, or with cards unclaimed, pays the whole crate: the player paid for it.
void CratePanel::onDisable() {
  if (shop) room().claimAll();
}

void CratePanel::update() {
  sinceRefresh_ += world().time().unscaledDeltaTime;
  // Refreshing reads the record file, so it happens about once a second rather than each frame;
  // unscaled time keeps the countdown moving when game time is slowed or paused.
  if (sinceRefresh_ < 1.0f) return;
  sinceRefresh_ = 0.0f;
  if (shopView && shopView->activeInHierarchy()) refreshTiles();
}

void CratePanel::showOnly(const hs::Ref<hs::GameObject>& view) {
  for (const hs::Ref<hs::GameObject>* v : {&shopView, &openingView, &cardsView, &tasksView})
    show(*v, v->get() == view.get());
  // Any view but the tasks lights the crates tab, so it stays lit during an opening.
  const bool tasks = view.get() == tasksView.get();
  if (shopTab) shopTab->color = tasks ? tabColor : selectedTabColor;
  if (tasksTab) tasksTab->color = tasks ? selectedTabColor : tabColor;
}

void CratePanel::refuse(const std::string& why) {
  if (notice) notice->text = why;
}

// Turning away from an opening leaves it as leaving the panel does: the crate is paid whole.
void CratePanel::leaveOpening() {
  // Dealing stops before the payout, so no card comes out after it has been paid. ResetCrate also
  // ends a running animation, whose event would otherwise start a new deal.
  stopSequence(dealing_);
  if (opening) opening->ResetCrate();
  if (shop) room().claimAll();
}

void CratePanel::ShowCrates() {
  leaveOpening();
  refuse("");
  // The opening is part of the row's screen: it is shown over it while a crate opens.
  showOnly(shopView);
  refreshTiles();
}

void CratePanel::refreshTiles() {
  if (!shop) return;
  const std::optional<CrateRoomData> data = room().read();
  const std::int64_t now = clock();
  // Asking also starts loading a video when none is ready, so the button comes alive by itself.
  hs::AdsManager* ads = hs::AdsManager::Instance(world());
  const bool videoReady = ads && ads->IsRewardedLoaded();
  for (int t = 0; t < kCrateTypeCount && t < int(crateTiles.size()); ++t) {
    const CrateOffer& offer = shop->offer(Crate_Type(t));
    CrateTile& tile = crateTiles[t];
    if (tile.priceTxt) tile.priceTxt->text = hs::ui::formatNumber(offer.price, "N0");
    if (tile.freeBtn && offer.freeEvery > 0 && timers) {
      // An unset time is 0, so the wait is negative and the crate is free. With 3665 seconds to go
      // the button is dead and the text reads FREE IN 01:01:05.
      const std::int64_t wait = CrateRoom::freeAt(timers->_data, Crate_Type(t)) - now;
      tile.freeBtn->interactable = wait <= 0;
      if (tile.freeTxt) tile.freeTxt->text = wait <= 0 ? "OPEN FREE" : countdown(wait);
    }
    const int held = data ? data->heldOf(Crate_Type(t)) : 0;
    if (tile.heldBtn) tile.heldBtn->gameObject().setActive(held > 0);
    if (tile.heldTxt) tile.heldTxt->text = "OPEN " + std::to_string(held);
    if (tile.videoBtn) tile.videoBtn->interactable = offer.byVideo && videoReady;
  }
}

void CratePanel::open(int type, CratePayment payment) {
  // Presses during the animation are dropped, so a double click does not pay for a second crate.
  if (!shop || !isCrateType(type) || (opening && opening->isOpening())) return;
  // isOpening is false again while cards are dealt, so the last crate's deal can still be running
  // here.
  stopSequence(dealing_);
  // Payment and cards are stored before the animation starts; from here on it can be cut short
  // without losing the crate.
  const std::string why =
      room().open(Crate_Type(type), payment, timers.get(), clock());
  if (!why.empty()) {
    refuse(why);
    refreshTiles();
    return;
  }
  refuse("");
  showOnly(openingView);
  if (opening) opening->SetUp_Crate(Crate_Type(type));
}

void CratePanel::BuyCrate(int type) { open(type, CratePayment::Coins); }
void CratePanel::OpenFreeCrate(int type) { open(type, CratePayment::Free); }
void CratePanel::OpenHeldCrate(int type) { open(type, CratePayment::Held); }

hs::Sequence CratePanel::dealCards() {
  const std::optional<CrateRoomData> data = room().read();
  if (!data || !data->opening()) co_return;
  show(cardsView, true);
  // Hidden first, because a card already active would not be enabled again and so would make no
  // sound.
  for (const CardSlot& slot : cards)
    if (slot.card) slot.card->gameObject().setActive(false);
  // Ends at the shorter of the two lists. With the default interval of 0.15 the third card comes
  // 0.3 seconds after the first.
  for (int i = 0; i < int(cards.size()) && i < int(data->openingCards.size()); ++i) {
    const CrateCard& c = data->openingCards[i];
    const std::optional<Reward> reward = shop->rewardKinds->reward(c.reward);
    if (cards[i].card && reward)
      cards[i].card->Show(shop->rewardIcon(reward->kind), shop->rewardAmount(*reward), shop->rewardName(*reward));
    if (cards[i].claim) {
      if (c.claimed) cards[i].claim->ClaimBtnState();
      else cards[i].claim->ResetClaim();
    }
    if (cards[i].card) cards[i].card->gameObject().setActive(true);  // each card comes with its sound
    co_await hs::wait::seconds(cardInterval);
  }
}

void CratePanel::ClaimCard(int slot) {
  if (!shop || slot < 0 || slot >= int(cards.size())) return;
  // False covers a card claimed before as well as a failed save, so the button changes only once
  // the claim is stored.
  if (!room().claimCard(slot)) return;
  if (cards[slot].claim) cards[slot].claim->ClaimBtnState();
}

void CratePanel::CollectCards() { ShowCrates(); }

void CratePanel::WatchVideoForCrate(int type) {
  if (!shop || !isCrateType(type)) return;
  if (!shop->offer(Crate_Type(type)).byVideo) return refuse("NO VIDEO FOR THIS CRATE");
  hs::AdsManager* ads = hs::AdsManager::Instance(world());
  if (!ads || !ads->IsRewardedLoaded()) return refuse("NO VIDEO AVAILABLE RIGHT NOW");
  if (globalManager) globalManager->RewardTypeIndex = int(hs::RewardType::AdSuccess);
  // Overwritten by each request, so a registration left by an earlier video pays the crate asked
  // for last.
  videoCrate_ = type;
  // One registration at a time: a video closed without reward leaves it for the next.
  if (videoToken_ == 0) videoToken_ = ads->onAdSuccess.add([this] { videoWatched(); });
  ads->ShowRewardedAd(0);
}

// The video's crate is the player's at once; it opens now if the panel is still up.
void CratePanel::videoWatched() {
  // The registration ends before the crate is added, so one video gives one crate.
  if (hs::AdsManager* ads = hs::AdsManager::Instance(world()); ads && videoToken_) ads->onAdSuccess.remove(videoToken_);
  videoToken_ = 0;
  // Stored as held first: if the opening is refused or the panel is closed, the crate stays there
  // to be opened later.
  if (!shop || !isCrateType(videoCrate_) || !room().addHeld(Crate_Type(videoCrate_))) return;
  if (isActiveAndEnabled()) OpenHeldCrate(videoCrate_);
}

void CratePanel::ShowTasks() {
  // The payout comes first, since the cards' coins can raise a task's progress.
  leaveOpening();
  refuse("");
  showOnly(tasksView);
  refreshTasks();
}

void CratePanel::refreshTasks() {
  if (!shop) return;
  CrateRoom r = room();
  const std::optional<CrateRoomData> data = r.read();
  for (int i = 0; i < int(shop->tasks.size()) && i < int(taskCards.size()); ++i) {
    const CrateTask& task = shop->tasks[i];
    if (taskCards[i])
      taskCards[i]->Show(task.description, r.progress(task.measure), task.goal, task.coins,
                         data && data->taskClaimed(i));
  }
}

void CratePanel::ClaimTask(int task) {
  if (!shop || task < 0 || task >= int(taskCards.size())) return;
  if (!room().claimTask(task)) return;
  if (taskCards[task]) taskCards[task]->BtnClicked();
}

// Deactivating leads to onDisable, which pays the open crate.
void CratePanel::Close() { gameObject().setActive(false); }

void CratePanel::PlayClick() {
  if (hs::Settings_Manager* sounds = hs::Settings_Manager::instance(world())) sounds->PlayBtnClick();
}

}  // namespace vantor::garage

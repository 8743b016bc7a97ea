/*
 * Keeps the open panels as a stack of indices in PreviousPanels and switches canvases, banners,
 * events and the back button to match its top. The start hides the other panels and opens home;
 * from then on OpenMainPanel and CloseMainPanel move the stack, called by button actions or the
 * back key. PanelInProgress is raised before an opening sequence starts and cleared as its last
 * step, and together with locked_ it turns away further opens and closes. PFlow on globalManager
 * carries the menu's current flow from one step to the next.
 */
#include "game/frontend/SMainMenuManager.h"

#include "engine/audio/audio_source.h"
#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/garage/GarageMono.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/AnalyicsManager.h"
#include "game/state/GlobalManager.h"
#include "game/state/UserDataJason_SO.h"

namespace hs {

HS_REGISTER_COMPONENT(SMainMenuManager);

namespace {
constexpr int kClosesPerInterstitial = 2;
// A survivor of scene loads: its presence says the run's start was logged.
constexpr std::string_view kSessionMarker = "SessionStart";

// With no analytics manager in the world the event is dropped and the menu carries on.
void logEvent(World& world, std::string_view name) {
  if (AnalyicsManager* analytics = AnalyicsManager::Instance(world)) analytics->LogEventNoParam(name);
}

void showBanner(World& world, BannerType type) {
  if (AdsManager* ads = AdsManager::Instance(world)) ads->ShowBanner(type);
}
}  // namespace

void SMainMenuManager::reflect(Reflector& r) {
  r.field("garageSystemMono", garageSystemMono);
  r.field("currencySystem", currencySystem);
  r.field("mainPanels", mainPanels);
  r.field("MainMenuButton", MainMenuButton);
  r.field("BgSoundSource", BgSoundSource);
  r.field("bgMusics", bgMusics);
  r.field("SFXSource", SFXSource);
  r.field("ButtonClickClip", ButtonClickClip);
  r.field("PanelSwitchClip", PanelSwitchClip);
  r.field("CoinsClip", CoinsClip);
  r.field("FreeGoldAcknowledgment", FreeGoldAcknowledgment);
  r.field("FreeGold_Text", FreeGold_Text);
  r.field("BackButton", BackButton);
  r.field("globalManager", globalManager);
  r.action("OpenMainPanel", &SMainMenuManager::OpenMainPanel);
  r.action("CloseMainPanel", &SMainMenuManager::CloseMainPanel);
  r.action("PlayAnim", &SMainMenuManager::PlayAnim);
  r.action("SendEvent", &SMainMenuManager::SendEvent);
  r.action("WatchFreeRewardedADS", &SMainMenuManager::WatchFreeRewardedADS);
  r.action("ClaimFreeGold", &SMainMenuManager::ClaimFreeGold);
  r.action("PlayButtonClip", &SMainMenuManager::PlayButtonClip);
  r.action("PlayPanelSwtchClip", &SMainMenuManager::PlayPanelSwtchClip);
  r.action("ToggleCoinsCollected", &SMainMenuManager::ToggleCoinsCollected);
  r.action("Quit", &SMainMenuManager::Quit);
}

bool SMainMenuManager::SessionStart(World& world) { return world.find(kSessionMarker) != nullptr; }

void SMainMenuManager::start() {
  world().time().timeScale = 1.0f;  // gameplay may have left it paused
  if (globalManager) globalManager->PFlow = PanelFlow::Home;
  showBanner(world(), BannerType::SmallBannerType);
  // The stack decides what shows, whatever a panel's content starts with.
  for (int panel = 0; panel < int(mainPanels.size()); ++panel)
    if (panel != kHomePanel) showCanvas(panel, false);
  // The loop above has to come first: opening home onto an empty stack finds no panel beneath it
  // and so hides none.
  OpenMainPanel(kHomePanel);
  if (globalManager && globalManager->Quality == QualitySetting::Low)
    for (RenderSettings* look : world().findObjectsOfType<RenderSettings>()) look->fog.mode = FogMode::Off;
  if (currencySystem) currencySystem->CallBackUserUpdateEvent();
  PlayMusic();
  if (!SessionStart(world())) {
    world().dontDestroyOnLoad(world().createObject(std::string(kSessionMarker)));
    logEvent(world(), "SessionStart");
  }
}

void SMainMenuManager::update() {
  if (!backPressed()) return;
  // CloseMainPanel makes its own checks, so a press while a panel is opening or the menu is locked
  // falls through to it and does nothing.
  if (AtHome()) onBackAtHome.raise();
  else CloseMainPanel(currentPanel);
}

bool SMainMenuManager::backPressed() const {
  const Input& input = world().system<Input>();
  if (input.wentDown(Key::Escape)) return true;
  for (const Gamepad& pad : input.pads())
    if (pad.wentDown(PadButton::B)) return true;
  return false;
}

// A second open while one is waiting out its delay is dropped, not queued, and so is an open
// of the panel already on top: a double tap opens the panel once, however far apart the taps.
void SMainMenuManager::OpenMainPanel(int panelIndex) {
  if (PanelInProgress || locked_) return;
  if (!PreviousPanels.empty() && PreviousPanels.back() == panelIndex) return;
  if (panelIndex < 0 || panelIndex >= int(mainPanels.size())) {
    log::warn("SMainMenuManager: there is no panel {}", panelIndex);
    return;
  }
  // Raised before the sequence starts, so that a second call is turned away even if the sequence
  // has not run a step yet.
  PanelInProgress = true;
  opening_ = startSequence(OpenSequence(panelIndex));
}

Sequence SMainMenuManager::OpenSequence(int panelIndex) {
  // Read before the push, since afterwards back() is the new panel itself; -1 means that nothing
  // lies beneath.
  const int below = PreviousPanels.empty() ? -1 : PreviousPanels.back();
  currentPanel = panelIndex;
  // The stack changes before the delay and the canvases after it: opening panel 3 over home makes
  // the stack [0, 3] at once, while home stays visible until the wait is over.
  PreviousPanels.push_back(panelIndex);
  co_await wait::seconds(mainPanels[panelIndex].delay);
  if (below >= 0) showCanvas(below, false);
  showCanvas(panelIndex, true);
  logPanelEvent();
  if (panelIndex == kGaragePanel && garageSystemMono) garageSystemMono->CheckCarIsOwned();
  if (panelIndex == kLevelSelectionPanel && globalManager) globalManager->PFlow = PanelFlow::LevelSelection;
  if (panelIndex == kSettingsPanel) showBanner(world(), BannerType::LargeBannerType);
  showBackButton();
  // Until this line opens and closes are refused and AtHome() is false, so any new step of the
  // opening belongs above it, and an early exit would have to clear the flag too.
  PanelInProgress = false;
}

// Closing while a panel is still opening would pop the panel being opened before it shows.
void SMainMenuManager::CloseMainPanel(int) {
  // The bottom panel is never popped, which keeps the back() calls below valid: from [0, 3] the
  // pop leaves [0], and a further close returns here.
  if (PanelInProgress || locked_ || PreviousPanels.size() < 2) return;
  const int closed = PreviousPanels.back();
  showCanvas(closed, false);
  PreviousPanels.pop_back();
  showCanvas(PreviousPanels.back(), true);
  if (closed == kGaragePanel && garageSystemMono) garageSystemMono->SwitchToSelectedCar();
  // Tested before PFlow is set back to Home further down; in the other order the small banner
  // would not return after the settings panel.
  if (globalManager && globalManager->PFlow == PanelFlow::Settings)
    showBanner(world(), BannerType::SmallBannerType);
  currentPanel = PreviousPanels.back();
  CountPanelClose();
  if (globalManager) globalManager->PFlow = PanelFlow::Home;
  logPanelEvent();
  showBackButton();
}

void SMainMenuManager::CountPanelClose() {
  // The first close takes adtry to 1 and returns; the second makes it 2, sets it back to 0 and
  // asks for the interstitial. The count starts again even when there is no ads manager to ask.
  if (++adtry < kClosesPerInterstitial) return;
  adtry = 0;
  if (AdsManager* ads = AdsManager::Instance(world())) ads->ShowInterstitial(0);
}

bool SMainMenuManager::AtHome() const {
  return PreviousPanels.size() == 1 && PreviousPanels.back() == kHomePanel && !PanelInProgress && !locked_;
}

// The entry below the top: [0, 2, 3] gives 2. With fewer than two entries it falls back to 0,
// which is also the home panel's index.
int SMainMenuManager::GetPreviousPanelIndex() const {
  return PreviousPanels.size() < 2 ? 0 : PreviousPanels[PreviousPanels.size() - 2];
}

void SMainMenuManager::PlayAnim(int Btnindex) {
  if (Btnindex < 0 || Btnindex >= int(MainMenuButton.size())) return;
  startSequence(PlayAnimSequence(Btnindex));
}

// The open the button's actions start keeps its own guard: clearing it here would let a
// second tap through while that panel is still opening.
Sequence SMainMenuManager::PlayAnimSequence(int Btnindex) {
  // This waits one frame, not until the panel is up. If the opening still runs after that,
  // OpenMainPanel drops whatever panel the button's actions ask for.
  if (PanelInProgress) co_await wait::nextFrame();
  // The 1 is a place in MainMenuButton, not a panel index. The flow is set before the actions run
  // and stays set until CloseMainPanel reads it to choose the banner.
  if (Btnindex == 1 && globalManager) globalManager->PFlow = PanelFlow::Settings;
  MainMenuButton[Btnindex].buttonActions.invoke();
}

void SMainMenuManager::SendEvent(const std::string& _event) { logEvent(world(), _event); }

void SMainMenuManager::WatchFreeRewardedADS() {
  AdsManager* ads = AdsManager::Instance(world());
  if (!ads || !ads->IsRewardedLoaded()) return;
  // Set before the ad is shown, so the kind of reward is already in place when the ad's result
  // arrives.
  if (globalManager) globalManager->RewardTypeIndex = int(RewardType::FreeCoins);
  ads->ShowRewardedAd(0);
}

// The coins wait for the player's claim, so the label changes when they take them.
void SMainMenuManager::RewardedAdCallBackMethod(int amount) {
  if (FreeGold_Text) FreeGold_Text->text = std::to_string(amount);
  FreeGoldAmount = amount;
  if (FreeGoldAcknowledgment) FreeGoldAcknowledgment->setActive(true);
}

void SMainMenuManager::ClaimFreeGold() {
  if (currencySystem && FreeGoldAmount > 0) currencySystem->CallBackAnimAddCoinEvent(FreeGoldAmount);
  // Cleared once paid, so a second claim finds 0 and adds no coins.
  FreeGoldAmount = 0;
  if (FreeGoldAcknowledgment) FreeGoldAcknowledgment->setActive(false);
}

void SMainMenuManager::PlayMusic() {
  if (!BgSoundSource || bgMusics.empty()) return;
  BgSoundSource->clip = bgMusics[presentationRandom().range(0, int(bgMusics.size()))];
  BgSoundSource->play();
}

void SMainMenuManager::PlayButtonClip() { playClip(ButtonClickClip); }
void SMainMenuManager::PlayPanelSwtchClip() { playClip(PanelSwitchClip); }

void SMainMenuManager::playClip(const std::string& clip) {
  if (!SFXSource || clip.empty()) return;
  // The coins sound shares this source and leaves loop on, so it is switched off before a clip
  // that should play once.
  SFXSource->loop = false;
  SFXSource->playOneShot(clip);
}

void SMainMenuManager::ToggleCoinsCollected(bool flag) {
  if (!SFXSource) return;
  if (!flag) {
    SFXSource->stop();
    return;
  }
  if (CoinsClip.empty()) return;
  // Played as the source's own clip and not as a one-shot, so that it repeats until a call with
  // false stops it.
  SFXSource->clip = CoinsClip;
  SFXSource->loop = true;
  SFXSource->play();
}

void SMainMenuManager::Quit() { world().quit(); }

// The entry's actions run even when it has no canvas or the canvas is already in the wanted state.
// At the start onHidden therefore runs for panels that were never shown, and its actions must bear
// that.
void SMainMenuManager::showCanvas(int panelIndex, bool on) {
  if (panelIndex < 0 || panelIndex >= int(mainPanels.size())) return;
  const MainPanel& entry = mainPanels[panelIndex];
  if (ui::Canvas* canvas = entry.canvas.get()) canvas->setEnabled(on);
  (on ? entry.onShown : entry.onHidden).invoke();
}

// Goes by currentPanel, which callers must set first. The garage logs the chosen mode and level
// instead of a panel name: mode 2 and level 5 give "Mode_2_Level_5", and without globalManager
// nothing is logged.
void SMainMenuManager::logPanelEvent() {
  switch (currentPanel) {
    case kHomePanel: logEvent(world(), "P_MM"); break;
    case kLevelSelectionPanel: logEvent(world(), "P_LS"); break;
    case kSettingsPanel: logEvent(world(), "P_SeT"); break;
    case kGaragePanel:
      if (globalManager)
        logEvent(world(), "Mode_" + std::to_string(globalManager->SelectedModeIndex) + "_Level_" +
                              std::to_string(globalManager->LevelNo));
      break;
    default: break;
  }
}

void SMainMenuManager::showBackButton() {
  // Depends on the stack's size, so it is called after the push or pop: [0] hides the button, [0,
  // 2] shows it.
  if (BackButton) BackButton->setActive(PreviousPanels.size() > 1);
}

}  // namespace hs

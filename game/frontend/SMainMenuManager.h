#pragma once
// The main menu: its panels open and close as a stack (home at the bottom), each with its own
// canvas. It plays the menu music and the button sounds, logs the panel the player is looking
// at, asks for an interstitial on every second close, and runs the free-coins offer. Back
// (Escape, the pad's B, the top bar's button) closes the top panel; on the home panel alone
// it never empties the stack but raises onBackAtHome (the quit panel listens).

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "game/frontend/MainPanel.h"

#include <string>
#include <vector>

namespace vantor::currency { class UserDataJason_SO; }
namespace vantor::garage { class GarageMono; }

namespace hs {

namespace ui { class Text; }
class AudioSource;
class GlobalManager;

class SMainMenuManager : public Component {
  HS_COMPONENT(SMainMenuManager)
 public:
  static constexpr int kHomePanel = 0;
  static constexpr int kLevelSelectionPanel = 1;
  static constexpr int kSettingsPanel = 2;
  static constexpr int kGaragePanel = 3;
  static constexpr int kFreeCoins = 50;  // what one free-coins video pays

  Ref<vantor::garage::GarageMono> garageSystemMono;
  Ref<vantor::currency::UserDataJason_SO> currencySystem;
  std::vector<MainPanel> mainPanels;  // by panel index
  std::vector<int> PreviousPanels;    // the stack, top last
  std::vector<ButtonAnimUI> MainMenuButton;
  Ref<AudioSource> BgSoundSource;
  std::vector<std::string> bgMusics;  // content paths; one is picked at random
  Ref<AudioSource> SFXSource;
  std::string ButtonClickClip;
  std::string PanelSwitchClip;
  std::string CoinsClip;
  Ref<GameObject> FreeGoldAcknowledgment;
  Ref<ui::Text> FreeGold_Text;
  Ref<GameObject> BackButton;         // the top bar's back, shown above the home panel
  Ref<GlobalManager> globalManager;
  int currentPanel = 0;
  bool PanelInProgress = false;
  int adtry = 0;                      // closes towards the next interstitial
  int FreeGoldAmount = 0;             // coins waiting to be claimed
  // Back was pressed with the home panel alone on the stack and no panel opening.
  Event<> onBackAtHome;

  // Whether this run's start has been logged; it outlives the menu scene.
  static bool SessionStart(World& world);

  void OpenMainPanel(int panelIndex);
  // Closes the top panel, whatever the argument says.
  void CloseMainPanel(int panelIndex);
  int GetPreviousPanelIndex() const;
  // The home panel alone is open and nothing is opening or leaving the scene.
  bool AtHome() const;
  // A close of a panel outside the stack (the quit panel's NO): it counts towards the next
  // interstitial as the stack's own closes do.
  void CountPanelClose();
  void PlayAnim(int Btnindex);
  void SendEvent(const std::string& _event);
  void WatchFreeRewardedADS();
  void RewardedAdCallBackMethod(int amount);
  void ClaimFreeGold();
  void PlayMusic();
  void PlayButtonClip();
  void PlayPanelSwtchClip();
  void ToggleCoinsCollected(bool flag);
  void Quit();
  // The scene is being left (the loading screen is up): no panel opens or closes any more.
  void LockPanels() { locked_ = true; }

  void reflect(Reflector& r) override;
  void start() override;
  void update() override;

 private:
  Sequence OpenSequence(int panelIndex);
  Sequence PlayAnimSequence(int Btnindex);
  void showCanvas(int panelIndex, bool on);
  void logPanelEvent();
  void showBackButton();
  void playClip(const std::string& clip);
  bool backPressed() const;
  SequenceHandle opening_;
  bool locked_ = false;
};

}  // namespace hs

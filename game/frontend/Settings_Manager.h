#pragma once
// The settings panel: ten-step music and effects volume bars with plus, minus and save, a
// graphics row (the render quality) with a resolution row under it (the render scale,
// automatic or full), a control row (the steering scheme), sub-panel tabs and
// the privacy link. It also plays the short interface sounds other components ask for
// through its class-wide instance, so every scene that asks for them holds an active panel.
// Volume steps are heard at once but kept only when saved.

#include "engine/core/class_instance.h"
#include "engine/core/component.h"
#include "engine/math/color.h"

#include <string>
#include <vector>

namespace hs {

class AudioSource;
class GlobalManager;

namespace ui {
class Image;
class Text;
}  // namespace ui

class Settings_Manager : public Component {
  HS_COMPONENT(Settings_Manager)
 public:
  // The panel activated last.
  static Settings_Manager* instance(World& world) { return ClassInstance<Settings_Manager>::get(world); }

  static constexpr int kSegments = 10;

  Ref<GlobalManager> globalManager;
  std::vector<Ref<ui::Image>> sfxImages, musicImages;  // the bars' segments, at least ten each
  // A segment shows the sprite when one is given, else its colour.
  std::string selected_sound_sprite, unselected_sound_sprite;
  Color selected_sound_color{0.2f, 0.75f, 1.0f, 1.0f};
  Color unselected_sound_color{0.23f, 0.27f, 0.35f, 1.0f};
  Ref<ui::Text> musicValueText, sfxValueText;  // "70%" beside each bar; either may be absent
  std::vector<Ref<ui::Image>> graphicsImages;  // Low, Medium, High
  std::string selected_graphics_sprite, unselected_graphics_sprite;
  Color selected_graphics_color{0.18f, 0.75f, 0.44f, 1.0f};
  Color unselected_graphics_color{0.23f, 0.27f, 0.35f, 1.0f};
  std::vector<Ref<ui::Image>> resolutionImages;  // automatic, full; lit as the graphics row is
  std::vector<Ref<ui::Image>> ControlsImages;  // the steering schemes, in settings::kSteeringOptions order
  Color selectedColor{0.18f, 0.75f, 0.44f, 1.0f};
  Color unselectedColor{0.23f, 0.27f, 0.35f, 1.0f};
  std::vector<Ref<GameObject>> settingPanals;  // the sub-panels the tabs switch between
  std::vector<Ref<ui::Image>> settingTabs;     // the tab of each sub-panel, lit while it is open
  Color selectedTabColor{0.2f, 0.75f, 1.0f, 1.0f};
  Color unselectedTabColor{0.16f, 0.2f, 0.27f, 1.0f};
  std::string privacyLink;  // the privacy policy page, opened in the browser

  int music_volume = 0;      // lit segments, 0..10
  int sfx_volume = 0;
  float music_temp = 0.0f;   // the volumes being edited, 0..1
  float sfx_temp = 0.0f;
  float musicvolume = 0.0f;  // the volumes loaded or saved last
  float sfxvolume = 0.0f;

  // Plays the interface sounds; may be absent. (The music needs no source here: the music
  // bar sets the music group, which every music source plays in.)
  Ref<AudioSource> sfxSource;
  std::string ButtonClick, AirWrench, RewardButton, PanalOpen, Gift, cardMove, cardFade, carUnlock;

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDestroy() override;

  void SetUpSettings();
  void SetUpMusic();
  void SetUpSFX();
  void SetUpGraphics();
  void SetUpResolution();
  void SetUpControls();
  void AddMusic();
  void minusMusic();
  void AddSfx();
  void minusSfx();
  void saveMusicSfxValue();
  void SelectGraphicsSetting(int i);
  void SelectResolutionSetting(int i);
  void SelectControls(int i);
  void OpenPanal(GameObject* obj);
  void PrivacyPolicy();

  void PlayBtnClick();
  void PlayAirWrenchSound();
  void PlayRewardSound();
  void PlayPanalOpenSound();
  void PlayGiftSound();
  void PlayCardmoveSound();
  void PlayCardFadeSound();
  void PlayCarunlockSound();

 private:
  void showBar(std::vector<Ref<ui::Image>>& segments, ui::Text* value, int lit);
  void showChoice(std::vector<Ref<ui::Image>>& options, int chosen);  // lit as the graphics row
  void showTabs();  // the open sub-panel's tab lit
  void playInterfaceSound(const std::string& clip);
  void previewVolumes();  // the edited volumes, heard before they are saved
};

}  // namespace hs

/*
 * Loads the stored settings into the panel on every activation, then lets the player edit them in
 * two different ways. Volume steps change only music_temp and sfx_temp, which previewVolumes makes
 * audible at once and saveMusicSfxValue alone writes to the store. The graphics, resolution and
 * control rows store and apply a choice the moment it is made, and loading goes through the same
 * Select methods, so activation also writes the values back. Activation also makes this panel the
 * class-wide instance that plays interface sounds.
 */
#include "game/frontend/Settings_Manager.h"

#include "engine/audio/audio_source.h"
#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/runtime/application.h"
#include "engine/storage/saved_preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/AudioManager_GP.h"
#include "game/frontend/StoredSettings.h"
#include "game/gameplay/GameManager.h"
#include "game/state/GlobalManager.h"
#include "game/state/PreferenceKeys.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hs {

HS_REGISTER_COMPONENT(Settings_Manager);

void Settings_Manager::reflect(Reflector& r) {
  r.field("globalManager", globalManager);
  r.field("sfxImages", sfxImages);
  r.field("musicImages", musicImages);
  r.field("selected_sound_sprite", selected_sound_sprite);
  r.field("unselected_sound_sprite", unselected_sound_sprite);
  r.field("selected_sound_color", selected_sound_color);
  r.field("unselected_sound_color", unselected_sound_color);
  r.field("musicValueText", musicValueText);
  r.field("sfxValueText", sfxValueText);
  r.field("graphicsImages", graphicsImages);
  r.field("selected_graphics_sprite", selected_graphics_sprite);
  r.field("unselected_graphics_sprite", unselected_graphics_sprite);
  r.field("selected_graphics_color", selected_graphics_color);
  r.field("unselected_graphics_color", unselected_graphics_color);
  r.field("resolutionImages", resolutionImages);
  r.field("ControlsImages", ControlsImages);
  r.field("selectedColor", selectedColor);
  r.field("unselectedColor", unselectedColor);
  r.field("settingPanals", settingPanals);
  r.field("settingTabs", settingTabs);
  r.field("selectedTabColor", selectedTabColor);
  r.field("unselectedTabColor", unselectedTabColor);
  r.field("privacyLink", privacyLink);
  r.field("sfxSource", sfxSource);
  r.field("ButtonClick", ButtonClick);
  r.field("AirWrench", AirWrench);
  r.field("RewardButton", RewardButton);
  r.field("PanalOpen", PanalOpen);
  r.field("Gift", Gift);
  r.field("cardMove", cardMove);
  r.field("cardFade", cardFade);
  r.field("carUnlock", carUnlock);
  r.action("AddMusic", &Settings_Manager::AddMusic);
  r.action("minusMusic", &Settings_Manager::minusMusic);
  r.action("AddSfx", &Settings_Manager::AddSfx);
  r.action("minusSfx", &Settings_Manager::minusSfx);
  r.action("saveMusicSfxValue", &Settings_Manager::saveMusicSfxValue);
  r.action("SelectGraphicsSetting", &Settings_Manager::SelectGraphicsSetting);
  r.action("SelectResolutionSetting", &Settings_Manager::SelectResolutionSetting);
  r.action("SelectControls", &Settings_Manager::SelectControls);
  r.action("OpenPanal", &Settings_Manager::OpenPanal);
  r.action("PrivacyPolicy", &Settings_Manager::PrivacyPolicy);
  r.action("PlayBtnClick", &Settings_Manager::PlayBtnClick);
  r.action("PlayPanalOpenSound", &Settings_Manager::PlayPanalOpenSound);
  r.action("PlayGiftSound", &Settings_Manager::PlayGiftSound);
  r.action("PlayCardFadeSound", &Settings_Manager::PlayCardFadeSound);
  r.action("PlayCarunlockSound", &Settings_Manager::PlayCarunlockSound);
}

void Settings_Manager::onEnable() {
  // The panel activated last serves the interface sounds, even over an earlier live one.
  if (Settings_Manager* held = instance(world())) ClassInstance<Settings_Manager>::release(*held);
  ClassInstance<Settings_Manager>::claim(*this);
  // Must run before SetUpSettings. In the reverse order an absent graphics choice would be read as
  // 0, stored and applied by the graphics row, and the first-run write would then record that
  // quality instead of the one the device was running at.
  settings::writeFirstRunSettings(world());
  SetUpSettings();
}

// The claim is given up here on destruction and not on mere deactivation; until then only the
// activation of another panel takes it away.
void Settings_Manager::onDestroy() { ClassInstance<Settings_Manager>::release(*this); }

void Settings_Manager::SetUpSettings() {
  storage::PreferenceStore& store = storage::preferences(world());
  // Both volumes are read before either bar is set up, because SetUpMusic and SetUpSFX each send
  // the pair to the audio groups. Reading the effects volume later would briefly play the effects
  // at a stale level. Reloading also drops steps that were never saved.
  sfx_temp = sfxvolume = prefs::Sfx.read(store);
  music_temp = musicvolume = prefs::Music.read(store);
  SetUpMusic();
  SetUpSFX();
  SetUpGraphics();
  SetUpResolution();
  SetUpControls();
  showTabs();
}

// Writes the percentage from the segment count, not from the raw volume, so text and bar agree:
// lit 7 gives "70%" and lights indices 0 to 6. The text is updated even when the bar has no
// images, images past the tenth are left alone, and empty references are skipped without shifting
// the others.
void Settings_Manager::showBar(std::vector<Ref<ui::Image>>& segments, ui::Text* value, int lit) {
  if (value) value->text = std::to_string(lit * 10) + "%";
  for (int i = 0; i < int(segments.size()) && i < kSegments; ++i) {
    ui::Image* segment = segments[std::size_t(i)].get();
    if (!segment) continue;
    const bool on = i < lit;
    const std::string& sprite = on ? selected_sound_sprite : unselected_sound_sprite;
    segment->sprite = sprite;
    segment->color = on ? selected_sound_color : unselected_sound_color;
  }
}

// Steps of 0.1 summed in float drift: 0.35 + 0.1 * 6 is 0.9499..., which must still light
// nine segments, not eight.
int litSegments(float volume) { return std::clamp(int(std::floor(volume * 10.0f + 1e-3f)), 0, Settings_Manager::kSegments); }

// Redraws from the edited volume and not the stored one, so it serves loading, each step and
// saving alike.
void Settings_Manager::SetUpMusic() {
  music_volume = litSegments(music_temp);
  previewVolumes();
  showBar(musicImages, musicValueText.get(), music_volume);
}

void Settings_Manager::SetUpSFX() {
  sfx_volume = litSegments(sfx_temp);
  previewVolumes();
  showBar(sfxImages, sfxValueText.get(), sfx_volume);
}

void Settings_Manager::previewVolumes() {
  // The cap matters because the plus buttons test before they add: from 0.95 the volume is still
  // below 1, so a step takes it to about 1.05. The group then plays at 1.0, and litSegments limits
  // the bar to ten segments.
  settings::applyVolumes(world(), std::min(music_temp, 1.0f), std::min(sfx_temp, 1.0f));
}

void Settings_Manager::AddMusic() {
  if (music_temp < 1.0f) music_temp += 0.1f;
  SetUpMusic();
  PlayBtnClick();
}

void Settings_Manager::minusMusic() {
  // Anything at or below 0.1 goes straight to zero, so the volume cannot turn negative: 0.35 steps
  // through 0.25, 0.15 and 0.05 to 0.
  music_temp = music_temp > 0.1f ? music_temp - 0.1f : 0.0f;
  SetUpMusic();
  PlayBtnClick();
}

void Settings_Manager::AddSfx() {
  if (sfx_temp < 1.0f) sfx_temp += 0.1f;
  SetUpSFX();
  PlayBtnClick();
}

void Settings_Manager::minusSfx() {
  sfx_temp = sfx_temp > 0.1f ? sfx_temp - 0.1f : 0.0f;
  SetUpSFX();
  PlayBtnClick();
}

// Makes the edited volumes the kept ones: the in-memory copies and both stored keys change
// together, then the bars are redrawn and the groups set again.
void Settings_Manager::saveMusicSfxValue() {
  storage::PreferenceStore& store = storage::preferences(world());
  sfxvolume = sfx_temp;
  musicvolume = music_temp;
  prefs::Music.write(store, music_temp);
  prefs::Sfx.write(store, sfx_temp);
  SetUpMusic();
  SetUpSFX();
  GameManager* gameplay = GameManager::Instance(world());
  // The gameplay audio is told only when the shared state says a level is the active scene and a
  // GameManager exists; elsewhere the group volumes set above are all that changes.
  if (globalManager && globalManager->activeScene == ActiveScene::GamePlay && gameplay)
    if (AudioManager_GP* audio = AudioManager_GP::Instance(world())) audio->ChangeSFXVolumes();
  PlayBtnClick();
}

void Settings_Manager::SetUpGraphics() {
  // An absent key counts as option 0 here. Selecting the value that was read also brings an
  // out-of-range number back into the row and stores it corrected.
  SelectGraphicsSetting(prefs::Graphics.read(storage::preferences(world()), 0));
}

// Lights exactly the image at the chosen index and resets the others, so no earlier selection has
// to be remembered. Callers clamp the index first; a row with fewer images than options may end up
// with none lit.
void Settings_Manager::showChoice(std::vector<Ref<ui::Image>>& options, int chosen) {
  for (std::size_t k = 0; k < options.size(); ++k) {
    ui::Image* option = options[k].get();
    if (!option) continue;
    const bool on = int(k) == chosen;
    option->sprite = on ? selected_graphics_sprite : unselected_graphics_sprite;
    option->color = on ? selected_graphics_color : unselected_graphics_color;
  }
}

void Settings_Manager::SelectGraphicsSetting(int i) {
  // A panel without a graphics row must leave the setting alone: returning here keeps
  // SetUpGraphics from storing and applying option 0 for a choice the player cannot see.
  if (graphicsImages.empty()) return;
  i = std::clamp(i, 0, settings::kGraphicsOptionCount - 1);
  showChoice(graphicsImages, i);
  prefs::Graphics.write(storage::preferences(world()), i);
  settings::applyGraphics(world(), i);
}

void Settings_Manager::SetUpResolution() {
  SelectResolutionSetting(prefs::Resolution.read(storage::preferences(world())));
}

void Settings_Manager::SelectResolutionSetting(int i) {
  // As with graphics, a panel without this row neither stores nor applies anything.
  if (resolutionImages.empty()) return;
  i = std::clamp(i, 0, settings::kResolutionOptionCount - 1);
  showChoice(resolutionImages, i);
  prefs::Resolution.write(storage::preferences(world()), i);
  // Runs at every activation too, which does not disturb an automatic scale already in use, since
  // applyResolution leaves a running one as it is.
  settings::applyResolution(world(), i);
}

void Settings_Manager::SetUpControls() {
  SelectControls(prefs::Controls.read(storage::preferences(world()), 0));
}

void Settings_Manager::SelectControls(int i) {
  // Unlike the two rows above, there is no early return for an empty image list: the scheme is
  // stored and applied even when the panel has nothing to light.
  i = std::clamp(i, 0, settings::kSteeringOptionCount - 1);
  for (std::size_t k = 0; k < ControlsImages.size(); ++k)
    if (ui::Image* option = ControlsImages[k].get()) option->color = int(k) == i ? selectedColor : unselectedColor;
  // Stored, unlike a mere highlight: the next level starts with the scheme chosen here.
  prefs::Controls.write(storage::preferences(world()), i);
  settings::applySteering(world(), i);
}

// Closes every listed sub-panel before opening the requested one, which is usually in that list
// and would be closed again if the order were swapped. A null or already open panel switches
// nothing, but the tabs are still refreshed and the click still plays.
void Settings_Manager::OpenPanal(GameObject* obj) {
  if (obj && !obj->activeSelf()) {
    for (const Ref<GameObject>& panel : settingPanals)
      if (panel) panel->setActive(false);
    obj->setActive(true);
  }
  // Has to follow the switch, because the tab colours are worked out from which panels are active
  // now.
  showTabs();
  PlayBtnClick();
}

// Tabs and sub-panels are paired by index, so both lists must keep the same order. Tabs beyond the
// last panel keep their colour, and a tab whose panel reference is empty is shown as unselected.
void Settings_Manager::showTabs() {
  for (std::size_t k = 0; k < settingTabs.size() && k < settingPanals.size(); ++k)
    if (ui::Image* tab = settingTabs[k].get())
      tab->color = settingPanals[k] && settingPanals[k]->activeSelf() ? selectedTabColor : unselectedTabColor;
}

void Settings_Manager::PrivacyPolicy() {
  if (!world().system<Application>().openLink(privacyLink))
    log::warn("the privacy policy link '{}' could not be opened", privacyLink);
}

void Settings_Manager::playInterfaceSound(const std::string& clip) {
  // The effects group carries the player's effects volume; scaling here as well would apply
  // it twice.
  if (sfxSource && !clip.empty()) sfxSource->playOneShot(clip);
}

void Settings_Manager::PlayBtnClick() { playInterfaceSound(ButtonClick); }
void Settings_Manager::PlayAirWrenchSound() { playInterfaceSound(AirWrench); }
void Settings_Manager::PlayRewardSound() { playInterfaceSound(RewardButton); }
void Settings_Manager::PlayPanalOpenSound() { playInterfaceSound(PanalOpen); }
void Settings_Manager::PlayGiftSound() { playInterfaceSound(Gift); }
void Settings_Manager::PlayCardmoveSound() { playInterfaceSound(cardMove); }
void Settings_Manager::PlayCardFadeSound() { playInterfaceSound(cardFade); }
void Settings_Manager::PlayCarunlockSound() { playInterfaceSound(carUnlock); }

}  // namespace hs

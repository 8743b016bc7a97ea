/*
 * Switches the background music setting and paints the on and off labels and their backgrounds to
 * match. The start asks globalManager for the saved state and then runs the same TurnOnMusic or
 * TurnOffMusic as a tap does. Each of them repaints through show, applies the state to the sound
 * and records it as 1 or 0.
 */
#include "game/frontend/SSettingManager.h"

#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/StoredSettings.h"
#include "game/state/GlobalManager.h"

namespace hs {

HS_REGISTER_COMPONENT(SSettingManager);

void SSettingManager::reflect(Reflector& r) {
  r.field("musicOffBg", MusicUI.musicOffBg);
  r.field("musicOnBg", MusicUI.musicOnBg);
  r.field("musicOfftxt", MusicUI.musicOfftxt);
  r.field("MusicOnTxt", MusicUI.MusicOnTxt);
  r.field("soundOnBgColor", MusicUI.soundOnBgColor);
  r.field("soundOffBgColor", MusicUI.soundOffBgColor);
  r.field("SoundOffTextColor", MusicUI.SoundOffTextColor);
  r.field("SoundOnTextColor", MusicUI.SoundOnTextColor);
  r.field("globalManager", globalManager);
  r.action("TurnOnMusic", &SSettingManager::TurnOnMusic);
  r.action("TurnOffMusic", &SSettingManager::TurnOffMusic);
}

void SSettingManager::start() {
  // Without a globalManager there is no saved state to ask for, and the music counts as on.
  if (!globalManager || globalManager->isBgMusicON(world())) TurnOnMusic();
  else TurnOffMusic();
}

void SSettingManager::show(bool on) {
  const SoundUI& ui = MusicUI;
  // The "On" colours mark the side that is chosen, not the on label itself: when on is false, the
  // off label and its background take them and the on side gets the "Off" colours.
  const Color lit = on ? ui.SoundOnTextColor : ui.SoundOffTextColor;
  const Color dim = on ? ui.SoundOffTextColor : ui.SoundOnTextColor;
  if (ui.MusicOnTxt) ui.MusicOnTxt->color = lit;
  if (ui.musicOfftxt) ui.musicOfftxt->color = dim;
  if (ui.musicOnBg) ui.musicOnBg->color = on ? ui.soundOnBgColor : ui.soundOffBgColor;
  if (ui.musicOffBg) ui.musicOffBg->color = on ? ui.soundOffBgColor : ui.soundOnBgColor;
}

void SSettingManager::TurnOnMusic() {
  show(true);
  settings::applySoundOn(world(), true);
  if (globalManager) globalManager->SetBgMusicStatus(world(), 1);
}

void SSettingManager::TurnOffMusic() {
  show(false);
  settings::applySoundOn(world(), false);
  if (globalManager) globalManager->SetBgMusicStatus(world(), 0);
}

}  // namespace hs

/*
 * Moves the play button between its waiting and pressed states: enabling it shows and restarts the
 * glow, while PlayAnim raises the blocker, plays the clip, hides the glow and restarts the wheel
 * and wall animations. Missing references are skipped, and the remaining steps still run.
 */
#include "game/frontend/PlayBtnAnim.h"

#include "engine/audio/audio_source.h"
#include "engine/content/reflect.h"
#include "engine/core/world.h"
#include "engine/storage/saved_preferences.h"
#include "game/state/PreferenceKeys.h"
#include "engine/ui/image.h"
#include "game/frontend/TweenAnimation.h"

namespace hs {

HS_REGISTER_COMPONENT(PlayBtnAnim);

void PlayBtnAnim::reflect(Reflector& r) {
  r.field("Wheel", Wheel);
  r.field("Wall", Wall);
  r.field("Light", Light);
  r.field("Source", Source);
  r.field("sound", sound);
  r.field("NoTouchArea", NoTouchArea);
  r.action("PlayAnim", &PlayBtnAnim::PlayAnim);
  r.action("PlaySound", &PlayBtnAnim::PlaySound);
}

void PlayBtnAnim::onEnable() {
  if (!Light) return;
  // PlayAnim switches this object off, so it has to be active again before its animation restarts.
  Light->gameObject().setActive(true);
  Light->DORestart();
}

void PlayBtnAnim::PlayAnim() {
  if (NoTouchArea) {
    NoTouchArea->gameObject().setActive(true);
    NoTouchArea->setEnabled(true);
  }
  PlaySound();
  if (Light) Light->gameObject().setActive(false);
  for (TweenAnimation* t : {Wheel.get(), Wall.get()})
    if (t) t->DORestart();
}

void PlayBtnAnim::PlaySound() {
  // The level is read at each press, so a changed Sfx preference applies to the next one.
  if (Source && !sound.empty()) Source->playOneShot(sound, prefs::Sfx.read(storage::preferences(world()), 0.0f));
}

}  // namespace hs

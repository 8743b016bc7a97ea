/*
 * Makes the listener enabled last the one the audio system uses; disabling clears that slot only
 * if it still holds this listener.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"

namespace hs {

HS_REGISTER_COMPONENT(AudioListener);

void AudioListener::onEnable() { world().system<AudioSystem>().listener_.reset(this); }

void AudioListener::onDisable() {
  AudioSystem& audio = world().system<AudioSystem>();
  if (audio.listener_.get() == this) audio.listener_.reset();
}

}  // namespace hs

/*
 * Runs a source's playing state on a clock of its own and passes each change on to a device voice
 * when there is one. The first sound played joins the source to the audio system, and detach()
 * undoes that along with the voice, the stream and the one-shots. play() picks between streaming a
 * clip and playing its whole buffer, while advance() moves the clock and wraps or ends it.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_system.h"
#include "engine/content/reflect.h"
#include "engine/log/log.h"

#include <algorithm>
#include <cmath>

namespace hs {

HS_REGISTER_COMPONENT(AudioSource);

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() { detach(); }

void AudioSource::reflect(Reflector& r) {
  r.field("clip", clip);
  r.field("volume", volume);
  r.field("pitch", pitch);
  r.field("loop", loop);
  r.field("playOnAwake", playOnAwake);
  r.field("mute", mute);
  r.field("group", group);
  r.field("spatial", spatial);
  r.field("minDistance", minDistance, Range::positive(kMaxContentDistance));
  r.field("maxDistance", maxDistance, Range::positive(kMaxContentDistance));
}

AudioSystem& AudioSource::system() {
  if (!system_) {
    system_ = &world().system<AudioSystem>();
    // The system keeps a raw pointer to this source, so detach() has to take it out before the
    // source is destroyed.
    system_->sources_.push_back(this);
  }
  return *system_;
}

void AudioSource::detach() {
  if (!system_) return;
  // The stream goes before the voice, because its destructor takes its buffers off that voice.
  // Clearing system_ at the end makes a second call do nothing.
  stream_.reset();
  system_->releaseOneShots(*this);
  if (system_->device_) system_->device_->deleteSource(voice_);
  voice_ = 0;
  std::erase(system_->sources_, this);
  system_ = nullptr;
}

void AudioSource::play() {
  if (clip.empty()) {
    log::warn("{}: AudioSource has no clip to play", gameObject().path());
    return;
  }
  AudioSystem& audio = system();
  playing_ = audio.clip(clip);
  // State and time are set before the device is looked at, so a source without sound output still
  // counts as playing.
  state_ = playing_ ? State::Playing : State::Stopped;
  time_ = 0.0;
  OpenAlDevice* device = audio.device_.get();
  if (!device) return;
  // Takes the old stream's buffers off the voice before the voice is given another clip.
  stream_.reset();
  if (!playing_) {
    device->stop(voice_);
    return;
  }
  // stop() keeps the voice, so one is created only when the source holds none.
  if (!voice_) voice_ = device->createSource();
  if (playing_->streamed()) {
    std::string whyNot;
    std::unique_ptr<OggVorbisReader> reader = OggVorbisReader::open(playing_->encoded, whyNot);
    if (!reader) return;  // it opened when the clip was loaded: only memory could fail here
    stream_ = std::make_unique<AudioStream>(*device, std::move(reader));
    stream_->start(voice_, voiceSettings());
  } else if (playing_->buffer) {
    device->play(voice_, playing_->buffer, voiceSettings());
  }
}

void AudioSource::playOneShot(std::string_view clipPath, float volumeScale) {
  system().playOneShot(*this, clipPath, volumeScale);
}

void AudioSource::pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  if (!system_ || !system_->device_) return;
  system_->device_->pause(voice_);
  system_->forEachOneShot(*this, [](OpenAlDevice& device, unsigned voice) { device.pause(voice); });
}

void AudioSource::unpause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  if (!system_ || !system_->device_) return;
  system_->device_->resume(voice_);
  system_->forEachOneShot(*this, [](OpenAlDevice& device, unsigned voice) { device.resume(voice); });
}

void AudioSource::stop() {
  // There is no check of the state here, so one-shots are silenced even when the source's own clip
  // has already ended.
  state_ = State::Stopped;
  time_ = 0.0;
  stream_.reset();
  if (!system_ || !system_->device_) return;
  system_->device_->stop(voice_);
  system_->forEachOneShot(*this, [](OpenAlDevice& device, unsigned voice) { device.stop(voice); });
}

void AudioSource::onEnable() {
  if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() { stop(); }

VoiceSettings AudioSource::voiceSettings(float volumeScale) const {
  VoiceSettings settings;
  const float groupVolume = system_ ? system_->groupVolume(group) : 1.0f;
  // Only `volume` is held to 0 to 1; volumeScale is just kept from going negative and can raise
  // the level. A volume of 0.5, a scale of 2 and a group at 0.8 give 0.8. Before the source has
  // joined the system, the group counts as 1.
  settings.gain = mute ? 0.0f : clamp01(volume) * std::max(volumeScale, 0.0f) * groupVolume;
  settings.pitch = pitch;
  settings.loop = loop;
  settings.spatial = spatial;
  settings.position = transform().position();
  settings.minDistance = minDistance;
  settings.maxDistance = maxDistance;
  return settings;
}

void AudioSource::advance(double realSeconds) {
  if (state_ != State::Playing || !playing_) return;
  // The clock runs at the pitch: at pitch 2, half a real second moves it on by one second of clip.
  // At 0 or below it stands still, so the clip does not end by itself.
  time_ += realSeconds * std::max(pitch, 0.0f);
  if (time_ < playing_->duration) return;
  if (loop && playing_->duration > 0.0) {
    // The remainder copes with a step longer than the clip: in a looping 2 second clip, 4.3
    // seconds on from 1.9 is 6.2, which wraps to 0.2.
    time_ = std::fmod(time_, playing_->duration);
  } else {
    state_ = State::Stopped;
    time_ = 0.0;
    stream_.reset();
  }
}

}  // namespace hs

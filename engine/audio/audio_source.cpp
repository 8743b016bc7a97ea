#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/content/reflect.h"
#include "engine/log/log.h"

#include <algorithm>
#include <cmath>

namespace hs {

HS_REGISTER_COMPONENT(AudioSource);

AudioSource::~AudioSource() { detach(); }

void AudioSource::reflect(Reflector& r) {
  r.field("clip", clip);
  r.field("volume", volume);
  r.field("pitch", pitch);
  r.field("loop", loop);
  r.field("playOnAwake", playOnAwake);
  r.field("mute", mute);
  r.field("spatial", spatial);
}

AudioSystem& AudioSource::system() {
  if (!system_) {
    system_ = &world().system<AudioSystem>();
    system_->sources_.push_back(this);
  }
  return *system_;
}

void AudioSource::detach() {
  if (!system_) return;
  if (system_->device_) {
    system_->device_->deleteSource(voice_);
    for (unsigned voice : oneShotVoices_) system_->device_->deleteSource(voice);
  }
  voice_ = 0;
  oneShotVoices_.clear();
  std::erase(system_->sources_, this);
  system_ = nullptr;
}

template <class F> void AudioSource::forEachVoice(F&& call) {
  if (!system_ || !system_->device_) return;
  call(*system_->device_, voice_);
  for (unsigned voice : oneShotVoices_) call(*system_->device_, voice);
}

void AudioSource::play() {
  if (clip.empty()) {
    log::warn("{}: AudioSource has no clip to play", gameObject().path());
    return;
  }
  AudioSystem& audio = system();
  playing_ = audio.clip(clip);
  state_ = playing_ ? State::Playing : State::Stopped;
  time_ = 0.0;
  OpenAlDevice* device = audio.device_.get();
  if (!device) return;
  if (!playing_ || !playing_->buffer) {
    device->stop(voice_);
    return;
  }
  if (!voice_) voice_ = device->createSource();
  device->play(voice_, playing_->buffer, voiceSettings());
}

void AudioSource::playOneShot(std::string_view clipPath, float volumeScale) {
  AudioSystem& audio = system();
  const AudioClip* shot = audio.clip(clipPath);
  OpenAlDevice* device = audio.device_.get();
  if (!shot || !shot->buffer || !device) return;
  // A voice whose sound has ended is taken again before a new one is made.
  auto idle = std::find_if(oneShotVoices_.begin(), oneShotVoices_.end(),
                           [device](unsigned voice) { return device->isFinished(voice); });
  unsigned voice = idle != oneShotVoices_.end() ? *idle : device->createSource();
  if (!voice) return;
  if (idle == oneShotVoices_.end()) oneShotVoices_.push_back(voice);
  VoiceSettings settings = voiceSettings(volumeScale);
  settings.loop = false;
  device->play(voice, shot->buffer, settings);
}

void AudioSource::pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  forEachVoice([](OpenAlDevice& device, unsigned voice) { device.pause(voice); });
}

void AudioSource::unpause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  forEachVoice([](OpenAlDevice& device, unsigned voice) { device.resume(voice); });
}

void AudioSource::stop() {
  state_ = State::Stopped;
  time_ = 0.0;
  forEachVoice([](OpenAlDevice& device, unsigned voice) { device.stop(voice); });
}

void AudioSource::onEnable() {
  if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() { stop(); }

VoiceSettings AudioSource::voiceSettings(float volumeScale) const {
  VoiceSettings settings;
  settings.gain = mute ? 0.0f : clamp01(volume) * std::max(volumeScale, 0.0f);
  settings.pitch = pitch;
  settings.loop = loop;
  settings.spatial = spatial;
  settings.position = transform().position();
  return settings;
}

void AudioSource::advance(double realSeconds) {
  if (state_ != State::Playing || !playing_) return;
  time_ += realSeconds * std::max(pitch, 0.0f);
  if (time_ < playing_->duration) return;
  if (loop && playing_->duration > 0.0) {
    time_ = std::fmod(time_, playing_->duration);
  } else {
    state_ = State::Stopped;
    time_ = 0.0;
  }
}

}  // namespace hs

#include "engine/audio/audio_system.h"

#include "engine/audio/audio_source.h"
#include "engine/content/content_library.h"
#include "engine/log/log.h"
#include "engine/storage/files.h"

namespace hs {

AudioSystem::AudioSystem(World& world) : world_(world) {
  const AudioSettings& settings = world.description().audio;
  switch (settings.output) {
    case AudioOutput::Device: device_ = OpenAlDevice::openPlayback(settings.deviceName); break;
    case AudioOutput::Loopback: device_ = OpenAlDevice::openLoopback(settings.loopbackSampleRate); break;
    case AudioOutput::Silent: break;
  }
  updateListener();
}

AudioSystem::~AudioSystem() {
  // Sources outlive the system only in a world torn down out of order; they go quiet.
  for (AudioSource* source : std::vector<AudioSource*>(sources_)) source->detach();
  if (device_)
    for (const auto& [path, clip] : clips_)
      if (clip && clip->buffer) device_->deleteBuffer(clip->buffer);
}

const AudioClip* AudioSystem::clip(std::string_view path) {
  if (auto known = clips_.find(path); known != clips_.end()) return known->second.get();
  std::unique_ptr<AudioClip>& slot = clips_[std::string(path)];
  const std::optional<std::string> bytes = storage::readFile(world_.system<ContentLibrary>().resolve(path));
  std::string whyNot = "no such file";
  const std::optional<PcmSound> sound = bytes ? decodeWav(*bytes, whyNot) : std::nullopt;
  if (!sound) {
    log::warn("audio clip '{}' cannot be played ({}): it stays silent", path, whyNot);
    return nullptr;
  }
  slot = std::make_unique<AudioClip>();
  slot->duration = sound->duration();
  if (device_) slot->buffer = device_->createBuffer(*sound);
  return slot.get();
}

void AudioSystem::setMasterVolume(float volume) {
  masterVolume_ = clamp01(volume);
  updateListener();
}

std::vector<float> AudioSystem::renderOutput(int frames) {
  return device_ ? device_->render(frames) : std::vector<float>{};
}

void AudioSystem::run(World& world, Phase phase) {
  if (phase == Phase::Update) {
    // Sound runs in real time: a paused game (time scale 0) still hears its music.
    for (AudioSource* source : sources_) source->advance(world.time().unscaledDeltaTime);
    return;
  }
  if (!device_) return;
  updateListener();
  for (AudioSource* source : sources_)
    if (source->voice_ && source->state_ != AudioSource::State::Stopped)
      device_->update(source->voice_, source->voiceSettings());
}

void AudioSystem::updateListener() {
  if (!device_) return;
  if (AudioListener* listener = listener_.get())
    device_->setListener(listener->transform().position(), listener->transform().rotation(), masterVolume_);
  else
    device_->setListener(Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f), masterVolume_);
}

}  // namespace hs

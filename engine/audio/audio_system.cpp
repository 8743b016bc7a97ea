/*
 * Loads sound clips, mixes one-shot effects through a pool of device voices, and keeps those
 * voices in step with their sources and the listener. clip() turns a content path into a cached
 * clip, which playOneShot() puts on a voice chosen by voiceForOneShot(). A one-shot voice sits
 * either in oneShots_ while it sounds or in idleVoices_ until it is wanted again. run() advances
 * the clocks in the Update phase and otherwise sends listener, sources and one-shots to the
 * device, in that order. Without a device the clocks still advance and clips carry just a
 * duration.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/ogg_vorbis.h"
#include "engine/content/content_library.h"
#include "engine/log/log.h"
#include "engine/storage/files.h"

#include <algorithm>

namespace hs {
namespace {

bool isOgg(std::string_view bytes) { return bytes.substr(0, 4) == "OggS"; }

}  // namespace

AudioSystem::AudioSystem(World& world) : world_(world) {
  const AudioSettings& settings = world.description().audio;
  // An open that fails gives null, which leaves the same state as Silent output, so later code
  // tests device_ and not the setting.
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
  if (!device_) return;
  // OpenAL will not delete a buffer that is still attached to a source, so voices go before the
  // clips' buffers.
  for (unsigned voice : idleVoices_) device_->deleteSource(voice);
  for (const auto& [path, clip] : clips_)
    if (clip && clip->buffer) device_->deleteBuffer(clip->buffer);
}

const AudioClip* AudioSystem::clip(std::string_view path) {
  if (auto known = clips_.find(path); known != clips_.end()) return known->second.get();
  // The empty slot is made before loading. If loading fails it stays null, and the next request
  // for this path returns that null at once, with no second read or warning.
  std::unique_ptr<AudioClip>& slot = clips_[std::string(path)];
  std::optional<std::string> bytes = storage::readFile(world_.system<ContentLibrary>().resolve(path));
  std::string whyNot = "no such file";
  auto clip = std::make_unique<AudioClip>();
  bool playable = false;
  if (bytes && isOgg(*bytes)) {
    // Only the headers are read here; the samples are decoded when there is a device to hear.
    std::unique_ptr<OggVorbisReader> reader = OggVorbisReader::open(*bytes, whyNot);
    if (reader) {
      clip->duration = reader->duration();
      playable = true;
      if (device_ && clip->duration > kStreamLongerThan) {
        // The reader above was given a copy, so the file's bytes are still whole here and can be
        // moved. At a limit of 8 seconds, a clip of exactly 8.0 is decoded at once and one of 8.1
        // is kept compressed.
        clip->encoded = std::move(*bytes);
      } else if (device_) {
        std::optional<PcmSound> sound = decodeOgg(std::move(*bytes), whyNot);
        playable = sound.has_value();
        // A buffer the device refuses comes back as 0. The clip still counts as playable and keeps
        // its duration, but playOneShot() ignores it.
        if (sound) clip->buffer = device_->createBuffer(*sound);
      }
    }
  } else if (bytes && device_) {
    if (std::optional<PcmSound> sound = decodeWav(*bytes, whyNot)) {
      clip->duration = sound->duration();
      clip->buffer = device_->createBuffer(*sound);
      playable = true;
    }
  } else if (bytes) {
    // With no device the header alone gives the length, which is what the source clocks need.
    if (std::optional<double> seconds = wavDuration(*bytes, whyNot)) {
      clip->duration = *seconds;
      playable = true;
    }
  }
  if (!playable) {
    log::warn("audio clip '{}' cannot be played ({}): it stays silent", path, whyNot);
    return nullptr;
  }
  slot = std::move(clip);
  return slot.get();
}

void AudioSystem::setMasterVolume(float volume) {
  masterVolume_ = clamp01(volume);
  updateListener();
}

void AudioSystem::setMuted(bool muted) {
  muted_ = muted;
  updateListener();
}

void AudioSystem::setGroupVolume(AudioGroup group, float volume) { groupVolumes_[int(group)] = clamp01(volume); }

std::vector<float> AudioSystem::renderOutput(int frames) {
  return device_ ? device_->render(frames) : std::vector<float>{};
}

// Voices are reclaimed when asked, so one that finished since the last frame is not counted.
int AudioSystem::playingOneShots() {
  reclaimFinishedOneShots();
  return int(oneShots_.size());
}

// Streamed clips have no buffer and so cannot be one-shots; they return here without a sound.
void AudioSystem::playOneShot(AudioSource& owner, std::string_view clipPath, float volumeScale) {
  const AudioClip* shot = clip(clipPath);
  if (!shot || !shot->buffer || !device_) return;
  OneShot* slot = voiceForOneShot(shot);
  if (!slot) return;
  slot->owner = &owner;
  // A merged restart keeps the louder request: 0.9 followed within 0.05 s by 0.4 stays at 0.9. For
  // a new or taken-over voice the old scale counts as 0, so the new one applies.
  slot->scale = std::max(slot->clip == shot && slot->startedAt + kSameClipMergeSeconds > clock_ ? slot->scale : 0.0f,
                         volumeScale);
  slot->clip = shot;
  slot->startedAt = clock_;
  device_->play(slot->voice, shot->buffer, owner.voiceSettings(0.0f));
  // play() was given settings for a scale of 0 and perhaps a loop. This sets the real gain, clears
  // the loop, and refits the other one-shots now that there is one more.
  updateOneShots();
}

void AudioSystem::updateOneShots() {
  std::vector<VoiceSettings> settings;
  settings.reserve(oneShots_.size());
  float total = 0.0f;
  for (const OneShot& shot : oneShots_) {
    settings.push_back(shot.owner->voiceSettings(shot.scale));
    settings.back().loop = false;
    total += settings.back().gain;
  }
  // Four shots at gain 1.0 total 4.0, so with a budget of 2.0 each is scaled by 0.5. A total
  // within the budget is left alone.
  const float fit = total > kOneShotGainBudget ? kOneShotGainBudget / total : 1.0f;
  for (std::size_t i = 0; i < oneShots_.size(); ++i) {
    settings[i].gain *= fit;
    device_->update(oneShots_[i].voice, settings[i]);
  }
}

// Picks a voice by trying, in order: the same clip's newest if it has just started, the same
// clip's oldest at the per-clip limit, the quietest at the overall limit, then an idle or new
// voice. Null means the device has no voice to give. The pointer is into oneShots_, so it holds
// until that vector next changes.
AudioSystem::OneShot* AudioSystem::voiceForOneShot(const AudioClip* clip) {
  reclaimFinishedOneShots();
  // The same sound an instant ago: play that one again rather than stacking a copy on it.
  OneShot* newest = nullptr;
  OneShot* oldest = nullptr;
  int sameClip = 0;
  for (OneShot& shot : oneShots_) {
    if (shot.clip != clip) continue;
    ++sameClip;
    if (!newest || shot.startedAt > newest->startedAt) newest = &shot;
    if (!oldest || shot.startedAt < oldest->startedAt) oldest = &shot;
  }
  if (newest && newest->startedAt + kSameClipMergeSeconds > clock_) return newest;
  if (sameClip >= kMaxVoicesPerClip) return oldest;
  if (int(oneShots_.size()) >= kMaxOneShots) {
    // Compares the scales asked for, not the gains heard, so distance and the budget play no part
    // in the choice.
    auto quietest = std::min_element(oneShots_.begin(), oneShots_.end(), [](const OneShot& a, const OneShot& b) {
      return a.scale != b.scale ? a.scale < b.scale : a.startedAt < b.startedAt;
    });
    return &*quietest;
  }
  unsigned voice = 0;
  if (!idleVoices_.empty()) {
    voice = idleVoices_.back();
    idleVoices_.pop_back();
  } else {
    voice = device_->createSource();
  }
  if (!voice) return nullptr;
  oneShots_.push_back(OneShot{nullptr, nullptr, voice, 0.0f, clock_});
  return &oneShots_.back();
}

void AudioSystem::reclaimFinishedOneShots() {
  if (!device_) return;
  std::erase_if(oneShots_, [this](const OneShot& shot) {
    if (!device_->isFinished(shot.voice)) return false;
    idleVoices_.push_back(shot.voice);
    return true;
  });
}

// Each shot holds a plain pointer to its owner, which updateOneShots() follows, so an owner's
// shots must be released before it is destroyed.
void AudioSystem::releaseOneShots(AudioSource& owner) {
  std::erase_if(oneShots_, [&](const OneShot& shot) {
    if (shot.owner != &owner) return false;
    if (device_) device_->stop(shot.voice);
    idleVoices_.push_back(shot.voice);
    return true;
  });
}

void AudioSystem::run(World& world, Phase phase) {
  if (phase == Phase::Update) {
    // Sound runs in real time: a paused game (time scale 0) still hears its music.
    clock_ += world.time().unscaledDeltaTime;
    for (AudioSource* source : sources_) source->advance(world.time().unscaledDeltaTime);
    return;
  }
  if (!device_) return;
  updateListener();
  for (AudioSource* source : sources_) {
    if (!source->voice_ || source->state_ == AudioSource::State::Stopped) continue;
    const VoiceSettings settings = source->voiceSettings();
    if (source->stream_) {
      // Looping on the device would repeat the few queued buffers instead of the whole track. The
      // device is told not to loop, while pump() gets the real setting and wraps the decoder
      // round.
      VoiceSettings once = settings;
      once.loop = false;
      device_->update(source->voice_, once);
      // A paused stream is not pumped, since pump() starts a silent voice again.
      if (source->state_ == AudioSource::State::Playing) source->stream_->pump(settings);
    } else {
      device_->update(source->voice_, settings);
    }
  }
  reclaimFinishedOneShots();
  updateOneShots();
}

void AudioSystem::updateListener() {
  if (!device_) return;
  // Mute acts on the listener's gain alone, so masterVolume_ is intact when the sound comes back.
  const float gain = muted_ ? 0.0f : masterVolume_;
  if (AudioListener* listener = listener_.get())
    device_->setListener(listener->transform().position(), listener->transform().rotation(), gain);
  else
    device_->setListener(Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f), gain);
}

}  // namespace hs

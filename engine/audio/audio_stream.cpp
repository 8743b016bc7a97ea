#include "engine/audio/audio_stream.h"

namespace hs {

AudioStream::AudioStream(OpenAlDevice& device, std::unique_ptr<OggVorbisReader> reader)
    : device_(device), reader_(std::move(reader)) {
  for (unsigned& buffer : buffers_) buffer = device_.createStreamBuffer();
  scratch_.resize(std::size_t(kSecondsPerBuffer * reader_->sampleRate()) * std::size_t(reader_->channels()));
}

AudioStream::~AudioStream() {
  stop();
  for (unsigned buffer : buffers_)
    if (buffer) device_.deleteBuffer(buffer);
}

bool AudioStream::fill(unsigned buffer, bool loop) {
  const std::size_t wanted = scratch_.size() / std::size_t(reader_->channels());
  std::size_t got = reader_->read(scratch_.data(), wanted);
  // A looping track goes straight on from its first sample, in the same buffer.
  while (got < wanted && loop) {
    reader_->rewind();
    const std::size_t more = reader_->read(scratch_.data() + got * std::size_t(reader_->channels()), wanted - got);
    if (more == 0) break;  // nothing decodes: do not spin
    got += more;
  }
  if (got == 0) return false;
  device_.fillBuffer(buffer, scratch_.data(), got, reader_->channels(), reader_->sampleRate());
  device_.queueBuffer(voice_, buffer);
  return got == wanted;
}

void AudioStream::start(unsigned voice, const VoiceSettings& settings) {
  stop();
  voice_ = voice;
  reader_->rewind();
  ended_ = false;
  for (unsigned buffer : buffers_) {
    if (!buffer) continue;
    if (!fill(buffer, settings.loop)) {
      ended_ = true;
      break;
    }
  }
  VoiceSettings once = settings;
  once.loop = false;  // looping is the stream's; on the device it would repeat the queue
  device_.playQueued(voice_, once);
}

void AudioStream::pump(const VoiceSettings& settings) {
  if (!voice_) return;
  bool refilled = false;
  // At most each buffer once a frame: a voice the device keeps reporting as played through
  // (stopped, or taken over) must not hold the frame in an endless decode.
  for (std::size_t i = 0; i < buffers_.size() && !ended_; ++i) {
    const unsigned played = device_.unqueuePlayedBuffer(voice_);
    if (!played) break;
    ended_ = !fill(played, settings.loop);
    refilled = true;
  }
  if (refilled && device_.isFinished(voice_) && device_.queuedBuffers(voice_) > 0) {
    VoiceSettings once = settings;
    once.loop = false;
    device_.playQueued(voice_, once);
  }
}

void AudioStream::stop() {
  if (!voice_) return;
  device_.detachBuffers(voice_);
  voice_ = 0;
}

}  // namespace hs

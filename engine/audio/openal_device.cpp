/*
 * Wraps one OpenAL device and context, and turns the game's buffers, voices and listener into
 * calls on them. OpenAL acts on whichever context is current, so methods that touch it call
 * makeCurrent() first. Short sounds go through createBuffer() and play(); long ones cycle their
 * buffers through fillBuffer(), queueBuffer(), playQueued() and unqueuePlayedBuffer(). The name 0
 * stands for no object, and the methods taking a source do nothing with it, so a failed creation
 * needs no special care from callers.
 */
#include "engine/audio/openal_device.h"

#include "engine/log/log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

namespace hs {
namespace {

ALCdevice* asDevice(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* asContext(void* c) { return static_cast<ALCcontext*>(c); }

// OpenAL is right-handed with -z ahead; the game is left-handed with +z ahead.
Vec3 toAl(Vec3 v) { return {v.x, v.y, -v.z}; }

// OpenAL refuses a pitch of 0 or below; this is as slow as anyone would hear.
constexpr float kMinPitch = 0.01f;

// Extension functions are looked up at run time. The device argument is null because this one is
// needed before any device exists.
LPALCLOOPBACKOPENDEVICESOFT loopbackOpen() {
  return reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
}

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::openPlayback(const std::string& name) {
  ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  if (!device) {
    log::warn("no audio device{}: sound is off", name.empty() ? "" : " named '" + name + "'");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    log::warn("the audio device '{}' would not play: sound is off", alcGetString(device, ALC_DEVICE_SPECIFIER));
    // No OpenAlDevice exists yet to close the device, so it is closed by hand.
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context, false));
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::openLoopback(int sampleRate) {
  const auto open = alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") ? loopbackOpen() : nullptr;
  ALCdevice* device = open ? open(nullptr) : nullptr;
  if (!device) {
    log::warn("OpenAL cannot render offline here: sound is off");
    return nullptr;
  }
  // Pairs of key and value, ended by 0. Stereo float here must match render(), which makes room
  // for two floats a frame.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, sampleRate, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    log::warn("OpenAL cannot render float stereo at {} Hz: sound is off", sampleRate);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context, true));
}

// Takes over both handles. The context is not made current here; the first call that needs it does
// that.
OpenAlDevice::OpenAlDevice(void* device, void* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback) {}

OpenAlDevice::~OpenAlDevice() {
  // A context must not be current while it is destroyed, and the device can be closed only once
  // its context is gone.
  if (alcGetCurrentContext() == asContext(context_)) alcMakeContextCurrent(nullptr);
  alcDestroyContext(asContext(context_));
  alcCloseDevice(asDevice(device_));
}

// Each world has its own device, and tests may hold several worlds: every call makes sure
// it speaks to this one.
void OpenAlDevice::makeCurrent() {
  if (alcGetCurrentContext() != asContext(context_)) alcMakeContextCurrent(asContext(context_));
}

unsigned OpenAlDevice::createBuffer(const PcmSound& sound) {
  makeCurrent();
  // OpenAL holds on to an error until it is read. Reading it here drops an old one, so the check
  // below sees just this method's own.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  // The size is in bytes: one second of stereo at 44100 Hz is 88200 samples, or 176400 bytes.
  // OpenAL copies them, so the caller may free the sound afterwards.
  alBufferData(buffer, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound.samples.data(),
               ALsizei(sound.samples.size() * sizeof(std::int16_t)), sound.sampleRate);
  if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
    log::warn("OpenAL refused a sound ({}): it stays silent", alGetString(error));
    // The name is still 0 if none could be made, and deleting 0 is allowed and does nothing.
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  return buffer;
}

void OpenAlDevice::deleteBuffer(unsigned buffer) {
  makeCurrent();
  alDeleteBuffers(1, &buffer);
}

unsigned OpenAlDevice::createStreamBuffer() {
  makeCurrent();
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) {
    log::warn("OpenAL has no buffer for streaming: the music stays silent");
    return 0;
  }
  return buffer;
}

// The buffer must not be on a source's queue, or OpenAL refuses the new data: take it off with
// unqueuePlayedBuffer() first.
void OpenAlDevice::fillBuffer(unsigned buffer, const std::int16_t* samples, std::size_t frames, int channels,
                              int sampleRate) {
  makeCurrent();
  alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples,
               ALsizei(frames * std::size_t(channels) * sizeof(std::int16_t)), sampleRate);
}

void OpenAlDevice::queueBuffer(unsigned source, unsigned buffer) {
  if (!source || !buffer) return;
  makeCurrent();
  ALuint b = buffer;
  alSourceQueueBuffers(source, 1, &b);
}

// Gives back one buffer at a time, oldest first, so a caller repeats it until it returns 0. Asking
// OpenAL for a buffer that has not been played through is an error, hence the count first.
unsigned OpenAlDevice::unqueuePlayedBuffer(unsigned source) {
  if (!source) return 0;
  makeCurrent();
  ALint played = 0;
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &played);
  if (played <= 0) return 0;
  ALuint buffer = 0;
  alSourceUnqueueBuffers(source, 1, &buffer);
  return buffer;
}

// Includes buffers that have been played but not yet unqueued.
int OpenAlDevice::queuedBuffers(unsigned source) {
  if (!source) return 0;
  makeCurrent();
  ALint queued = 0;
  alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
  return queued;
}

// A stopped source starts again from the head of its queue, so played buffers should be taken off
// before this or they are heard twice.
void OpenAlDevice::playQueued(unsigned source, const VoiceSettings& settings) {
  if (!source) return;
  makeCurrent();
  update(source, settings);
  alSourcePlay(source);
}

void OpenAlDevice::detachBuffers(unsigned source) {
  if (!source) return;
  makeCurrent();
  // A playing source will not let go of its buffers, so the stop comes first. The buffers
  // themselves live on and remain the caller's to delete.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);  // also empties the queue of a stopped source
}

unsigned OpenAlDevice::createSource() {
  makeCurrent();
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    log::warn("the audio device has no more voices: a sound stays silent");
    return 0;
  }
  return source;
}

void OpenAlDevice::deleteSource(unsigned source) {
  if (!source) return;
  makeCurrent();
  alSourceStop(source);
  alDeleteSources(1, &source);
}

// The source is stopped because its buffer cannot be changed while it plays. Settings are applied
// before the start so that the first samples already have the right gain and place.
void OpenAlDevice::play(unsigned source, unsigned buffer, const VoiceSettings& settings) {
  if (!source) return;
  makeCurrent();
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, ALint(buffer));
  update(source, settings);
  alSourcePlay(source);
}

void OpenAlDevice::update(unsigned source, const VoiceSettings& settings) {
  if (!source) return;
  makeCurrent();
  alSourcef(source, AL_GAIN, settings.gain);
  alSourcef(source, AL_PITCH, std::max(settings.pitch, kMinPitch));
  alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
  // A 2D voice sits on the listener, so it is heard evenly from both speakers at full level.
  alSourcei(source, AL_SOURCE_RELATIVE, settings.spatial ? AL_FALSE : AL_TRUE);
  // A position of zero, read relative to the listener, is the listener's own place.
  const Vec3 at = settings.spatial ? toAl(settings.position) : Vec3(0.0f);
  alSource3f(source, AL_POSITION, at.x, at.y, at.z);
  // Keeps the distances positive and in order: a minDistance of 0 becomes 0.01, and a maxDistance
  // below the nearest is raised to it.
  const float nearest = std::max(settings.minDistance, 0.01f);
  alSourcef(source, AL_REFERENCE_DISTANCE, nearest);
  alSourcef(source, AL_MAX_DISTANCE, std::max(settings.maxDistance, nearest));
  // With OpenAL's default distance model, a factor of 1 gives minDistance / distance: at
  // minDistance 2, a voice 8 away is heard at 2 / 8 = 0.25.
  alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
}

void OpenAlDevice::pause(unsigned source) {
  if (!source) return;
  makeCurrent();
  alSourcePause(source);
}

void OpenAlDevice::resume(unsigned source) {
  if (!source) return;
  makeCurrent();
  ALint state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  // Playing a stopped source would start it from the beginning, so its state is checked first.
  if (state == AL_PAUSED) alSourcePlay(source);
}

void OpenAlDevice::stop(unsigned source) {
  if (!source) return;
  makeCurrent();
  alSourceStop(source);
}

// A paused source is not finished and keeps its voice. One that has not been played since it was
// created counts as finished, and so does a stream that ran dry.
bool OpenAlDevice::isFinished(unsigned source) {
  if (!source) return true;
  makeCurrent();
  ALint state = 0;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_STOPPED || state == AL_INITIAL;
}

void OpenAlDevice::setListener(Vec3 position, Quat rotation, float gain) {
  makeCurrent();
  const Vec3 at = toAl(position);
  const Vec3 forward = toAl(forwardOf(rotation));
  const Vec3 up = toAl(upOf(rotation));
  // OpenAL wants the forward vector, then up, in one array. Facing the game's +z, (0, 0, 1),
  // becomes (0, 0, -1).
  const ALfloat orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
  alListener3f(AL_POSITION, at.x, at.y, at.z);
  alListenerfv(AL_ORIENTATION, orientation);
  alListenerf(AL_GAIN, gain);
}

// Each call moves the device on by `frames`: 24000 frames at 48000 Hz are half a second and return
// 48000 floats. Other devices play in their own time and give an empty result.
std::vector<float> OpenAlDevice::render(int frames) {
  if (!loopback_ || frames <= 0) return {};
  makeCurrent();
  static const auto renderSamples =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  std::vector<float> out(std::size_t(frames) * 2);
  renderSamples(asDevice(device_), out.data(), frames);
  return out;
}

}  // namespace hs

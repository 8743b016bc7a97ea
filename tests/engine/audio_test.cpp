/*
 * Plays generated tones and committed music through sources in a test world, renders the mix
 * offline and measures its loudness, pitch and side. Two clocks run apart: stepping the world
 * moves play positions on and hands over settings, while renderOutput draws samples from the
 * device, so a changed volume or position needs a step before it is heard. One test runs without a
 * device and checks positions and warnings instead, and the WAV tests call the encoder and decoder
 * directly.
 */
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/ogg_vorbis.h"
#include "engine/audio/wav.h"
#include "engine/storage/files.h"
#include "engine/log/log.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace hs::test {
namespace {

constexpr int kRate = 48000;

// Every channel gets the same value, interleaved. At the default amplitude of 0.5 the RMS is about
// 0.35 of full scale before any gain, so the 0.05 used below as the mark for an audible sound lies
// well under it.
PcmSound sine(double hertz, double seconds, int channels = 1, double amplitude = 0.5) {
  PcmSound sound;
  sound.channels = channels;
  sound.sampleRate = kRate;
  const int frames = int(seconds * kRate);
  for (int i = 0; i < frames; ++i) {
    const auto s = std::int16_t(std::lround(amplitude * 32767.0 * std::sin(2.0 * kPi * hertz * i / kRate)));
    for (int c = 0; c < channels; ++c) sound.samples.push_back(s);
  }
  return sound;
}

AudioSettings settingsFor(AudioOutput output, std::string deviceName = "") {
  AudioSettings settings;
  settings.output = output;
  settings.deviceName = std::move(deviceName);
  return settings;
}

struct Heard {
  double left = 0.0;   // RMS of each channel
  double right = 0.0;
  int crossings = 0;   // sign changes of the left channel
  float peak = 0.0f;   // loudest sample of either channel
};

// Needs at least one frame, since the RMS divides by the frame count. Zero counts as positive, so
// silence has no crossings and a sample exactly at zero does not add a second one.
Heard listen(const std::vector<float>& stereo) {
  Heard heard;
  const std::size_t frames = stereo.size() / 2;
  for (std::size_t i = 0; i < frames; ++i) {
    heard.left += stereo[2 * i] * stereo[2 * i];
    heard.right += stereo[2 * i + 1] * stereo[2 * i + 1];
    if (i > 0 && (stereo[2 * i] >= 0.0f) != (stereo[2 * i - 2] >= 0.0f)) ++heard.crossings;
    heard.peak = std::max({heard.peak, std::abs(stereo[2 * i]), std::abs(stereo[2 * i + 1])});
  }
  heard.left = std::sqrt(heard.left / double(frames));
  heard.right = std::sqrt(heard.right / double(frames));
  return heard;
}

// Each test gets a fresh world whose audio renders offline, and clips in a temporary folder.
class AudioTest : public ::testing::Test {
 protected:

  std::string writeClip(const std::string& name, const PcmSound& sound) {
    writePlain(folder / name, encodeWav(sound));
    return (folder / name).string();
  }
  AudioSource& source(const std::string& clip, const char* name = "Speaker") {
    auto& s = w->createObject(name).addComponent<AudioSource>();
    s.clip = clip;
    s.playOnAwake = false;
    return s;
  }
  AudioSystem& audio() { return w->system<AudioSystem>(); }
  // Skips the first moments, where the mixer fades a new sound in.
  Heard hear(double seconds) {
    // These 480 frames are dropped but still move the sound on: hearing 0.5 seconds uses 0.51
    // seconds of playback.
    audio().renderOutput(kRate / 100);
    return listen(audio().renderOutput(int(seconds * kRate)));
  }
  // As the game hears it: a frame of the world, then that frame's sound, so that streams are
  // refilled as they play. One result per tenth of a second.
  std::vector<Heard> hearWhileRunning(double seconds) {
    std::vector<Heard> tenths;
    std::vector<float> pending;
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
      w.step();
      const std::vector<float> out = audio().renderOutput(kRate / 60);
      pending.insert(pending.end(), out.begin(), out.end());
      // A frame renders 1600 floats, so six of them fill the 9600 that make a tenth: 3 seconds
      // give 30 results and 0.5 seconds give 5. A part left over at the end is dropped.
      if (pending.size() >= std::size_t(kRate / 10 * 2)) {
        tenths.push_back(listen(pending));
        pending.clear();
      }
    }
    return tenths;
  }

  // Members are destroyed in reverse order, so the world goes before the folder that holds its
  // clips.
  TempFolder folder;
  TestWorld w{HS_TEST_FIXTURES, settingsFor(AudioOutput::Loopback)};
};

// ---- what reaches the speakers --------------------------------------------------------

TEST_F(AudioTest, PitchChangesThePlaybackRate) {
  const std::string clip = writeClip("tone.wav", sine(441, 2.0));
  // Half a second holds 441 crossings at pitch 1, 882 at 2 and about 220 at 0.5. Double pitch uses
  // up just over 1 second of the clip, so the 2 second tone does not end midway.
  for (float pitch : {1.0f, 2.0f, 0.5f}) {
    AudioSource& s = source(clip);
    s.pitch = pitch;
    s.play();
    // 441 Hz crosses zero 882 times a second.
    EXPECT_NEAR(hear(0.5).crossings, 441 * pitch, 4) << "pitch " << pitch;
    s.stop();
  }
}

TEST_F(AudioTest, VolumeMasterVolumeAndMuteScaleWhatIsHeard) {
  const std::string clip = writeClip("tone.wav", sine(441, 2.0));
  AudioSource& s = source(clip);
  s.play();
  // The base for the ratios, so the mixer's own gain drops out. An unmuted case expects volume
  // times master times effects: 0.5 and 0.5 give 0.25. All eight listens together use 0.88 of the
  // tone's 2 seconds.
  const double full = hear(0.1).left;
  ASSERT_GT(full, 0.05);

  // The effects group scales this source; the music group must not.
  struct Case { float volume; float master; float effects; float music; bool mute; bool allMuted; double ratio; };
  for (const Case& c : {Case{0.5f, 1.0f, 1.0f, 1.0f, false, false, 0.5}, Case{1.0f, 0.5f, 1.0f, 1.0f, false, false, 0.5},
                        Case{0.5f, 0.5f, 1.0f, 1.0f, false, false, 0.25}, Case{1.0f, 1.0f, 1.0f, 1.0f, true, false, 0.0},
                        Case{1.0f, 1.0f, 0.3f, 1.0f, false, false, 0.3}, Case{1.0f, 1.0f, 1.0f, 0.0f, false, false, 1.0},
                        Case{1.0f, 1.0f, 1.0f, 1.0f, false, true, 0.0}}) {
    s.volume = c.volume;
    s.mute = c.mute;
    audio().setMasterVolume(c.master);
    audio().setGroupVolume(AudioGroup::Effects, c.effects);
    audio().setGroupVolume(AudioGroup::Music, c.music);
    audio().setMuted(c.allMuted);
    w.step();  // sources hand their settings to the device once a frame
    EXPECT_NEAR(hear(0.1).left / full, c.ratio, 0.02)
        << c.volume << " " << c.master << " " << c.effects << " " << c.music << " " << c.mute << " " << c.allMuted;
    EXPECT_TRUE(s.isPlaying());
  }
  audio().setMuted(false);
  EXPECT_EQ(audio().masterVolume(), 1.0f);  // muting kept the master volume for afterwards
}

TEST_F(AudioTest, OneShotPlaysOverTheSourceAndStopSilencesIt) {
  AudioSource& s = source("");
  s.playOneShot(writeClip("blip.wav", sine(441, 2.0)), 0.5f);
  EXPECT_GT(hear(0.1).left, 0.05);
  s.play();  // nothing to play: a warning, and the one-shot goes on
  EXPECT_GT(hear(0.1).left, 0.05);
  // Stop reaches one-shots too, and at once: no step comes between it and the silence.
  s.stop();
  EXPECT_LT(hear(0.1).left, 1e-4);
}

TEST_F(AudioTest, PausedSourceIsQuietAndGoesOnWhereItWas) {
  AudioSource& s = source(writeClip("tone.wav", sine(441, 2.0)));
  s.play();
  w.step(30);
  s.pause();
  EXPECT_LT(hear(0.1).left, 1e-4);
  // Compared exactly below: thirty more frames must not move the position at all.
  const float pausedAt = s.time();
  w.step(30);
  EXPECT_EQ(s.time(), pausedAt);
  s.unpause();
  EXPECT_GT(hear(0.1).left, 0.05);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioTest, SpatialSourceIsHeardFromItsSideOfTheListener) {
  struct Case { float listenerYaw; bool louderOnTheRight; };
  // At yaw 180 the listener faces -z, so the source at +x is on its left. One side must be more
  // than twice as loud as the other; a sound heard equally from both would fail one of the two
  // checks in either case.
  for (const Case& c : {Case{0.0f, true}, Case{180.0f, false}}) {
    GameObject& ears = w->createObject("Ears");
    ears.transform().setEulerAngles({0, c.listenerYaw, 0});
    ears.addComponent<AudioListener>();
    AudioSource& s = source(writeClip("tone.wav", sine(441, 2.0)));
    s.spatial = true;
    s.transform().setPosition({3, 0, 0});  // to the right of a listener facing +z
    s.play();
    w.step();
    const Heard heard = hear(0.1);
    EXPECT_EQ(heard.right > 2.0 * heard.left, c.louderOnTheRight) << heard.left << " " << heard.right;
    EXPECT_EQ(heard.left > 2.0 * heard.right, !c.louderOnTheRight) << heard.left << " " << heard.right;
    s.stop();
    w->destroy(ears);
    w.step();
  }
}

TEST_F(AudioTest, SpatialSourceFadesWithDistancePastItsMinimum) {
  GameObject& ears = w->createObject("Ears");
  ears.addComponent<AudioListener>();
  AudioSource& s = source(writeClip("tone.wav", sine(441, 2.0)));
  s.spatial = true;
  s.minDistance = 2.0f;
  s.maxDistance = 20.0f;
  s.play();
  // Straight ahead, so both speakers get the same share.
  auto heardAt = [&](float metres) {
    s.transform().setPosition({0, 0, metres});
    w.step();
    return hear(0.1).left;
  };
  // At 1 metre the source is already at full level. Beyond the minimum the level falls as minimum
  // over distance: 2 / 8 is 0.25, and from the maximum on it stays at 2 / 20 = 0.1, so 60 metres
  // sounds like 20.
  const double near = heardAt(1.0f);
  ASSERT_GT(near, 0.05);
  EXPECT_NEAR(heardAt(2.0f) / near, 1.0, 0.03);    // inside the minimum: full level
  EXPECT_NEAR(heardAt(8.0f) / near, 0.25, 0.02);   // four times as far: a quarter
  EXPECT_NEAR(heardAt(60.0f) / near, 0.1, 0.02);   // past the maximum: held at its level
}

TEST_F(AudioTest, BurstOfOneShotsStaysUnderTheVoiceCapAndNeverClips) {
  // Loud hits, as a pile-up of props would make them.
  std::vector<std::string> hits;
  // Five tones from 200 to 560 Hz. With no limit or gain, the twenty copies of one of them started
  // in a single frame would alone add up to a peak near 6.
  for (int k = 0; k < 5; ++k) hits.push_back(writeClip("hit" + std::to_string(k) + ".wav", sine(200 + 90 * k, 0.8, 1, 0.3)));
  AudioSource& s = source("");
  // One hit alone gives the scale for the lower bound below. The world then runs a second on, past
  // the clip's 0.8 seconds, so that this hit is not counted in the burst.
  const double single = [&] {
    s.playOneShot(hits[0]);
    return double(hear(0.05).peak);
  }();
  s.stop();
  w.step(60);

  struct Case { const char* burst; int perFrame; };
  for (const Case& c : {Case{"one frame", 100}, Case{"over frames", 2}}) {
    float loudest = 0.0f;
    int most = 0;
    // The inner loop advances i: the first case is a single pass that starts all 100, the second
    // is fifty passes of two. Each pass renders its frame before the next hits start.
    for (int i = 0; i < 100;) {
      for (int k = 0; k < c.perFrame && i < 100; ++k, ++i) s.playOneShot(hits[std::size_t(i) % hits.size()]);
      w.step();
      most = std::max(most, audio().playingOneShots());
      loudest = std::max(loudest, listen(audio().renderOutput(kRate / 60)).peak);
    }
    EXPECT_LE(most, AudioSystem::kMaxOneShots) << c.burst;
    // Five clips, each merged while it repeats within a moment and held to a few voices.
    EXPECT_LE(most, 5 * AudioSystem::kMaxVoicesPerClip) << c.burst;
    EXPECT_LT(loudest, 1.0f) << c.burst;
    EXPECT_GT(loudest, 0.8 * single) << c.burst;  // capped, not silenced
    s.stop();
    w.step(60);
  }
}

TEST_F(AudioTest, TheQuietestOneShotGivesWayWhenTheCapIsReached) {
  AudioSource& s = source("");
  // Every clip its own, so none merges. All are silent but the quiet one, which is not the
  // oldest: when it is the one taken, the tone stops.
  auto silent = [&](int k) { return writeClip("silent" + std::to_string(k) + ".wav", sine(300, 2.0, 1, 0.0)); };
  s.playOneShot(silent(0), 1.0f);
  w.step();
  s.playOneShot(writeClip("quiet.wav", sine(441, 2.0)), 0.2f);
  // With the first silent clip and the quiet one, these kMaxOneShots - 2 bring the count exactly
  // to the cap. The step between starts gives each sound its own age.
  for (int k = 1; k < AudioSystem::kMaxOneShots - 1; ++k) {
    w.step();
    s.playOneShot(silent(k), 1.0f);
  }
  ASSERT_EQ(audio().playingOneShots(), AudioSystem::kMaxOneShots);
  EXPECT_GT(hear(0.1).left, 1e-3);  // turned down with the rest to fit the gain budget
  // The silent clips play at volume 1 and the tone at 0.2, so the choice goes by volume and not by
  // what the samples hold. Index 99 must stay above the loop's range: a clip already playing could
  // be merged, and then nothing would have to give way.
  s.playOneShot(silent(99), 1.0f);
  EXPECT_EQ(audio().playingOneShots(), AudioSystem::kMaxOneShots);
  EXPECT_LT(hear(0.1).left, 1e-4);
}

TEST_F(AudioTest, CommittedMusicStreamsWithoutGapsAndLoops) {
  const std::string track = std::string(HS_CONTENT_DIR) + "/sounds/menu-1.ogg";
  const AudioClip* clip = audio().clip(track);
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->streamed());
  EXPECT_EQ(clip->buffer, 0u);  // never decoded whole
  EXPECT_NEAR(clip->duration, 38.4, 0.01);

  AudioSource& s = source(track);
  s.group = AudioGroup::Music;
  s.loop = true;
  s.play();
  // Well past the stream's first buffers: each tenth of a second must still be heard.
  const std::vector<Heard> tenths = hearWhileRunning(3.0);
  ASSERT_GE(tenths.size(), 25u);
  // The first tenth is left out, as the sound fades in there.
  for (std::size_t i = 1; i < tenths.size(); ++i) EXPECT_GT(tenths[i].left, 0.01) << "tenth " << i;

  audio().setGroupVolume(AudioGroup::Music, 0.0f);
  EXPECT_LT(hearWhileRunning(0.5).back().left, 1e-4);
  audio().setGroupVolume(AudioGroup::Music, 1.0f);
  EXPECT_GT(hearWhileRunning(0.5).back().left, 0.01);
  s.stop();
  EXPECT_LT(hearWhileRunning(0.3).back().left, 1e-4);
}

TEST_F(AudioTest, StreamGoesOnPastItsEndWhenLooped) {
  // A stream shorter than the device's buffers: it wraps round inside them, again and again.
  const std::string bytes = *storage::readFile(std::string(HS_CONTENT_DIR) + "/sounds/menu-2.ogg");
  std::string whyNot;
  // Only the reader is tested here, with no sound played. Read until it returns 0 and then
  // rewound, it must give the same first 1000 frames bit for bit. It counts in frames, so two
  // channels need buffers of twice that many samples.
  std::unique_ptr<OggVorbisReader> reader = OggVorbisReader::open(bytes, whyNot);
  ASSERT_TRUE(reader) << whyNot;
  std::vector<std::int16_t> first(2 * 1000), again(2 * 1000);
  ASSERT_EQ(reader->read(first.data(), 1000), 1000u);
  std::vector<std::int16_t> rest(std::size_t(reader->sampleRate()) * 2);
  while (reader->read(rest.data(), rest.size() / 2) > 0) {}
  reader->rewind();
  ASSERT_EQ(reader->read(again.data(), 1000), 1000u);
  EXPECT_EQ(first, again);
  EXPECT_EQ(reader->channels(), 2);
}

TEST_F(AudioTest, SourceFromContentPlaysOnAwakeAndStopsWhenDisabled) {
  const std::string clip = writeClip("engine.wav", sine(441, 0.5));
  w.load(R"({"objects": [{"name": "Engine", "components": [{"type": "AudioSource", "clip": ")" + clip +
         R"(", "loop": true, "volume": 0.8}]}]})");
  auto* s = w.object("Engine").getComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  // Nothing calls play: loading the scene and stepping it is enough. 60 frames are two passes of
  // the half second clip.
  w.step(60);  // longer than the clip: it loops
  EXPECT_TRUE(s->isPlaying());
  EXPECT_GT(hear(0.1).left, 0.05);
  s->setEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_LT(hear(0.1).left, 1e-4);
}

// ---- without sound ---------------------------------------------------------------------

TEST_F(AudioTest, MissingOrBrokenClipIsSilentWithOneWarningNamingIt) {
  writePlain(folder / "broken.wav", "not a sound at all");
  writePlain(folder / "broken.ogg", std::string("OggS") + std::string(200, '\x07'));
  struct Case { std::string path; const char* reason; };
  for (const Case& c : {Case{(folder / "none.wav").string(), "no such file"},
                        Case{(folder / "broken.wav").string(), "not a RIFF WAVE file"},
                        Case{(folder / "broken.ogg").string(), "Ogg"}}) {
    log::Capture logged;
    AudioSource& s = source(c.path);
    // Playing the same bad clip twice must still give one warning, counted by its path.
    s.play();
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_LT(hear(0.1).left, 1e-6);
    int warnings = 0;
    for (const auto& [level, line] : logged.lines())
      if (level == log::Level::Warn && line.find(c.path) != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(logged.contains(log::Level::Warn, c.reason));
  }
}

TEST_F(AudioTest, WithoutADeviceSourcesKeepTheirStateAndNothingFails) {
  struct Case { AudioSettings settings; bool warns; };
  // Asking for a device that cannot be opened warns, asking for silence does not. Either way the
  // source keeps time by stepped frames: 15 are 0.25 seconds, and after 35 the half second clip is
  // over. Rendering gives an empty buffer here, which listen could not measure.
  for (const Case& c : {Case{settingsFor(AudioOutput::Device, "no such device"), true},
                        Case{settingsFor(AudioOutput::Silent), false}}) {
    log::Capture logged;
    TestWorld quiet{HS_TEST_FIXTURES, c.settings};
    AudioSource& s = quiet->createObject("Speaker").addComponent<AudioSource>();
    s.clip = writeClip("half.wav", sine(441, 0.5));
    s.play();
    s.playOneShot(s.clip);
    EXPECT_EQ(logged.contains(log::Level::Warn, "no audio device"), c.warns);
    EXPECT_FALSE(quiet->system<AudioSystem>().hasDevice());
    EXPECT_TRUE(quiet->system<AudioSystem>().renderOutput(100).empty());
    quiet.step(15);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.25, 1e-3);
    quiet.step(20);
    EXPECT_FALSE(s.isPlaying());
    // Music too keeps its clock, read from the file's headers alone.
    s.clip = std::string(HS_CONTENT_DIR) + "/sounds/menu-1.ogg";
    s.play();
    quiet.step(120);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 2.0, 1e-3);
  }
}

TEST_F(AudioTest, ClockFollowsPitchLoopingPauseAndRealTime) {
  AudioSource& s = source(writeClip("second.wav", sine(441, 1.0)));
  s.pitch = 2.0f;
  w->time().timeScale = 0.0f;  // a paused game still hears its sounds
  s.play();
  w.step(24);
  EXPECT_NEAR(s.time(), 0.8, 1e-3);
  w.step(12);
  EXPECT_FALSE(s.isPlaying());

  s.loop = true;
  s.play();
  w.step(153);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.1, 1e-3);  // five whole passes and a bit
  s.pause();
  w.step(30);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.1, 1e-3);
  s.unpause();
  w.step(6);
  EXPECT_NEAR(s.time(), 0.3, 1e-3);
  s.stop();
  EXPECT_EQ(s.time(), 0.0f);
}

// ---- WAV files --------------------------------------------------------------------------

TEST(Wav, SixteenAndEightBitFilesReadBackAsWritten) {
  const PcmSound written = sine(1000, 0.01, 2);
  std::string whyNot;
  const auto sixteen = decodeWav(encodeWav(written, 16), whyNot);
  ASSERT_TRUE(sixteen) << whyNot;
  EXPECT_EQ(sixteen->channels, 2);
  EXPECT_EQ(sixteen->sampleRate, kRate);
  EXPECT_EQ(sixteen->samples, written.samples);
  // Eight bits divide the 65536 levels of a sample into steps of 256, so a sample may come back
  // off by up to one step.
  const auto eight = decodeWav(encodeWav(written, 8), whyNot);
  ASSERT_TRUE(eight) << whyNot;
  ASSERT_EQ(eight->samples.size(), written.samples.size());
  for (std::size_t i = 0; i < written.samples.size(); ++i)
    EXPECT_NEAR(eight->samples[i], written.samples[i], 256) << i;
  EXPECT_NEAR(eight->duration(), 0.01, 1e-9);
}

TEST(Wav, SkipsUnknownChunksWithTheirPadding) {
  const PcmSound written = sine(1000, 0.01);
  std::string bytes = encodeWav(written);
  // Offset 36 is past the 12 byte RIFF header and the 24 byte fmt chunk, just before the data
  // chunk. The length 12 is given because the text holds zero bytes, and abc is a literal of its
  // own because its letters would otherwise be read as digits of the hex escape before them.
  bytes.insert(36, std::string("LIST\x03\x00\x00\x00" "abc" "\x00", 12));  // odd size: one pad byte
  std::string whyNot;
  const auto read = decodeWav(bytes, whyNot);
  ASSERT_TRUE(read) << whyNot;
  EXPECT_EQ(read->samples, written.samples);
}

TEST(Wav, RefusesWhatItCannotPlayAndSaysWhy) {
  const std::string valid = encodeWav(sine(1000, 0.01));
  // Writes the low byte first, as RIFF stores numbers. Offsets 20, 22 and 34 hold the format tag,
  // the channel count and the bits per sample.
  auto withShort = [&](std::size_t at, std::uint16_t v) {
    std::string bytes = valid;
    bytes[at] = char(v & 0xFF);
    bytes[at + 1] = char(v >> 8);
    return bytes;
  };
  struct Case { std::string bytes; const char* reason; };
  // The fmt chunk runs to byte 36: cut at 30 it is incomplete, cut at 36 it is whole but no data
  // chunk follows.
  for (const Case& c : {Case{withShort(20, 3), "format 3"}, Case{withShort(22, 6), "6 channels"},
                        Case{withShort(34, 24), "24-bit"}, Case{valid.substr(0, 30), "runs past the end"},
                        Case{"RIFX" + valid.substr(4), "not a RIFF WAVE"}, Case{valid.substr(0, 36), "no sample data"}}) {
    std::string whyNot;
    EXPECT_FALSE(decodeWav(c.bytes, whyNot));
    EXPECT_NE(whyNot.find(c.reason), std::string::npos) << whyNot;
  }
}

}  // namespace
}  // namespace hs::test

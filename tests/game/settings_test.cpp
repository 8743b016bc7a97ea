/*
 * Works the settings panel and the gameplay sounds through the game's own content, and checks what
 * the player would see and hear: lit segments, chosen options, volumes and render quality. A panel
 * test starts a world, opens the panel in it and presses its buttons; where a choice has to last,
 * it quits and starts a second world on the same data folder. The panel belongs to its world, so
 * it has to be opened again after a restart. The sound tests render the mix into memory and
 * compare peak levels, which needs the loopback output.
 */
#include "engine/audio/audio_system.h"
#include "engine/audio/wav.h"
#include "engine/content/content_library.h"
#include "engine/render/renderer.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine_world.h"
#include "engine/storage/saved_preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/driving/PlayerInput.h"
#include "game/frontend/AudioManager_GP.h"
#include "game/frontend/SSettingManager.h"
#include "game/frontend/Settings_Manager.h"
#include "game/frontend/StoredSettings.h"
#include "game/gameplay/LevelPlay.h"
#include "game/state/DeviceQuality.h"
#include "game/state/GlobalManager.h"
#include "game/state/PreferenceKeys.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace hs::test {
namespace {

// The real settings panel, in worlds that share one data folder, so a second world is the
// game started again.
class SettingsPanel : public ::testing::Test {
 protected:
  // The stored settings are applied here, before any scene is loaded, so a test can check them
  // without opening the panel.
  std::unique_ptr<World> startGame(AudioOutput output = AudioOutput::Silent) {
    WorldDescription d;
    d.contentRoot = HS_CONTENT_DIR;
    d.dataFolder = data.path();
    d.audio.output = output;
    std::unique_ptr<World> world = makeWorld(d);
    settings::applyStoredSettings(*world);  // what the app does before its first frame
    return world;
  }
  // The extra text goes straight in front of the panel's template inside the JSON list, so it must
  // be empty or end with a comma. The returned reference is good only while the world lives.
  Settings_Manager& openPanel(World& world, const std::string& extra = "") {
    world.loadSceneJson(nlohmann::ordered_json::parse(R"({"objects": [)" + extra +
                                                       R"({"template": "templates/menu/settings-panel.json"}]})"),
                        "settings.json");
    // One frame lets the panel start and fill in its rows before a test looks at them.
    world.frame(1.0 / 60.0);
    return *world.findObjectOfType<Settings_Manager>();
  }
  // Takes the pointer by reference and leaves it empty. Without the frame, choices made since the
  // last one would not reach the disk, and the next start would not see them.
  void quit(std::unique_ptr<World>& world) {
    world->frame(1.0 / 60.0);  // the preference store saves at the end of a frame
    world.reset();
  }
  // Counts the segments drawn in exactly the selected colour, so the tests see the bar as the
  // player does and not the value behind it.
  static int lit(const std::vector<Ref<ui::Image>>& segments, const Settings_Manager& panel) {
    int n = 0;
    for (const Ref<ui::Image>& s : segments) n += s->color == panel.selected_sound_color;
    return n;
  }
  // Returns the index of the first option in the selected colour, or -1 when there is none. The
  // index is also the option number that the panel's Select methods take.
  static int chosen(const std::vector<Ref<ui::Image>>& options, Color selected) {
    for (std::size_t i = 0; i < options.size(); ++i)
      if (options[i]->color == selected) return int(i);
    return -1;
  }
  // Reads the preference store and not the panel's working values, which lets a test tell a
  // setting that was saved from one that is only being heard.
  float stored(World& world, const PreferenceKey<float>& key) { return key.read(storage::preferences(world)); }

  // The folder belongs to the fixture and the worlds are locals of the tests, so it outlives every
  // world started on it.
  TempFolder data;
};

TEST_F(SettingsPanel, FirstOpeningStoresAndShowsTheFirstRunSettings) {
  auto game = startGame();
  AudioSystem& audio = game->system<AudioSystem>();
  // Before the first settings exist the music already plays at their level.
  EXPECT_FLOAT_EQ(audio.groupVolume(AudioGroup::Music), prefs::kFirstRunMusic);
  Settings_Manager& panel = openPanel(*game);
  // A level of 0.35 fills three of the ten segments, since only whole tenths light up, and the
  // text beside it follows the segments with 30%.
  EXPECT_EQ(lit(panel.musicImages, panel), 3);
  EXPECT_EQ(lit(panel.sfxImages, panel), 10);
  EXPECT_EQ(panel.musicValueText->text, "30%");
  // The graphics row shows the quality the game runs at; the control row its option 1.
  EXPECT_EQ(chosen(panel.graphicsImages, panel.selected_graphics_color), int(game->system<Renderer>().quality()));
  EXPECT_EQ(chosen(panel.ControlsImages, panel.selectedColor), 1);
  EXPECT_EQ(settings::steeringFor(1), ControllerType::Manual);
  // What is stored is the exact 0.35, not the 30% on display.
  EXPECT_FLOAT_EQ(stored(*game, prefs::Music), 0.35f);
  EXPECT_FLOAT_EQ(stored(*game, prefs::Sfx), 1.0f);
  EXPECT_FLOAT_EQ(audio.groupVolume(AudioGroup::Effects), 1.0f);
}

TEST_F(SettingsPanel, StepsStayWithinTheBarAndAreHeardButKeptOnlyWhenSaved) {
  auto game = startGame();
  Settings_Manager& panel = openPanel(*game);
  AudioSystem& audio = game->system<AudioSystem>();
  // One press of a button: the value it starts from, the method called, the value it should reach
  // and the number of segments lit afterwards.
  struct Step { float from; void (Settings_Manager::*op)(); float to; int segments; };
  // A press moves the value by 0.1. From 0.95 it goes to 1.05, where a further press changes
  // nothing, and from 0.05 it stops at 0 and not at -0.05. At 0.05 no segment is lit although the
  // music is not yet silent.
  for (const Step& s : {Step{0.95f, &Settings_Manager::AddMusic, 1.05f, 10},
                        Step{1.05f, &Settings_Manager::AddMusic, 1.05f, 10},
                        Step{0.15f, &Settings_Manager::minusMusic, 0.05f, 0},
                        Step{0.05f, &Settings_Manager::minusMusic, 0.0f, 0},
                        Step{0.35f, &Settings_Manager::AddMusic, 0.45f, 4}}) {
    // The working value is set directly, so that each row starts from its own level whatever the
    // row before it left.
    panel.music_temp = s.from;
    (panel.*s.op)();
    EXPECT_NEAR(panel.music_temp, s.to, 1e-5) << s.from;
    EXPECT_EQ(lit(panel.musicImages, panel), s.segments) << s.from;
    // The value may stand at 1.05, but the volume that is heard stops at 1.
    EXPECT_NEAR(audio.groupVolume(AudioGroup::Music), std::min(s.to, 1.0f), 1e-5) << s.from;
  }
  // Effects the same way down to silence; seven steps from the top are not eight.
  for (int i = 0; i < 3; ++i) panel.minusSfx();
  // Taking 0.1 from 1.0 three times in floats can end just under 0.7, and simply cutting that down
  // to whole tenths would light six segments.
  EXPECT_EQ(lit(panel.sfxImages, panel), 7);
  for (int i = 0; i < 12; ++i) panel.minusSfx();
  // Twelve presses are more than the seven needed from 0.7. The comparison is exact because the
  // value must end on 0 itself, not on a small remainder that could still be heard.
  EXPECT_EQ(panel.sfx_temp, 0.0f);
  EXPECT_EQ(audio.groupVolume(AudioGroup::Effects), 0.0f);
  EXPECT_FLOAT_EQ(stored(*game, prefs::Sfx), 1.0f);

  // Leaving without saving: the next opening shows, and plays at, what is stored.
  panel.gameObject().setActive(false);
  // Showing the panel again reloads the stored 1.0 and also applies it, so the silence tried out
  // before does not stay on.
  panel.gameObject().setActive(true);
  EXPECT_EQ(lit(panel.sfxImages, panel), 10);
  EXPECT_EQ(audio.groupVolume(AudioGroup::Effects), 1.0f);
}

TEST_F(SettingsPanel, SavedVolumesAndTheSoundSwitchSurviveARestartAndApplyBeforeTheFirstFrame) {
  auto game = startGame();
  Settings_Manager& panel = openPanel(*game);
  // Four presses take the effects from 1.0 to 0.6, and the one on the next line takes the music
  // from 0.35 to 0.45. Both are only working values until saveMusicSfxValue runs.
  for (int i = 0; i < 4; ++i) panel.minusSfx();
  panel.AddMusic();
  panel.saveMusicSfxValue();
  // The switch acts on the master volume and leaves the group volumes alone, which is why the
  // levels below come back unchanged while the master is at 0. It needs no separate save.
  game->findObjectOfType<SSettingManager>()->TurnOffMusic();
  quit(game);

  auto again = startGame();
  AudioSystem& audio = again->system<AudioSystem>();
  // No panel has been opened in this world yet, so these levels can only come from the settings
  // applied at the start.
  EXPECT_NEAR(audio.groupVolume(AudioGroup::Effects), 0.6f, 1e-5);
  EXPECT_NEAR(audio.groupVolume(AudioGroup::Music), 0.45f, 1e-5);
  EXPECT_EQ(audio.masterVolume(), 0.0f);

  Settings_Manager& reopened = openPanel(*again);
  EXPECT_EQ(lit(reopened.sfxImages, reopened), 6);
  EXPECT_EQ(lit(reopened.musicImages, reopened), 4);
  const SSettingManager& sound = *again->findObjectOfType<SSettingManager>();
  // With the sound off, the off side wears the highlighted background and the text of the on side
  // is dimmed, so the row shows the stored choice and not a default.
  EXPECT_EQ(sound.MusicUI.musicOffBg->color, sound.MusicUI.soundOnBgColor);
  EXPECT_EQ(sound.MusicUI.MusicOnTxt->color, sound.MusicUI.SoundOffTextColor);
  // Opening the panel applies the group volumes again, and that must not bring the sound back.
  EXPECT_EQ(audio.masterVolume(), 0.0f);
  again->findObjectOfType<SSettingManager>()->TurnOnMusic();
  EXPECT_EQ(audio.masterVolume(), 1.0f);
  EXPECT_EQ(prefs::GameSound.read(storage::preferences(*again)), 1);
}

TEST_F(SettingsPanel, GraphicsRowSetsTheRenderQualityNowAndAtTheNextStart) {
  auto game = startGame();
  Settings_Manager& panel = openPanel(*game);
  GlobalManager& state = game->system<ContentLibrary>().asset<GlobalManager>(kGlobalManagerAsset);
  // The last step returns to 0, so a row that could only raise the quality would fail, and the
  // restart below has to find this last choice.
  for (int option : {0, 1, 2, 0}) {
    panel.SelectGraphicsSetting(option);
    EXPECT_EQ(int(game->system<Renderer>().quality()), option);
    // The quality is held both by the renderer and by the shared game state, and a choice has to
    // reach the two together.
    EXPECT_EQ(int(state.Quality), option);
    EXPECT_EQ(chosen(panel.graphicsImages, panel.selected_graphics_color), option);
  }
  quit(game);
  auto again = startGame();
  EXPECT_EQ(again->system<Renderer>().quality(), QualityLevel::Low);
  // The ad manager's memory rule at start yields to the choice as well.
  EXPECT_EQ(ChosenOrDeviceQuality(storage::preferences(*again), QualitySetting::High), QualitySetting::Low);
}

// Automatic until the player says otherwise: a first run on a weak machine keeps its frame rate.
TEST_F(SettingsPanel, ResolutionRowSwitchesBetweenAnAutomaticAndAFullScaleAndKeepsTheChoice) {
  auto game = startGame();
  Renderer& renderer = game->system<Renderer>();
  EXPECT_TRUE(renderer.renderScaleAutomatic());
  Settings_Manager& panel = openPanel(*game);
  // Option 0 is the automatic scale and option 1 the full one.
  EXPECT_EQ(chosen(panel.resolutionImages, panel.selected_graphics_color), 0);
  panel.SelectResolutionSetting(1);
  EXPECT_FALSE(renderer.renderScaleAutomatic());
  EXPECT_EQ(renderer.renderScale(), 1.0f);
  EXPECT_EQ(chosen(panel.resolutionImages, panel.selected_graphics_color), 1);
  quit(game);

  auto again = startGame();
  EXPECT_FALSE(again->system<Renderer>().renderScaleAutomatic());
  Settings_Manager& reopened = openPanel(*again);
  EXPECT_EQ(chosen(reopened.resolutionImages, reopened.selected_graphics_color), 1);
  reopened.SelectResolutionSetting(0);
  EXPECT_TRUE(again->system<Renderer>().renderScaleAutomatic());

  // A scale pinned for the run (the command line's, a scripted run's) outlasts the panel.
  again->system<Renderer>().pinRenderScale(0.75f);
  // Option 0 would normally make the scale automatic again, but a pinned scale wins: it stays at
  // 0.75 whatever the row says.
  openPanel(*again).SelectResolutionSetting(0);
  EXPECT_FALSE(again->system<Renderer>().renderScaleAutomatic());
  EXPECT_EQ(again->system<Renderer>().renderScale(), 0.75f);
}

TEST_F(SettingsPanel, ControlRowChangesTheSteeringOfTheRunningLevelAndTheNext) {
  // A fragment and not a complete document: the objects end with a comma because openPanel puts
  // the panel after them.
  const std::string level = R"({"name": "GameManager", "components": [{"type": "GameManager", "IsGamePlayHalted": true},
      {"type": "GP_UIManager"}]},
    {"name": "Car", "components": [{"type": "CarController_ZR"}, {"type": "VehicleAVFX"},
      {"type": "PlayerInput", "_controllerType": "Manual"}]},)";
  auto game = startGame();
  Settings_Manager& panel = openPanel(*game, level);
  PlayerInput* input = game->findObjectOfType<PlayerInput>();
  EXPECT_EQ(input->_controllerType, ControllerType::Manual);  // the first run's option 1
  panel.SelectControls(0);
  // The input already in the scene changes at once, with no reload of the level.
  EXPECT_EQ(input->_controllerType, ControllerType::Auto);
  EXPECT_EQ(chosen(panel.ControlsImages, panel.selectedColor), 0);
  quit(game);

  // The car's content says Manual; the stored choice wins when its input starts.
  auto again = startGame();
  // Nothing follows the objects this time, so the comma at the end of the fragment is cut off
  // before the list is closed.
  again->loadSceneJson(nlohmann::ordered_json::parse("{\"objects\": [" + level.substr(0, level.size() - 1) + "]}"),
                       "level.json");
  // The input reads the stored choice when it starts, which takes a frame. No panel is open in
  // this run, so the change does not depend on one.
  again->frame(1.0 / 60.0);
  EXPECT_EQ(again->findObjectOfType<PlayerInput>()->_controllerType, ControllerType::Auto);
}

TEST_F(SettingsPanel, InterfaceSoundsPlayOnTheEffectsGroup) {
  // The loopback output hands the mixed samples to the test, which the silent output used by the
  // other tests is not asked to do.
  auto game = startGame(AudioOutput::Loopback);
  Settings_Manager& panel = openPanel(*game);
  AudioSystem& audio = game->system<AudioSystem>();
  auto clickLevel = [&] {
    audio.renderOutput(4800);  // what was playing ends
    panel.PlayBtnClick();
    // The frame passes between the click and the rendering, so the new sound is in the mix when it
    // is measured.
    game->frame(1.0 / 60.0);
    float peak = 0.0f;
    for (float s : audio.renderOutput(2400)) peak = std::max(peak, std::abs(s));
    return peak;
  };
  const float full = clickLevel();
  // The click has to be clearly audible at full volume, since the ratio below divides by this
  // level.
  ASSERT_GT(full, 0.05f);
  for (int i = 0; i < 5; ++i) panel.minusSfx();
  // Five presses bring the effects from 1.0 to 0.5. If both the source and the group applied the
  // setting, the click would come out at 0.25.
  EXPECT_NEAR(clickLevel() / full, 0.5f, 0.05f);  // once, not squared
}

TEST_F(SettingsPanel, PrivacyLinkOpensThroughTheLinkOpenerAndTabsSwitchPages) {
  auto game = startGame();
  Settings_Manager& panel = openPanel(*game);
  std::vector<std::string> opened;
  // The test's own opener records the link and reports success, so no browser is started.
  game->system<Application>().setLinkOpener(device::LinkOpener([&](const std::string& link) {
    opened.push_back(link);
    return true;
  }));
  panel.PrivacyPolicy();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("/Home/privacy"), std::string::npos);

  GameObject* graphics = panel.settingPanals[1].get();
  panel.OpenPanal(graphics);
  // Pages and tabs correspond by index. Exactly page 1 may be active, and its tab is the one in
  // the selected colour.
  for (std::size_t k = 0; k < panel.settingPanals.size(); ++k) {
    EXPECT_EQ(panel.settingPanals[k]->activeSelf(), k == 1) << k;
    EXPECT_EQ(panel.settingTabs[k]->color, k == 1 ? panel.selectedTabColor : panel.unselectedTabColor) << k;
  }
  panel.OpenPanal(graphics);  // already open: stays open
  EXPECT_TRUE(graphics->activeSelf());
}

// The gameplay sounds, heard through an offline device.
class GameplayAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    hs::PcmSound tone;
    tone.sampleRate = 48000;
    // At 48000 samples a second, 4800 samples last a tenth of a second, and a step of 0.0577
    // radians gives a tone of about 441 Hz. The 8000 is roughly a quarter of the 16-bit range, far
    // from clipping.
    for (int i = 0; i < 4800; ++i) tone.samples.push_back(std::int16_t(8000 * std::sin(i * 0.0577)));
    writePlain(clips / "tone.wav", encodeWav(tone));
    // Both clips hold the same tone, so any difference between their measured peaks comes from the
    // volume they are played at.
    writePlain(clips / "skid.wav", encodeWav(tone));
    w.load(R"({"objects": [{"template": "templates/gameplay/audio.json"}]})");
    w.step();
    audio = AudioManager_GP::Instance(w.world());
    // The clips are swapped in after the scene has started, which makes the measured levels
    // independent of the game's own recordings.
    audio->CheckPoint = (clips / "tone.wav").string();
    audio->StartSkidSound = (clips / "skid.wav").string();
  }
  // Plays one sound and returns the largest sample heard. The steps and the discarded rendering
  // before it let earlier sounds run out, but a looping sound would go on, so the caller has to
  // stop those first.
  float peakOf(void (AudioManager_GP::*play)()) {
    w.step(12);  // what played before has ended
    w->system<AudioSystem>().renderOutput(9600);
    (audio->*play)();
    // The step after the call lets the audio system pick up the new sound before the output is
    // rendered.
    w.step();
    float peak = 0.0f;
    const std::vector<float> out = w->system<AudioSystem>().renderOutput(2400);
    for (float s : out) peak = std::max(peak, std::abs(s));
    return peak;
  }

  // Declared before the world so that it is destroyed after it, which keeps the clip files in
  // place for as long as the world may play them.
  TempFolder clips;
  // The lambda is called on the spot because the settings need one member changed and must still
  // be a single expression in this initialiser.
  TestWorld w{HS_CONTENT_DIR, [] {
                AudioSettings a;
                a.output = AudioOutput::Loopback;
                return a;
              }()};
  // Found by SetUp and owned by the world, so it is not deleted here.
  AudioManager_GP* audio = nullptr;
};

TEST_F(GameplayAudio, StartCreatesTheEffectsVolumeAndPlaysRaceMusicOnTheMusicGroup) {
  EXPECT_TRUE(prefs::Sfx.exists(storage::preferences(w.world())));
  ASSERT_TRUE(audio->BG_Music);
  EXPECT_TRUE(audio->BG_Music->isPlaying());
  EXPECT_EQ(audio->BG_Music->group, AudioGroup::Music);
  // The test asks only that the clip is one of the race tracks, without relying on which one was
  // picked.
  EXPECT_NE(std::find(audio->Musics.begin(), audio->Musics.end(), audio->BG_Music->clip), audio->Musics.end());
  audio->PlayMainMenuMusic();
  EXPECT_EQ(audio->BG_Music->clip, audio->MainMenuMusic);
  EXPECT_TRUE(audio->BG_Music->isPlaying());
}

TEST_F(GameplayAudio, TheQuietStartSkidLeavesTheNextCheckpointAsLoudAsEver) {
  // The music and the engine revs would otherwise be mixed into each measurement and hide the
  // difference between the two sounds.
  audio->StopMusic();
  audio->NitroSFX->stop();  // the opening revs
  const float checkpoint = peakOf(&AudioManager_GP::PlayCheckpointSound);
  ASSERT_GT(checkpoint, 0.05f);
  const float skid = peakOf(&AudioManager_GP::PlayStartSkidSound);
  // The tones are the same, so the ratio of the peaks is the skid's own volume setting.
  EXPECT_NEAR(skid / checkpoint, audio->StartSkidVolume, 0.05f);
  // The checkpoint is measured once more after the skid. If the skid had lowered a volume that
  // later sounds share, this second peak would be lower than the first.
  EXPECT_NEAR(peakOf(&AudioManager_GP::PlayCheckpointSound) / checkpoint, 1.0f, 0.05f);
}

}  // namespace
}  // namespace hs::test

/*
 * Presses the sound and music switches on the menu and checks four places against each other: the
 * static switches, the saved keys sfxc and musc, the engine's pause state and the log of a
 * recording device. A press changes the static switch, saves both keys in the Persian mode, and
 * updates the output, which pauses only when both switches are off. A menu load goes the other way
 * and sets the switches from the store. The music player lives in the persistent scene, so it
 * outlasts those loads.
 */
#include <sstream>
#include <string>

#include "app/audio/sound_toggles_view.h"
#include "app/driver/script_driver.h"
#include "audio/audio_script.h"
#include "audio/game_sounds.h"
#include "core/game_center.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/toggle.h"
#include "screen/game_manager.h"
#include "support/game_fixture.h"

namespace {

class SoundSettingsTest : public GameFixture {
 protected:
  void SetUp() override {
    // The switches and the output are process-wide: start every test from the opposite of a fresh
    // install, so that only reading the store can turn them on.
    GameCenter::Audio::gameAudio = false;
    GameCenter::Audio::musicAudio = false;
    engine::Audio::SetPaused(false);
    engine::Audio::SetVolume(1);
    // Runs last, because the menu starts in here and reads the store; the values above would
    // otherwise overwrite what it read.
    GameFixture::SetUp();
  }

  // Goes through the engine's input at the object's position, with a frame between down and up so
  // that the two arrive as separate events.
  void Press(const std::string& name) {
    engine::GameObject* target = engine->scenes().active()->FindByName(name);
    ASSERT_NE(target, nullptr) << name;
    const engine::Vec2 at = target->WorldPosition();
    engine->Inject({engine::InputEvent::Kind::PointerDown, at, {}, engine::Key::None});
    Frames(1);
    engine->Inject({engine::InputEvent::Kind::PointerUp, at, {}, engine::Key::None});
    Frames(1);
  }

  void ReloadMenu() {
    engine->scenes().LoadScene("Menu");
    Frames(2);
  }

  GameManager& Controller() { return *GameManager::Core; }
  engine::SoundSource& Music() { return *Controller().soundBoard.musicManager->GetComponent<engine::SoundSource>(); }
  engine::RecordingAudioDevice& Device() { return backend.Recorder(); }

  // Lines of the sound log since it was last cleared that start with `prefix`.
  int Played(const std::string& prefix) {
    // A match at the start is enough, so "play " counts music as well as effects; clear the log
    // first when only effects matter.
    int n = 0;
    for (const std::string& line : backend.Recorder().Log())
      if (line.rfind(prefix, 0) == 0) ++n;
    return n;
  }

  // The engine's flag and the device have to agree, and a paused output also has volume 0; the 1
  // otherwise is the volume set in SetUp.
  void ExpectOutput(bool paused) {
    EXPECT_EQ(engine::Audio::paused(), paused);
    EXPECT_EQ(Device().Paused(), paused);
    EXPECT_EQ(Device().MasterVolume(), paused ? 0.f : 1.f);
  }

  int CountMusicPlayers() {
    int n = 0;
    for (engine::Scene* scene : {engine->scenes().active(), &engine->scenes().persistent()})
      for (auto& child : scene->root().children())
        if (child->name() == "__MusicManager") ++n;
    return n;
  }
};

TEST_F(SoundSettingsTest, AFreshInstallHasBothOnAndMusicPlayingWithNothingSaved) {
  EXPECT_TRUE(GameCenter::Audio::gameAudio);
  EXPECT_TRUE(GameCenter::Audio::musicAudio);
  EXPECT_TRUE(Controller().soundBoard.soundSetting->isOn());
  EXPECT_TRUE(Controller().soundBoard.musicSetting->isOn());
  ASSERT_NE(Controller().soundBoard.musicManager, nullptr);
  EXPECT_EQ(Controller().soundBoard.musicManager->scene(), &engine->scenes().persistent());
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_EQ(Played("play music volume=0.5 pitch=1 loop"), 1);
  ExpectOutput(false);
  EXPECT_FALSE(store.HasKey("sfxc"));
  EXPECT_FALSE(store.HasKey("musc"));
}

TEST_F(SoundSettingsTest, EachScreenStartReadsTheSavedSwitchesAndKeepsOneMusicPlayer) {
  struct Case {
    int sfxc, musc;
  };
  engine::GameObject* player = Controller().soundBoard.musicManager;
  // Only 1 means on, so the 7 in the last case reads as off. The step from 0, 0 to 1, 1 also shows
  // that a paused output comes back on a load.
  for (const Case c : {Case{0, 1}, Case{1, 0}, Case{0, 0}, Case{1, 1}, Case{7, 0}}) {
    SCOPED_TRACE(testing::Message() << "sfxc=" << c.sfxc << " musc=" << c.musc);
    store.SetInt("sfxc", c.sfxc);
    store.SetInt("musc", c.musc);
    ReloadMenu();
    const bool effects = c.sfxc == 1, music = c.musc == 1;
    EXPECT_EQ(GameCenter::Audio::gameAudio, effects);
    EXPECT_EQ(GameCenter::Audio::musicAudio, music);
    EXPECT_EQ(Controller().soundBoard.soundSetting->isOn(), effects);
    EXPECT_EQ(Controller().soundBoard.musicSetting->isOn(), music);
    EXPECT_EQ(Controller().soundBoard.musicManager, player) << "the player survives the scene load";
    EXPECT_EQ(CountMusicPlayers(), 1);
    EXPECT_EQ(Music().isPlaying(), music);
    ExpectOutput(!effects && !music);
    // Setting a toggle from code while the screen starts must not save; with 7 stored, a save
    // would turn it into 0.
    EXPECT_EQ(store.GetInt("sfxc"), c.sfxc) << "showing the saved value saves nothing";
  }
}

TEST_F(SoundSettingsTest, EffectsOffKeepsEffectsSilentWhileMusicPlays) {
  Press(SoundTogglesView::kSound);
  EXPECT_FALSE(GameCenter::Audio::gameAudio);
  EXPECT_EQ(store.GetInt("sfxc", -1), 0);
  // One press writes both keys, so musc appears although only the sound switch was touched; the
  // default of -1 tells a missing key from a saved 0.
  EXPECT_EQ(store.GetInt("musc", -1), 1);
  EXPECT_TRUE(Music().isPlaying());
  ExpectOutput(false);

  Device().ClearLog();
  GameManager& gm = Controller();
  engine::SoundSource* source = gm.soundBoard.GetAudioSource();
  ASSERT_NE(source, nullptr);
  gm.soundBoard.PlaySounds(source, gm.soundBoard.guessSelectAudio, true);
  gm.soundBoard.PlayFullSounds(source, gm.soundBoard.faliedSelectAudio);
  gm.soundBoard.AudioPitch(source, 1.5f);
  gm.CloseWindows();
  EXPECT_EQ(Played("play "), 0);
  EXPECT_EQ(source->pitch(), 1.f) << "pitch follows the effects switch too";

  Press(SoundTogglesView::kSound);
  EXPECT_EQ(store.GetInt("sfxc", -1), 1);
  gm.CloseWindows();
  gm.soundBoard.PlaySounds(source, gm.soundBoard.guessSelectAudio, false);
  EXPECT_EQ(Played("play tap volume=0.65"), 1) << "the close sound on the controller's own source";
  EXPECT_EQ(Played("play chime volume=0.65"), 1);
}

TEST_F(SoundSettingsTest, BothOffPausesAndMutesTheOutputAndMusicOnBringsItBack) {
  Press(SoundTogglesView::kSound);
  Press(SoundTogglesView::kMusic);
  EXPECT_EQ(store.GetInt("sfxc", -1), 0);
  EXPECT_EQ(store.GetInt("musc", -1), 0);
  EXPECT_FALSE(Music().isPlaying());
  ExpectOutput(true);
  EXPECT_TRUE(Controller().soundBoard.musicSetting->offGraphic->activeSelf()) << "the switch shows it is off";

  Device().ClearLog();
  Press(SoundTogglesView::kMusic);
  EXPECT_EQ(store.GetInt("musc", -1), 1);
  ExpectOutput(false);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_EQ(Played("play music"), 1);
}

TEST_F(SoundSettingsTest, EffectsTakeFreeSourcesAndAreSkippedWhileAllAreBusy) {
  GameManager& gm = Controller();
  ASSERT_FALSE(gm.soundBoard.autoSelectSource.empty());
  EXPECT_EQ(gm.soundBoard.GetAudioSource(), gm.soundBoard.autoSelectSource.back());
  // Each source handed out is started before the next request, so after as many rounds as there
  // are sources none is left and GetAudioSource returns null.
  for (std::size_t i = 0; i < gm.soundBoard.autoSelectSource.size(); ++i) {
    engine::SoundSource* source = gm.soundBoard.GetAudioSource();
    ASSERT_NE(source, nullptr);
    gm.soundBoard.PlaySounds(source, gm.soundBoard.guessSelectAudio, true);
    EXPECT_TRUE(source->isPlaying());
  }
  Device().ClearLog();
  EXPECT_EQ(gm.soundBoard.GetAudioSource(), nullptr);
  // A null source is accepted and plays nothing, so a busy board drops the effect.
  gm.soundBoard.PlaySounds(gm.soundBoard.GetAudioSource(), gm.soundBoard.faliedSelectAudio, true);
  EXPECT_EQ(Played("play "), 0);

  // The clip's seconds become frames at 60 a second; the cast cuts a fraction off and the 2 extra
  // frames make up for it, so 0.51 s gives 30 + 2 = 32.
  Frames(static_cast<int>(gm.soundBoard.guessSelectAudio->Length() * 60) + 2);
  EXPECT_NE(gm.soundBoard.GetAudioSource(), nullptr) << "a source is free again once its clip has ended";
}

TEST_F(SoundSettingsTest, PlayFullSoundsDoesNotRestartAPlayingSource) {
  GameManager& gm = Controller();
  engine::SoundSource* source = gm.soundBoard.GetAudioSource();
  ASSERT_NE(source, nullptr);
  gm.soundBoard.PlayFullSounds(source, gm.soundBoard.collectCoinsAudio);
  gm.soundBoard.PlayFullSounds(source, gm.soundBoard.collectCoinsAudio);
  EXPECT_EQ(Played("play coin-ding"), 1);
  // PlaySounds has no such guard and starts the clip over, giving the second log line.
  gm.soundBoard.PlaySounds(source, gm.soundBoard.collectCoinsAudio, false);
  EXPECT_EQ(Played("play coin-ding"), 2);
}

TEST_F(SoundSettingsTest, OutsideThePersianModeTheSwitchesAreNotSaved) {
  GameCenter::other_language = false;
  Press(SoundTogglesView::kSound);
  Press(SoundTogglesView::kMusic);
  EXPECT_FALSE(GameCenter::Audio::gameAudio);
  ExpectOutput(true);
  EXPECT_FALSE(store.HasKey("sfxc"));
  EXPECT_FALSE(store.HasKey("musc"));

  // With nothing saved, a new start falls back to the defaults, so both switches come on again.
  ReloadMenu();
  EXPECT_TRUE(GameCenter::Audio::gameAudio);
  EXPECT_TRUE(GameCenter::Audio::musicAudio);
  EXPECT_TRUE(Music().isPlaying());
  ExpectOutput(false);
}

TEST_F(SoundSettingsTest, ADelayedEffectStartsLateAndPausesAtOnceWhileEffectsAreOff) {
  for (const bool effects : {true, false}) {
    SCOPED_TRACE(effects ? "effects on" : "effects off");
    GameCenter::Audio::gameAudio = effects;
    engine::GameObject& object = engine->scenes().active()->CreateObject("Delayed");
    // Kept inactive until the clip and the delay are set, because activation starts the timer.
    object.SetActive(false);
    auto& source = object.AddComponent<engine::SoundSource>();
    auto& sound = object.AddComponent<AudioScript>();
    sound.audioClip = GameSounds::Tick();
    sound.startTimer = 0.5f;
    Device().ClearLog();
    object.SetActive(true);
    // 0.5 s is 30 frames: 27 stay short of it and 6 more, 33 in all, pass it.
    Frames(27);
    EXPECT_EQ(Played("play tick"), 0);
    Frames(6);
    EXPECT_EQ(Played("play tick volume=1 pitch=1"), 1);
    EXPECT_EQ(source.volume(), 0.65f);
    EXPECT_EQ(source.isPlaying(), effects);
    // With effects off the clip is still started and then paused, so the play line appears in both
    // rounds and only the pause line differs.
    EXPECT_EQ(Played("pause tick"), effects ? 0 : 1);
    object.Destroy();
    Frames(1);
  }
}

TEST_F(SoundSettingsTest, TheDriverTapsTheToggles) {
  ScriptDriver driver(*engine, [this] { engine->Tick(ScriptDriver::kFrame); });
  std::istringstream script("tap SoundToggle\ntap MusicToggle\n");
  std::string error;
  ASSERT_EQ(driver.Run(script, "sound.txt", error), 0) << error;
  EXPECT_EQ(store.GetInt("sfxc", -1), 0);
  EXPECT_EQ(store.GetInt("musc", -1), 0);
}

}  // namespace

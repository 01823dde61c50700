/*
 * Plays clips through a sound source and checks the calls that arrive at the recording audio
 * device of the headless backend. Tests search its log for what was sent, and step frames to see
 * when a clip runs out. The frame counts rest on a frame of a quarter second, so a one-second clip
 * lasts four frames.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "engine_fixture.h"
#include "platform/engine/sound_source.h"

namespace engine::test {
namespace {

ClipRef OneSecondClip(const char* name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = 8000;
  // 8000 samples at 8000 a second make exactly one second of silence.
  clip->samples.assign(8000, 0);
  return clip;
}

class SoundSourceTest : public EngineFixture {
 protected:
  ~SoundSourceTest() override {
    // Pause and volume are global, so a change made by one test would otherwise reach the next.
    Audio::SetPaused(false);
    Audio::SetVolume(1);
  }
  bool Logged(const std::string& line) {
    const auto& log = backend.Recorder().Log();
    // Compares whole lines, so a missing or extra word such as loop counts as not found.
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  SoundSource& MakeSource() {
    SoundSource& s = scene().CreateObject("speaker").AddComponent<SoundSource>();
    s.clip = OneSecondClip("letter");
    return s;
  }
};

TEST_F(SoundSourceTest, CallsReachTheDeviceWithVolumePitchAndLoop) {
  SoundSource& source = MakeSource();
  source.SetVolume(0.5f);
  source.SetPitch(1.25f);
  source.SetLoop(true);
  source.Play();
  EXPECT_TRUE(Logged("play letter volume=0.5 pitch=1.25 loop"));
  EXPECT_TRUE(source.isPlaying());
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(Logged("stop letter"));
}

TEST_F(SoundSourceTest, ClipEndsAfterItsLengthOnTheUnscaledClock) {
  SoundSource& source = MakeSource();
  Time::timeScale = 0;  // a paused game does not stop its sounds
  source.Play();
  Frames(3);
  // Three frames make 0.75 s and the fourth reaches 1 s, although scaled time stands still.
  EXPECT_TRUE(source.isPlaying());
  Frames(1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(SoundSourceTest, MutedSourcePlaysSilently) {
  SoundSource& source = MakeSource();
  source.mute = true;
  source.Play();
  EXPECT_TRUE(Logged("play letter volume=0 pitch=1"));
}

TEST_F(SoundSourceTest, OneShotDoesNotCutTheSourcesClip) {
  SoundSource& source = MakeSource();
  source.SetLoop(true);
  source.Play();
  source.PlayOneShot(OneSecondClip("coin"), 0.5f);
  EXPECT_TRUE(Logged("play coin volume=0.5 pitch=1"));
  EXPECT_TRUE(source.isPlaying());
  // The looping clip must go on while the coin sounds, so no stop may have been logged for it.
  EXPECT_FALSE(Logged("stop letter"));
}

TEST_F(SoundSourceTest, GlobalPauseHoldsEveryClipAndVolumeReachesTheListener) {
  SoundSource& source = MakeSource();
  source.Play();
  Audio::SetVolume(0.3f);
  EXPECT_FLOAT_EQ(backend.Recorder().MasterVolume(), 0.3f);
  EXPECT_FLOAT_EQ(Audio::volume(), 0.3f);
  Audio::SetPaused(true);
  EXPECT_TRUE(backend.Recorder().Paused());
  // Eight frames are twice the clip's length, so a pause that did not hold would have ended it.
  Frames(8);
  Audio::SetPaused(false);
  EXPECT_TRUE(source.isPlaying()) << "two seconds passed, but all of them paused";
  Frames(4);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(SoundSourceTest, PlayOnAwakeStartsWithTheFirstFrameAndDestructionFreesTheVoices) {
  // A baseline, so the last check sees only the voices this source adds.
  const std::size_t before = backend.Recorder().VoiceCount();
  GameObject& o = scene().CreateObject("music");
  SoundSource& source = o.AddComponent<SoundSource>();
  // Setting the fields after AddComponent is early enough, as playback waits for the first frame.
  source.clip = OneSecondClip("theme");
  source.playOnAwake = true;
  EXPECT_FALSE(source.isPlaying());
  Frames(1);
  EXPECT_TRUE(source.isPlaying());
  o.Destroy();
  Frames(1);
  EXPECT_EQ(backend.Recorder().VoiceCount(), before);
}

}  // namespace
}  // namespace engine::test

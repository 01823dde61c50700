// OpenAL on its null output (ALSOFT_DRIVERS=null, set by CMake): sources really run, nothing is heard.
#include "platform/sdl/open_al_audio_device.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/engine/resources.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

class OpenAlAudio : public testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so the tests can use device without a
  // null check. ASSERT macros return from the function, which a constructor does not allow.
  void SetUp() override { ASSERT_NE(device, nullptr) << "no OpenAL device even on the null output"; }

  // Waits (with a generous limit) for a voice to stop by itself.
  bool EndsWithin(int voice, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      if (!device->IsPlaying(voice)) return true;
      // Polls every 5 ms and returns as soon as the voice stops, so a long limit costs time only
      // when a test fails.
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }

  std::unique_ptr<OpenAlAudioDevice> device = OpenAlAudioDevice::Open();
  ClipRef blip = Resources::Synthesize("blip", 880, 0.05f);
};

TEST_F(OpenAlAudio, ClipPlaysToItsEnd) {
  const int voice = device->CreateVoice();
  device->Play(voice, blip, 1, 1.125f, false);
  EXPECT_TRUE(device->IsPlaying(voice));
  // At pitch 1.125 the 50 ms clip lasts about 44 ms, far below the limit.
  EXPECT_TRUE(EndsWithin(voice, 3s));
}

TEST_F(OpenAlAudio, LoopPauseResumeAndStop) {
  const int voice = device->CreateVoice();
  device->Play(voice, blip, 0.5f, 1, true);
  // Three times the clip's length, so without looping the voice would have ended.
  std::this_thread::sleep_for(150ms);
  EXPECT_TRUE(device->IsPlaying(voice)) << "a loop outlives its clip";
  device->Pause(voice);
  EXPECT_FALSE(device->IsPlaying(voice));
  device->Resume(voice);
  EXPECT_TRUE(device->IsPlaying(voice));
  device->Stop(voice);
  EXPECT_FALSE(device->IsPlaying(voice));
}

TEST_F(OpenAlAudio, GlobalPauseHoldsVoicesAndResumesOnlyThePlayingOnes) {
  const int playing = device->CreateVoice(), paused = device->CreateVoice();
  device->Play(playing, blip, 1, 1, true);
  device->Play(paused, blip, 1, 1, true);
  // Paused on its own before the global pause, so ending that pause must not start it again.
  device->Pause(paused);
  device->SetPaused(true);
  EXPECT_TRUE(device->IsPlaying(playing));
  const int late = device->CreateVoice();
  device->Play(late, blip, 1, 1, false);  // held until the pause ends
  // Had late been running, its 50 ms would be over by now; a held voice still counts as playing.
  std::this_thread::sleep_for(150ms);
  EXPECT_TRUE(device->IsPlaying(late));
  device->SetPaused(false);
  EXPECT_TRUE(device->IsPlaying(playing));
  EXPECT_FALSE(device->IsPlaying(paused));
  EXPECT_TRUE(EndsWithin(late, 3s));
}

TEST_F(OpenAlAudio, UnknownVoicesAndMissingClipsAreHarmless) {
  // No voice has been created yet, so the number is unknown and the call is ignored.
  device->Play(99, blip, 1, 1, false);
  EXPECT_FALSE(device->IsPlaying(99));
  const int voice = device->CreateVoice();
  device->Play(voice, nullptr, 1, 1, false);
  EXPECT_FALSE(device->IsPlaying(voice));
  device->DestroyVoice(voice);
  EXPECT_FALSE(device->IsPlaying(voice));
}

}  // namespace
}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/task.h"

namespace engine {
class GameObject;
class Image;
class Label;
class SoundSource;
}  // namespace engine

namespace Game::UI {

// A fill image that counts up to a percentage.
struct ProgressBarFilled {
  engine::Image* Bar = nullptr;
  engine::Label* Name = nullptr;
  engine::Label* Progress = nullptr;
  engine::GameObject* Effect = nullptr;
};

// What the flat bar and the sprite bar share: the rising sound, the filled bar and the frame-by-frame
// run of a linear bar toward its goal. Every widget is optional; a bar without its clip is silent.
class ProgressBarBase : public engine::Component {
 public:
  ProgressBarFilled Filled;
  engine::ClipRef FilledAudio;
  engine::SoundSource* SourceClip = nullptr;

  // A run started before the bar did has prepared the sound already, and it may be playing.
  void Start() override {
    if (linearGeneration_ == 0 && filledGeneration_ == 0) SetAudioSource();
  }

  void SetAudioSource();
  // Called every frame of a run: the pitch climbs while the bar moves.
  void SetAudio();
  void StopAudio();

  // Fills from empty to current / max; a hidden bar takes its end state at once.
  void SetFilled(const std::string& name, std::int64_t current, std::int64_t max);

  // Whole units of one hundred, cut down, of current / max held to 0..1; 0 without a positive max.
  static int Percent(std::int64_t current, std::int64_t max);
  // current / max held to 0..1; 0 without a positive max, so such a bar stays empty.
  static double Fraction(double current, double max);

 protected:
  // One animated linear run: `value` moves toward `goal` by `speed` a second, the count toward current.
  struct LinearRun {
    std::function<float()> read;
    std::function<void(float)> write;
    float goal = 0;
    float speed = 0;
    int frameLimit = 0;
    engine::Label* count = nullptr;
    engine::GameObject* effect = nullptr;
    std::int64_t current = 0, max = 0;
  };

  // Runs on this bar and answers true when the bar arrived, false when a newer run took over or
  // the bar went away first. `load` (or a hidden bar) skips to the end state.
  engine::Task<bool> StartLinear(LinearRun run, bool load);

  static void ShowCount(engine::Label* count, std::int64_t max, std::int64_t shown);
  static void Restart(engine::GameObject* effect);

 private:
  engine::Routine Linear(LinearRun run, int generation, engine::TaskSource<bool> done);
  engine::Routine Fill(float goal, int percent, int generation);
  static void Finish(const LinearRun& run);

  int linearGeneration_ = 0;
  int filledGeneration_ = 0;
};

}  // namespace Game::UI

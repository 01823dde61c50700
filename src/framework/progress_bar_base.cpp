/*
 * Animates bars frame by frame in coroutines. StartLinear runs Linear for a bar reached through
 * read and write functions, SetFilled runs Fill for the image, and both move toward a goal with a
 * rising sound and end by writing the exact final state. Each kind has a generation counter: a new
 * run raises it, and an older run that finds another number after its frame wait quits without
 * touching the widgets. SetAudioSource prepares the sound before a run; without a source and clip
 * SetAudio does nothing.
 */
#include "framework/progress_bar_base.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/math.h"
#include "platform/engine/particle_burst.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/time.h"

namespace Game::UI {

namespace {

constexpr float kPitchRise = 0.75f;    // a second
constexpr float kFillSpeed = 1.25f;    // of the whole fill, a second
constexpr float kCountSpeed = 25;      // counted units a second
// In the bar's own units: a fraction for sliders and fills, sprite units for the sprite bar.
constexpr float kArrived = 0.01f;
constexpr int kFillFrames = 200;

std::string PercentText(int percent) { return fmt::format("<b><size=18>%</size></b>{}", percent); }

void SetText(engine::Label* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

// Completes the run's task when the routine ends, however it ends: an arrived run answers true.
struct Answer {
  engine::TaskSource<bool> source;
  bool arrived = false;
  ~Answer() { source.SetResult(arrived); }
};

}  // namespace

void ProgressBarBase::SetAudioSource() {
  if (!FilledAudio) return;
  if (!SourceClip) SourceClip = gameObject().GetComponent<engine::SoundSource>();
  if (!SourceClip) SourceClip = &gameObject().AddComponent<engine::SoundSource>();
  SourceClip->clip = FilledAudio;
  SourceClip->SetPitch(1);
  SourceClip->Stop();
}

void ProgressBarBase::SetAudio() {
  if (!SourceClip || !SourceClip->clip) return;
  if (!SourceClip->isPlaying()) SourceClip->Play();
  // Builds on the pitch of 1 set by SetAudioSource: after 0.8 seconds it is 1 + 0.75 * 0.8 = 1.6.
  SourceClip->SetPitch(SourceClip->pitch() + kPitchRise * engine::Time::deltaTime);
}

void ProgressBarBase::StopAudio() {
  if (SourceClip) SourceClip->Stop();
}

int ProgressBarBase::Percent(std::int64_t current, std::int64_t max) {
  // Besides the division by zero, this keeps clamp's upper bound from falling below its lower one.
  if (max <= 0) return 0;
  // In whole numbers: 29 of 100 is 29, where 0.29 × 100 in floating point cuts down to 28.
  const std::int64_t held = std::clamp<std::int64_t>(current, 0, max);
  // Widened so that held * 100 cannot overflow. 199 of 200 gives 19900 / 200 = 99, so 100 appears
  // only for a full bar.
  return static_cast<int>(static_cast<__int128>(held) * 100 / max);
}

double ProgressBarBase::Fraction(double current, double max) {
  // Written as a negation so that a NaN max ends here too.
  if (!(max > 0)) return 0;
  const double fraction = current / max;
  return std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
}

void ProgressBarBase::SetFilled(const std::string& name, std::int64_t current, std::int64_t max) {
  SetText(Filled.Name, name);
  // Raised even if no routine starts below, so a fill still running cannot overwrite this end
  // state.
  const int generation = ++filledGeneration_;
  const float goal = static_cast<float>(Fraction(static_cast<double>(current), static_cast<double>(max)));
  const int percent = Percent(current, max);
  if (Filled.Bar) Filled.Bar->fillAmount = 0;
  SetAudioSource();
  if (!IsActiveAndEnabled() || !StartCoroutine(Fill(goal, percent, generation))) {
    if (Filled.Bar) Filled.Bar->fillAmount = goal;
    SetText(Filled.Progress, PercentText(percent));
  }
}

engine::Routine ProgressBarBase::Fill(float goal, int percent, int generation) {
  float fill = 0;
  for (int frames = 0; std::abs(fill - goal) > kArrived && frames < kFillFrames; ++frames) {
    SetAudio();
    fill = engine::MoveTowards(fill, goal, kFillSpeed * engine::Time::deltaTime);
    if (Filled.Bar) Filled.Bar->fillAmount = fill;
    SetText(Filled.Progress, PercentText(static_cast<int>(fill * 100)));
    co_await engine::NextFrame{};
    if (generation != filledGeneration_) co_return;
  }
  if (Filled.Bar) Filled.Bar->fillAmount = goal;
  // The loop may stop up to 0.01 short or at the frame cap, and its text is cut from a float, so
  // the exact percentage replaces it.
  SetText(Filled.Progress, PercentText(percent));
  StopAudio();
  if (goal >= 1) Restart(Filled.Effect);
}

engine::Task<bool> ProgressBarBase::StartLinear(LinearRun run, bool load) {
  const int generation = ++linearGeneration_;
  if (load || !IsActiveAndEnabled()) {
    Finish(run);
    return engine::Task<bool>::FromResult(true);
  }
  engine::TaskSource<bool> done;
  // Taken first, because done is moved into the routine.
  engine::Task<bool> task = done.GetTask();
  StartCoroutine(Linear(std::move(run), generation, std::move(done)));
  return task;
}

engine::Routine ProgressBarBase::Linear(LinearRun run, int generation, engine::TaskSource<bool> done) {
  Answer answer{std::move(done)};
  float counted = 0;
  for (int frames = 0; std::abs(run.read() - run.goal) > kArrived && frames < run.frameLimit; ++frames) {
    SetAudio();
    const float dt = engine::Time::deltaTime;
    run.write(engine::MoveTowards(run.read(), run.goal, run.speed * dt));
    // The count starts from 0 in every run and has its own speed: in the 0.8 seconds of a flat
    // bar's full slide it climbs by about 20, and Finish sets the rest.
    counted = engine::MoveTowards(counted, static_cast<float>(run.current), kCountSpeed * dt);
    ShowCount(run.count, run.max, static_cast<std::int64_t>(counted));
    co_await engine::NextFrame{};
    // Returning here makes answer report false. The sound is left alone, as the newer run uses the
    // same source.
    if (generation != linearGeneration_) co_return;
  }
  StopAudio();
  // An empty maximum is no full bar.
  if (run.max > 0 && run.current >= run.max) Restart(run.effect);
  Finish(run);
  answer.arrived = true;
}

void ProgressBarBase::Finish(const LinearRun& run) {
  run.write(run.goal);
  ShowCount(run.count, run.max, run.current);
}

void ProgressBarBase::ShowCount(engine::Label* count, std::int64_t max, std::int64_t shown) {
  // The maximum comes first: 5 of 20 reads 20/5.
  SetText(count, std::to_string(max) + "/" + std::to_string(shown));
}

void ProgressBarBase::Restart(engine::GameObject* effect) {
  if (!effect) return;
  // Switched off first so that showing it is a real change even when it is still active from an
  // earlier full bar.
  effect->SetActive(false);
  effect->SetActive(true);
  // A burst does not start by being shown.
  if (auto* burst = effect->GetComponent<engine::ParticleBurst>()) burst->Emit(burst->maxParticles);
}

}  // namespace Game::UI

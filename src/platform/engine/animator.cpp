/*
 * Moves, scales and fades game objects through named clips kept in one table that all animators
 * share. Play records the object's current pose and applies t = 0; Update advances the clock and
 * computes each pose from the recorded one, so small errors do not add up. A clip that runs out
 * stays at its end pose, while stopping it midway restores position, scale and rotation.
 */
#include "platform/engine/animator.h"

#include <cmath>
#include <map>

#include <spdlog/spdlog.h>

#include "platform/engine/engine.h"
#include "platform/engine/fade_group.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Starts at 0, overshoots to about 1.1 near t = 0.58 and settles at 1.
float EaseOutBack(float t) {
  const float c1 = 1.70158f, c3 = c1 + 1;
  return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
}

void SetAlpha(GameObject& o, float alpha) {
  if (auto* fade = o.GetComponent<FadeGroup>()) fade->alpha = alpha;
}

std::map<std::string, AnimationClip>& Clips() {
  using Pose = AnimationClip::Pose;
  // Map nodes keep their address when clips are added, so the pointer that Play stores in clip_
  // stays valid.
  static std::map<std::string, AnimationClip> clips = {
      // A quick swell and settle: a word that was just found or already there.
      {"ShockWord", {0.35f, false, [](GameObject& o, const Pose& p, float t) {
         const float s = 1 + 0.25f * std::sin(t * kPi);
         o.localScale = p.scale * s;
       }}},
      // A soft endless pulse that draws the eye to a button.
      {"ButtonCircle", {1.0f, true, [](GameObject& o, const Pose& p, float t) {
         o.localScale = p.scale * (1 + 0.08f * std::sin(t * 2 * kPi));
       }}},
      // A sideways shake that says no.
      {"FailedClick", {0.4f, false, [](GameObject& o, const Pose& p, float t) {
         // Three full swings; the factor (1 - t) shrinks them to nothing, so the object ends where
         // it began.
         o.localPosition = p.position + Vec2{14 * std::sin(t * 6 * kPi) * (1 - t), 0};
       }}},
      // The whole circle's shake at a wrong word: wider and longer than one letter's nudge.
      {"WrongWord", {0.5f, false, [](GameObject& o, const Pose& p, float t) {
         o.localPosition = p.position + Vec2{28 * std::sin(t * 8 * kPi) * (1 - t), 0};
       }}},
      {"HideWord", {0.3f, false, [](GameObject& o, const Pose& p, float t) {
         o.localScale = p.scale * (1 - t);
         SetAlpha(o, p.alpha * (1 - t));
       }}},
      {"OpenBox", {0.35f, false, [](GameObject& o, const Pose& p, float t) {
         o.localScale = p.scale * EaseOutBack(t);
         SetAlpha(o, p.alpha * std::min(1.f, t * 2));
       }}},
      {"Show", {0.25f, false, [](GameObject& o, const Pose& p, float t) {
         o.localScale = p.scale * (0.8f + 0.2f * EaseOutBack(t));
         // Ignores the starting alpha, so an object that Hide left at 0 can appear again.
         SetAlpha(o, std::min(1.f, t * 1.5f));
       }}},
      {"Hide", {0.2f, false, [](GameObject& o, const Pose& p, float t) { SetAlpha(o, p.alpha * (1 - t)); }}},
      // Black page in and out: the scene change is hidden at its darkest point.
      {"FadePage", {0.6f, false, [](GameObject& o, const Pose&, float t) { SetAlpha(o, std::sin(t * kPi)); }}},
      {"Idle", {0.f, false, [](GameObject&, const Pose&, float) {}}},
  };
  return clips;
}
}  // namespace

void Animator::RegisterClip(const std::string& name, AnimationClip clip) { Clips()[name] = std::move(clip); }

bool Animator::HasClip(const std::string& name) { return Clips().count(name) > 0; }

void Animator::Play(const std::string& state) {
  auto it = Clips().find(state);
  if (it == Clips().end()) {
    spdlog::warn("animator: no state '{}' on '{}'", state, gameObject().Path());
    return;
  }
  // Restores the interrupted state's start first; otherwise its half-finished shift or scale would
  // be recorded as the new starting pose.
  if (playing_) Stop();
  GameObject& o = gameObject();
  const FadeGroup* fade = o.GetComponent<FadeGroup>();
  start_ = {o.localPosition, o.localScale, o.localRotation, fade ? fade->alpha : 1.f};
  state_ = state;
  clip_ = &it->second;
  elapsed_ = 0;
  playing_ = true;
  Apply(0);
}

void Animator::Stop() {
  if (!playing_) return;
  playing_ = false;
  GameObject& o = gameObject();
  o.localPosition = start_.position;
  o.localScale = start_.scale;
  o.localRotation = start_.rotation;
}

void Animator::Apply(float t) {
  if (clip_ && clip_->apply) clip_->apply(gameObject(), start_, t);
}

void Animator::Update() {
  if (!playing_ || !clip_) return;
  // The engine clears this request every tick, so it is renewed while a state plays.
  Engine::current().RequestNextFrame();
  elapsed_ += Time::deltaTime * speed;
  // Idle ends here without onFinished; the check also keeps a zero duration out of the divisions
  // below.
  if (clip_->duration <= 0) {
    playing_ = false;
    return;
  }
  if (clip_->loop) {
    Apply(std::fmod(elapsed_, clip_->duration) / clip_->duration);
    return;
  }
  if (elapsed_ < clip_->duration) {
    Apply(elapsed_ / clip_->duration);
    return;
  }
  // A frame rarely lands exactly on the duration, so the end pose is set outright.
  Apply(1);
  playing_ = false;
  // Called last, with playing_ already false, so a Play from the callback is not undone here.
  if (onFinished) onFinished(state_);
}

void Animator::OnDisable() { Stop(); }

}  // namespace engine

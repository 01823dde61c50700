/*
 * Moves one letter of the circle from the centre to the rim and plays its sounds and animations.
 * Enabling or refreshing sets the start of the flight, and Update advances it until fl is set. All
 * letters share the static pitchEffect, so a selection raises the pitch for the next letter,
 * whichever it is, and unselecting lowers it again.
 */
#include "board/circle_word_script.h"

#include "board/letter_circle.h"
#include "audio/sound_board.h"
#include "board/lock_transform.h"
#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/label.h"
#include "platform/engine/particle_burst.h"
#include "platform/engine/random.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/time.h"

namespace {
constexpr float kFlySpeed = 450;  // layout units a second
constexpr float kPitchStep = 0.125f;
constexpr int kBurst = 12;
}  // namespace

void CircleWordScript::SetWord(const std::string& wordStr) {
  if (mainText) mainText->SetText(wordStr);
}

std::string CircleWordScript::GetWord() const { return mainText ? mainText->text() : std::string(); }

void CircleWordScript::OnEnable() {
  ComeIntoView();
  // Later enables only place the letter again; the start-up sound and the pitch set-up happen once
  // per letter.
  if (activated_) return;
  activated_ = true;
  Play(startupAudio);
  if (!audioFx) return;
  // Zero means not yet recorded, so only the first letter with a source sets it.
  if (pitchAudio == 0) pitchAudio = audioFx->pitch();
  pitchEffect = audioFx->pitch();
}

void CircleWordScript::ComeIntoView() {
  if (mainWord) mainWord->vecTarget.z = engine::Random::Range(-15.f, 15.f);
  if (wRe) wRe->localPosition = {0, 0};
  // The engine turns clockwise; the circle counts counter-clockwise from the top.
  gameObject().localRotation = -cardRotate;
}

void CircleWordScript::Update() {
  if (fl || !wRe) return;
  // wLerp is a distance, not a fraction: a radius of 100 takes about 0.22 s.
  wLerp += kFlySpeed * engine::Time::smoothDeltaTime;
  if (wLerp >= static_cast<float>(wordRadios)) {
    wLerp = static_cast<float>(wordRadios);
    fl = true;
  }
  wRe->localPosition = {0, -wLerp};
  // The light is placed once, on landing, when the glyph's final position is known.
  if (fl && lightRoot) lightRoot->SetWorldPosition(wRe->WorldPosition());
}

void CircleWordScript::SelectButtonAnimation() {
  if (selectButton) selectButton->Play("ButtonCircle");
  // From a pitch of 1, three selections play at 1.125, 1.25 and 1.375.
  pitchEffect += kPitchStep;
  Play(selectAudio);
  Pitch(pitchEffect);
}

void CircleWordScript::UnselectButton(bool bySound) {
  selectWord = false;
  if (lightRoot) lightRoot->SetActive(false);
  if (selectButton) selectButton->Play("FailedClick");
  pitchEffect -= kPitchStep;
  if (bySound) Play(selectAudio);
  Pitch(pitchEffect);
}

void CircleWordScript::LeaveButton() {
  Invoke(
      [this] {
        if (wordEffect) wordEffect->Emit(kBurst);
        if (selectButton) selectButton->Play("HideWord");
        if (circle) Play(circle->soundBoard.closeButtonSelectAudio);
        if (!audioFx) return;
        audioFx->SetVolume(0.5f);
        audioFx->SetPitch(1);
      },
      engine::Random::Range(0.81f, 1.25f));
}

void CircleWordScript::RefreshButton() {
  if (wordEffect) wordEffect->Emit(kBurst);
  if (selectButton) selectButton->Play("ButtonCircle");
  // Clearing both values makes Update fly the glyph out again.
  fl = false;
  wLerp = 0;
  ComeIntoView();
}

void CircleWordScript::Play(const engine::ClipRef& clip) {
  if (circle) circle->soundBoard.PlaySounds(audioFx, clip, false);
}

void CircleWordScript::Pitch(float pitch) {
  if (circle) circle->soundBoard.AudioPitch(audioFx, pitch);
}

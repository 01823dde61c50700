/*
 * Makes the game's sound effects and its music loop in memory by adding synthesized tones
 * together, and registers a template for the object that plays the music. Each getter keeps its
 * clip in a function-local static: the first call hands a table of notes to Compose, and later
 * calls return the same shared clip without mixing again. The builder of the music player takes
 * its clip from the same kind of getter, so the loop too is mixed once, on first demand. Since
 * callers share the clips, a clip must not be changed once it has been returned.
 */
#include "audio/game_sounds.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "audio/audio_script.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/templates.h"

using engine::ClipRef;

namespace {

// The tables below fill these fields by position, so their order is fixed. {C5, 0.32f, 1.0f,
// 0.18f, 0.01f} sounds from 0.32 s to 1.32 s with an attack of 0.01 s, and its release stays at
// -1, which makes it a pluck.
struct Note {
  float hz;
  float start;   // seconds into the clip
  float length;  // seconds
  float volume;
  float attack = 0.005f;
  float release = -1;  // seconds of fade at the end; below 0 the note fades over its whole length (a pluck)
};

// Mixes tones into one clip. Back ends cache buffers by clip id, so the mix keeps the id of its first
// note, which is made under the mix's own name and never played by itself.
ClipRef Compose(const std::string& name, std::initializer_list<Note> notes) {
  std::shared_ptr<engine::AudioClip> mix;
  // Summed as floats, since overlapping notes can pass the 16-bit range on the way; the limit is
  // applied once, at the end.
  std::vector<float> sum;
  int index = 0;
  for (const Note& n : notes) {
    const float release = n.release < 0 ? n.length : n.release;
    // The two notes of "tap" are named "tap" and "tap#1", so no two tones of a mix share a name.
    const ClipRef tone = engine::Resources::Synthesize(index == 0 ? name : name + "#" + std::to_string(index),
                                                       n.hz, n.length, n.volume, n.attack, release);
    // The list must hold at least one note, because the mix starts as a copy of the first tone and
    // takes its sample rate from there.
    if (!mix) mix = std::make_shared<engine::AudioClip>(*tone);
    // Each offset uses the first tone's rate, so the tones of a mix must share one rate. At 44100
    // samples a second a start of 0.5 s gives sample 22050.
    const std::size_t offset = static_cast<std::size_t>(n.start * mix->sampleRate);
    // The sum only grows, and new places start at zero, so notes may be listed in any order of
    // time and a pause between them stays silent.
    if (sum.size() < offset + tone->samples.size()) sum.resize(offset + tone->samples.size());
    for (std::size_t i = 0; i < tone->samples.size(); ++i) sum[offset + i] += tone->samples[i];
    ++index;
  }
  mix->samples.resize(sum.size());
  // Without the clamp a loud overlap would not fit a 16-bit sample: a sum of 40000 becomes 32767.
  std::transform(sum.begin(), sum.end(), mix->samples.begin(),
                 [](float v) { return static_cast<std::int16_t>(std::clamp(v, -32767.f, 32767.f)); });
  return mix;
}

// Equal-tempered pitches of the notes used below.
constexpr float A2 = 110.00f, C3 = 130.81f, E3 = 164.81f, G3 = 196.00f, G4 = 392.00f, C5 = 523.25f,
                D5 = 587.33f, E5 = 659.25f, G5 = 783.99f, A5 = 880.00f, B5 = 987.77f, C6 = 1046.50f,
                D6 = 1174.66f, E6 = 1318.51f, G6 = 1567.98f, B6 = 1975.53f, C7 = 2093.00f, E7 = 2637.02f;

void BuildMusicPlayer(engine::GameObject& player) {
  // Built inactive, so that the music component wakes up with its fields already set.
  player.SetActive(false);
  auto& source = player.AddComponent<engine::SoundSource>();
  source.SetLoop(true);
  source.SetVolume(0.5f);
  auto& music = player.AddComponent<AudioScript>();
  music.audioType = audioTy::Music;
  music.dontDestroy = true;
  music.audioClip = GameSounds::MusicLoop();
  player.SetActive(true);
}

}  // namespace

ClipRef GameSounds::Tap() {
  static const ClipRef clip = Compose("tap", {{E5, 0, 0.12f, 0.35f}, {B5, 0, 0.07f, 0.12f}});
  return clip;
}

ClipRef GameSounds::Tick() {
  static const ClipRef clip = Compose("tick", {{A5, 0, 0.07f, 0.3f}, {E5, 0.05f, 0.1f, 0.3f}});
  return clip;
}

ClipRef GameSounds::Chime() {
  static const ClipRef clip =
      Compose("chime", {{C6, 0, 0.25f, 0.28f}, {E6, 0.07f, 0.25f, 0.28f}, {G6, 0.14f, 0.4f, 0.28f}});
  return clip;
}

// The first three notes start 0.09 s apart and last 0.12 s, so they run into each other. The chord
// enters at 0.28 s, and its notes are quieter because four of them add up: 4 * 0.17 = 0.68.
ClipRef GameSounds::LastWord() {
  static const ClipRef clip = Compose("last-word", {{C5, 0, 0.12f, 0.25f},
                                                    {E5, 0.09f, 0.12f, 0.25f},
                                                    {G5, 0.18f, 0.12f, 0.25f},
                                                    {C5, 0.28f, 0.7f, 0.17f, 0.01f},
                                                    {E5, 0.28f, 0.7f, 0.17f, 0.01f},
                                                    {G5, 0.28f, 0.7f, 0.17f, 0.01f},
                                                    {C6, 0.28f, 0.7f, 0.17f, 0.01f}});
  return clip;
}

// The explicit 0.04 s release holds the two opening notes at level until just before they end.
// Each ends 0.02 s before the next start, which keeps the repeated G4 audible as two notes.
ClipRef GameSounds::Fanfare() {
  static const ClipRef clip = Compose("fanfare", {{G4, 0, 0.14f, 0.3f, 0.005f, 0.04f},
                                                  {G4, 0.16f, 0.14f, 0.3f, 0.005f, 0.04f},
                                                  {C5, 0.32f, 1.0f, 0.18f, 0.01f},
                                                  {E5, 0.32f, 1.0f, 0.16f, 0.01f},
                                                  {G5, 0.32f, 1.0f, 0.16f, 0.01f},
                                                  {C6, 0.32f, 1.0f, 0.12f, 0.01f}});
  return clip;
}

// The twin lies at 113.3 Hz against 110 Hz, so the two beat 3.3 times a second, a little over once
// in the 0.35 s of the clip.
ClipRef GameSounds::Buzz() {
  // A low tone with its harmonics and a slightly detuned twin, so that it beats like a buzzer.
  static const ClipRef clip = Compose("buzz", {{A2, 0, 0.35f, 0.3f, 0.01f, 0.08f},
                                               {A2 * 1.03f, 0, 0.35f, 0.22f, 0.01f, 0.08f},
                                               {A2 * 2, 0, 0.35f, 0.14f, 0.01f, 0.08f},
                                               {A2 * 3, 0, 0.35f, 0.09f, 0.01f, 0.08f}});
  return clip;
}

ClipRef GameSounds::Shuffle() {
  static const ClipRef clip = Compose("shuffle", {{G5, 0, 0.08f, 0.22f},
                                                  {B5, 0.04f, 0.08f, 0.22f},
                                                  {D6, 0.08f, 0.08f, 0.22f},
                                                  {B5, 0.12f, 0.08f, 0.22f},
                                                  {G5, 0.16f, 0.1f, 0.22f}});
  return clip;
}

ClipRef GameSounds::CoinDing() {
  static const ClipRef clip = Compose("coin-ding", {{B6, 0, 0.1f, 0.22f, 0.003f, 0.03f}, {E7, 0.08f, 0.35f, 0.22f}});
  return clip;
}

ClipRef GameSounds::CoinAdd() {
  static const ClipRef clip =
      Compose("coin-add", {{G6, 0, 0.25f, 0.22f}, {C7, 0, 0.3f, 0.16f}, {G6 * 2, 0, 0.15f, 0.05f}});
  return clip;
}

ClipRef GameSounds::CoinsSpent() {
  static const ClipRef clip = Compose("coins-spent", {{E6, 0, 0.08f, 0.25f}, {C6, 0.06f, 0.14f, 0.25f}});
  return clip;
}

ClipRef GameSounds::WordFlies() {
  static const ClipRef clip =
      Compose("word-flies", {{C5, 0, 0.05f, 0.2f}, {E5, 0.03f, 0.05f, 0.2f}, {G5, 0.06f, 0.05f, 0.2f},
                             {C6, 0.09f, 0.08f, 0.2f}});
  return clip;
}

ClipRef GameSounds::IntoBook() {
  static const ClipRef clip = Compose("into-book", {{A2, 0, 0.1f, 0.45f}, {G5, 0.02f, 0.16f, 0.22f}});
  return clip;
}

// The triad starts to fade at 0.1 s (0.35 less its 0.25 s release), just before the high C7 enters
// at 0.12 s and carries the clip on to 0.42 s.
ClipRef GameSounds::BookFull() {
  static const ClipRef clip = Compose(
      "book-full", {{C6, 0, 0.35f, 0.2f, 0.005f, 0.25f}, {E6, 0, 0.35f, 0.18f, 0.005f, 0.25f},
                    {G6, 0, 0.35f, 0.16f, 0.005f, 0.25f}, {C7, 0.12f, 0.3f, 0.12f}});
  return clip;
}

ClipRef GameSounds::PageTurn() {
  static const ClipRef clip =
      Compose("page-turn", {{B6, 0, 0.03f, 0.12f}, {E7, 0.025f, 0.03f, 0.1f}, {B6, 0.05f, 0.03f, 0.08f}});
  return clip;
}

// The second chord ends at exactly 4.0 s and so sets the clip's length. The last pluck ends at
// 3.98 s, and a shorter clip would break the half-second beat where the loop wraps.
ClipRef GameSounds::MusicLoop() {
  // Eight plucked notes of a pentatonic tune over two soft chords, 4 seconds; every note has faded
  // out before the loop starts again.
  static const ClipRef clip = Compose("music", {{E5, 0.0f, 0.48f, 0.16f},
                                                {G5, 0.5f, 0.48f, 0.14f},
                                                {A5, 1.0f, 0.48f, 0.14f},
                                                {G5, 1.5f, 0.48f, 0.14f},
                                                {E5, 2.0f, 0.48f, 0.16f},
                                                {D5, 2.5f, 0.48f, 0.16f},
                                                {C5, 3.0f, 0.48f, 0.16f},
                                                {D5, 3.5f, 0.48f, 0.16f},
                                                {C3, 0.0f, 2.0f, 0.12f, 0.3f, 0.6f},
                                                {G3, 0.0f, 2.0f, 0.08f, 0.3f, 0.6f},
                                                {A2, 2.0f, 2.0f, 0.12f, 0.3f, 0.6f},
                                                {E3, 2.0f, 2.0f, 0.08f, 0.3f, 0.6f}});
  return clip;
}

// Registration happens while the static name is initialized, so it runs once. Code that
// instantiates the template must take the name from here, or nothing may have registered it yet.
const std::string& GameSounds::MusicPlayer() {
  static const std::string name = [] {
    const std::string n = "__MusicManager";
    engine::Templates::Register(n, BuildMusicPlayer);
    return n;
  }();
  return name;
}

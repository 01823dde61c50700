#pragma once

#include <string>

#include "platform/engine/audio_clip.h"

// The game's sounds, made from tones at start-up because we ship no sound files. Each clip is built
// once per process and shared.
class GameSounds {
 public:
  static engine::ClipRef Tap();        // a soft pop: chest and panel buttons
  static engine::ClipRef Tick();       // a falling two-note tick: closing, not enough coins
  static engine::ClipRef Chime();      // a rising chime: a word found
  static engine::ClipRef LastWord();   // an arpeggio into a chord: the word that solves the level
  static engine::ClipRef Fanfare();    // a short fanfare: the level-complete panel
  static engine::ClipRef Buzz();       // a low buzz: a wrong word
  static engine::ClipRef Shuffle();    // a quick ripple: the letters change places
  static engine::ClipRef CoinDing();   // a coin leaves
  static engine::ClipRef CoinAdd();    // coins arrive in the counter
  static engine::ClipRef CoinsSpent(); // a falling pair of coin notes: a hint was paid for
  static engine::ClipRef WordFlies();  // a quick upward sweep: an extra word leaves for the book
  static engine::ClipRef IntoBook();   // a soft thud and a note: the word lands in the book
  static engine::ClipRef BookFull();   // a bright triad: the book's reward is ready
  static engine::ClipRef PageTurn();   // a paper-like flutter: the book opens
  static engine::ClipRef MusicLoop();  // a gentle loop of a few seconds, seamless at the ends

  // The name of the music player template (a looping source and its music component); registered
  // on first use.
  static const std::string& MusicPlayer();
};

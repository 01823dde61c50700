#pragma once

#include <array>
#include <optional>

// One panel at a time on a screen. A panel the player opens with a press opens at once; one that opens
// by itself (the daily bonus, the server's dialog, a tutorial, the promotion banner, an interstitial
// ad) waits until no panel holds the screen and no opener earlier in that order may still open one,
// then has the turn until its panel shows. Needs only the engine: a panel holds the screen when it
// takes the pointer everywhere, and a full-screen ad, which its network draws outside the canvas,
// while it is on show.
class PanelTurns {
 public:
  // By precedence.
  enum class Kind { DailyBonus, ServerDialog, Tutorial, Banner, Ad };

  // Held by an opener from the moment it may open a panel until it has opened it or given up: while
  // held, openers later in the order wait.
  class Claim {
   public:
    explicit Claim(Kind kind) : kind_(kind) { ++claims_[static_cast<int>(kind)]; }
    ~Claim() { --claims_[static_cast<int>(kind_)]; }
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;

   private:
    Kind kind_;
  };

  // Held while a full-screen ad is on show.
  class ScreenHold {
   public:
    ScreenHold() { ++holds_; }
    ~ScreenHold() { --holds_; }
    ScreenHold(const ScreenHold&) = delete;
    ScreenHold& operator=(const ScreenHold&) = delete;
  };

  // Whether `kind` may open its panel now; asked every frame while it waits. True gives it the turn.
  static bool MayOpen(Kind kind);
  // A full-screen ad on show, or a panel open over the whole screen: what takes the pointer at two
  // opposite corners spans the canvas.
  static bool ScreenHeld();

 private:
  static constexpr int kKinds = 5;
  // A turn not followed by its panel within this many seconds is over: its taker opened nothing.
  static constexpr float kTurnSeconds = 2;

  static inline std::array<int, kKinds> claims_{};
  static inline std::optional<float> turnSince_;
  static inline int holds_ = 0;
};

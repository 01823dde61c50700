#pragma once

#include "app/view.h"

// The level screen's challenge pieces, wired to the challenge play (challenge/challenge_play.h): the
// bar with the clock and the score over the answer area, the help line, the special-words button with
// its panel of the level's special words, the half-time and result panels, and the pool of flying
// points with the burst where they land. All hidden until a challenge starts.
class ChallengePlayView {
 public:
  static constexpr const char* kBar = "ChallengeBar";
  static constexpr const char* kHelp = "ChallengeHelp";
  static constexpr const char* kSpecialWords = "SpecialWordsButton";
  static constexpr const char* kSpecialWordsPanel = "SpecialWordsPanel";
  static constexpr const char* kSpecialWordsClose = "SpecialWordsClose";
  static constexpr const char* kHalfTimePanel = "ChallengeHalfTime";
  static constexpr const char* kSecondHalf = "ChallengeSecondHalf";
  static constexpr const char* kResultPanel = "ChallengeResult";
  static constexpr const char* kSkipCount = "ChallengeSkipCount";
  static constexpr const char* kReplay = "ChallengeReplay";
  static constexpr const char* kReplayFree = "ChallengeReplayFree";
  static constexpr const char* kReplayVideo = "ChallengeReplayVideo";
  static constexpr const char* kMenu = "ChallengeMenu";
  static constexpr const char* kShare = "ChallengeShare";
  static constexpr const char* kSpecialWordsLeft = "SpecialWordsLeft";
  static constexpr int kFlyingPoints = 24;

  static void Build(GameManager& controller, engine::GameObject& canvas);
};

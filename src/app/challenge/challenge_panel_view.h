#pragma once

#include "app/view.h"

// The daily challenge panel (challenge/challenge_menu.cpp): the day's number, its best points against
// the target, the three milestones, the day's special words and the entries (paid, free, video).
// The panel starts hidden.
class ChallengePanelView {
 public:
  static constexpr const char* kPanel = "DailyChallengePanel";
  static constexpr const char* kStart = "ChallengeStart";
  static constexpr const char* kStartFree = "ChallengeStartFree";
  static constexpr const char* kVideo = "ChallengeVideo";
  static constexpr const char* kClose = "ChallengeClose";
  static constexpr const char* kSpecialRow = "ChallengeSpecialRow";
  static constexpr const char* kSpecialCell = "ChallengeSpecialCell";

  static void Build(GameManager& controller, engine::GameObject& canvas);
  // The special-word row and cell templates, shared with the level screen's special-word panel.
  static void UseSpecialRows(GameManager& controller, engine::GameObject& parent);
};

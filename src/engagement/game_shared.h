#pragma once

#include <filesystem>
#include <string>

#include "engagement/game_share.h"
#include "platform/engine/component.h"

// A screen's sharing: a level share sends a screenshot of the screen, a game share the game's logo,
// both with the invitation text. One per screen; the last one made is Core.
class GameShared : public engine::Component {
 public:
  static constexpr const char* kCounterKey = "ShareScreen";
  static constexpr const char* kSharesKey = "lshc";
  static constexpr float kWriteDelay = 0.1f;

  static inline GameShared* Core = nullptr;

  GameShare ShareApp;

  void Awake() override;
  void OnDestroy() override;

  // Both ignore a press while a share of this screen is under way.
  void ShareLevel(Target target);
  void ShareGame(Target target);
  void AddShare();
  bool Sharing() const { return sharing_; }

  // The share buttons of the screens.
  void ShareGameLevel() { ShareLevel(Target::AllApp); }
  void MainShareGameLevel() { ShareLevel(Target::AllApp); }
  void ShareGameChallenge() { ShareLevel(Target::AllApp); }
  void MainShareGameChallenge() { ShareLevel(Target::AllApp); }
  void ShareGameFull() { ShareGame(Target::AllApp); }
  void MainShareGameFull() { ShareGame(Target::AllApp); }
  void ShareGameFull_Reward() { ShareGame(Target::AllApp); }
  void ShareGameFull_Chapter() { ShareGame(Target::AllApp); }

  // The folder shares keep their pictures in: the build setting "data_dir" (the user data folder).
  static std::filesystem::path Folder();

 private:
  engine::Routine LevelRoutine(Target target);
  engine::Routine GameRoutine(Target target);
  void Report(bool shared, const char* success, const char* failure);

  bool sharing_ = false;
};

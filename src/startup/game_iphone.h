#pragma once

#include "platform/engine/component.h"
#include "startup/startup_game.h"

namespace engine {
class GameObject;
}

// The language-choice screen: where the build allows it, the player picks the Persian content or the
// other one; elsewhere it goes on with the Persian content by itself.
class GameIphone : public engine::Component {
 public:
  static inline GameIphone* Core = nullptr;

  StartupGame::MarketSettings Market;
  int NormalSceneNumber = 1;
  int EnglishSceneNumber = 4;
  engine::GameObject* NoNetword = nullptr;
  engine::GameObject* SelectLanguage = nullptr;
  engine::GameObject* Load = nullptr;
  engine::GameObject* OptionalEvent = nullptr;
  bool OpenLanguage = false;
  bool AllLanguageSupport = false;

  void EnglishSelect();
  void PersianSelect();
  void Loading(bool show);
  void Close();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Continue(bool persian);
  bool continuing_ = false;
};

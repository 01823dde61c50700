#pragma once

namespace engine {
class Scene;
}

// The language-choice screen (startup/game_iphone.cpp): the choice panel where the build offers it.
class LanguageChoiceScene {
 public:
  static constexpr const char* kSelect = "SelectLanguage";
  static constexpr const char* kPersian = "PersianButton";
  static constexpr const char* kEnglish = "EnglishButton";
  static constexpr const char* kNoNetwork = "NoNetword";
  static constexpr const char* kClose = "NoNetworkClose";
  static constexpr const char* kLoad = "Load";

  static void Build(engine::Scene& scene);
};

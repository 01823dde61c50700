#pragma once

namespace engine {
class GameObject;
}

// The cover of the screen while the iPhone market decides the content mode (startup/language_script.cpp):
// a connecting panel, a failure panel whose only way on is to quit, and the two logos of the modes.
class LanguageOverlayView {
 public:
  static constexpr const char* kPanel = "LanguagePanel";
  static constexpr const char* kConnect = "ConnectPanel";
  static constexpr const char* kMessage = "NoConnectionPanel";
  static constexpr const char* kQuit = "QuitButton";
  static constexpr const char* kPersianLogo = "PersianLogo";
  static constexpr const char* kEnglishLogo = "EnglishLogo";

  // `screen` is the screen's content, hidden under the cover; `pauseEvent` the object whose first
  // activation moves the game on, held back until the mode is known.
  static void Build(engine::GameObject& canvas, engine::GameObject& screen, engine::GameObject& pauseEvent);
};

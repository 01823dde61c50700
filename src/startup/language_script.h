#pragma once

#include <functional>
#include <optional>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
}

// The overlay that covers its screen while the iPhone market decides the content mode; in the other
// markets it only uncovers the screen.
class LanguageScript : public engine::Component {
 public:
  struct Parts {
    engine::GameObject* panel = nullptr;
    engine::GameObject* connect = nullptr;
    engine::GameObject* message = nullptr;
    engine::GameObject* pauseEvent = nullptr;
    engine::GameObject* pauseScreen = nullptr;
    engine::GameObject* persianLogo = nullptr;
    engine::GameObject* englishLogo = nullptr;
  };

  // The overlay is off for the rest of the process.
  static inline bool break_all = false;
  // Show the connecting panel at once rather than after a moment.
  static inline bool allways_show = false;
  // Schedules the come-back reminder; filled by the notification service, skipped when empty.
  static inline std::function<void()> longDaySend;

  // Awake runs as the component is added, so the parts come with it.
  explicit LanguageScript(const Parts& parts);

  engine::GameObject* panel = nullptr;
  engine::GameObject* connect = nullptr;
  engine::GameObject* message = nullptr;
  engine::GameObject* pauseEvent = nullptr;
  engine::GameObject* pauseScreen = nullptr;
  engine::GameObject* persianLogo = nullptr;
  engine::GameObject* englishLogo = nullptr;

  void ShowConnectPanel();
  void OnQuit();

  // The mode a remembered granting record of this build gives without the server; none when there is
  // no such record.
  static std::optional<bool> RememberedMode();

  void Awake() override;
  void Start() override;

 private:
  engine::Routine OnlineStep();
  engine::Routine ContinueStep();
};

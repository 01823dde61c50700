#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
}

// The level controller of the menu and level screens; one per scene, the current one is Core.
// Its state is grouped by concern below, and each method is defined in the folder of the subsystem
// it belongs to (level/, rewards/, assist/, ...).
class GameManager : public engine::Component {
 public:
  static inline GameManager* Core = nullptr;

  // --- screen (level/game_manager.cpp) ---
  bool mainMenu = true;

  // --- dialogs and the back key (level/dialog_responses.cpp, level/back_key.cpp) ---
  std::vector<engine::GameObject*> escapeList;
  bool escapeKey = false;
  bool openHiddenBookPanel = false;
  bool LockedWindows = false;

  void MessageRespond(const std::string& message_id, int respond_id);
  void EscapeManager();
  void ExitApplication();
  void CloseWindows(bool openBook);
  void CloseWindows();

  // --- sound settings (level/sound_settings.cpp) ---

  // --- coins and reward flights (rewards/coins.cpp) ---

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

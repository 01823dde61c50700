#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
}

// The level controller of the menu and level screens; one per scene, the current one is Core.
// Its methods live in the folder of the subsystem they belong to.
class GameManager : public engine::Component {
 public:
  static inline GameManager* Core = nullptr;

  // --- screen ---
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

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

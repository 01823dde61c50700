#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/dialog_box.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class ItemScript;

// Shows every modal message of a screen on its one message panel and reports the answer to the
// level controller and to the record's callback.
class MessageScript : public engine::Component {
 public:
  static inline MessageScript* Core = nullptr;
  // Hears every answer before the record's callback; the level controller sets it.
  static inline std::function<void(const std::string& message_id, int respond_id)> levelRespond;
  // True while a dialog is on screen; survives scene loads.
  static inline bool openMessage = false;

  ItemScript* messagePanel = nullptr;
  std::shared_ptr<DialogBox> MainDialog;
  std::string button_save_name;
  std::string button_save_data;

  void Dialog(std::shared_ptr<DialogBox> dialog);
  // The dialog on the current screen's panel; false, with a log line, on a screen without one.
  static bool Open(std::shared_ptr<DialogBox> dialog);
  void Button_Ok(ItemScript& panel);
  void Button_Cancel(ItemScript& panel);
  void CloseMessage(ItemScript& panel);
  // Closes without an answer to the level controller and without storing the pending pair.
  void CloseMessage();
  engine::Vec2 TransformCoins() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Answer(ItemScript& panel, int respond, int click);
  // The dialog on screen goes without a button press (covered by another, or its screen closes):
  // its callback hears a cancel, or a caller waiting on it would wait for ever.
  void CancelUnanswered(const char* why);
  static void ReportClick(const std::shared_ptr<DialogBox>& dialog, int click);
  void HidePanel();

  // MainDialog is on the panel and has not been answered yet.
  bool awaitingAnswer_ = false;
};

#pragma once

#include "app/view.h"

class ItemScript;

// The shared message panel of a screen, wired to the dialog service (core/message_script.cpp): a dimmed
// backdrop, a paper frame whose height follows the record, a title ribbon, the text, a coin badge, and the
// buttons.
class MessagePanelView {
 public:
  static constexpr const char* kOk = "OkButton";
  static constexpr const char* kCancel = "CancelButton";
  static constexpr const char* kClose = "CloseButton";

  static ItemScript& Build(engine::GameObject& canvas);
};

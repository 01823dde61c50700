#pragma once

#include "platform/engine/component.h"

class ItemScript;

// The button bridge on screen objects: forwards a press to the dialog service with its panel.
class GameConnect : public engine::Component {
 public:
  ItemScript* panel = nullptr;

  void MessageOk();
  void MessageCancel();
  void MessageClose();
};

#pragma once

#include <string_view>

#include "platform/engine/component.h"

// Starts the second analytics service on first activation. A phone that asks the player before
// tracking would wait for the answer here; the desktop has no such question and starts at once.
class AnalyticsInit : public engine::Component {
 public:
  void Start() override;

  // The attribution service's application id: fifteen lower-case letters.
  static bool IsAttributionId(std::string_view id);
};

#pragma once

#include <optional>
#include <string_view>

#include "ads/nodo3_banner.h"

// The promotion file's text as its record, key by key: a missing key keeps the field's default, and so
// does a key of the wrong type, with a log line that names it. Unknown keys are ignored. Never throws.
class BannerJson {
 public:
  // Replay is held within this range; a value outside is logged and taken as the nearest end.
  static constexpr int kMinReplay = 1;
  static constexpr int kMaxReplay = 10000;

  // None, with a log line, when the text is not a JSON object.
  static std::optional<Nodo3Banner> Parse(std::string_view text);
};

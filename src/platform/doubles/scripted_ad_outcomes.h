// What the scripted ad networks answer, one outcome per call, in the order they were scripted.
#pragma once

#include <string>
#include <utility>

#include "platform/ads.h"

namespace platform {

// A request (first network), a placement load or a native ad load (second network).
struct ScriptedAdLoad {
  std::string responseId;   // the first network's answer; the second network ignores it
  std::string error;        // not empty: the load fails with it
  NativeAdContent native;   // what a native ad shows once loaded
  float delaySeconds = 0;

  static ScriptedAdLoad Fill(std::string responseId = "scripted", float delaySeconds = 0) {
    ScriptedAdLoad load;
    load.responseId = std::move(responseId);
    load.delaySeconds = delaySeconds;
    return load;
  }
  static ScriptedAdLoad Fail(std::string error, float delaySeconds = 0) {
    ScriptedAdLoad load;
    load.error = std::move(error);
    load.delaySeconds = delaySeconds;
    return load;
  }
};

// A showing: opened at once, then after the delay the end the player chose, or a show error.
struct ScriptedAdShow {
  enum class Ending { WatchedToEnd, ClosedEarly, ShowError };
  Ending ending = Ending::WatchedToEnd;
  std::string error;
  float delaySeconds = 0;

  static ScriptedAdShow WatchedToEnd(float delaySeconds = 0) { return {Ending::WatchedToEnd, {}, delaySeconds}; }
  static ScriptedAdShow ClosedEarly(float delaySeconds = 0) { return {Ending::ClosedEarly, {}, delaySeconds}; }
  static ScriptedAdShow Error(std::string error) { return {Ending::ShowError, std::move(error), 0}; }
};

}  // namespace platform

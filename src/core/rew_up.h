#pragma once

#include <string>

// The one-time update reward a release carries: paid once per code, and only by that version.
struct rewUp {
  std::string version;
  int reward = 0;
  std::string code;
};

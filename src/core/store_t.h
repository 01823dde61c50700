#pragma once

#include <string>

// A time-limited discount on the hint price.
struct storeT {
  std::string type{};
  bool endTime = false;
  std::string id{};
  int time = 0;   // seconds
  int count = 0;  // discount in percent
  std::string date{};
};

#pragma once

#include <string>
#include <vector>

#include "ads/url_banner.h"

// The promotion file's entry for one promoting app: the app whose own package id is Package.
struct ContentBanner {
  bool Enabled = false;
  std::string Package;
  int Replay = 1;  // shown on every Replay-th visit
  std::vector<UrlBanner> Banner;
};

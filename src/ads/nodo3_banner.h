#pragma once

#include <string>
#include <vector>

#include "ads/content_banner.h"

// The promotion file on the maker's hosts (server/banners/banner.json).
struct Nodo3Banner {
  bool Enabled = false;
  std::vector<ContentBanner> Content;
  std::vector<std::string> Button;  // labels of the banner's button, one drawn at random
};

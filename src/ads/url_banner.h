#pragma once

#include <string>
#include <vector>

// One promoted app of the promotion file.
struct UrlBanner {
  bool Show = false;  // not read
  bool Button = false;  // the button shows with the picture rather than after it
  std::string Install;  // package id of the promoted app: no banner while it is installed
  std::string Url;      // what the banner opens
  std::vector<std::string> Sprite;  // picture names on the hosts, one drawn at random
};

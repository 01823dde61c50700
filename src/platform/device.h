// The device: country code, network, installed packages, links, toasts,
// quitting. The desktop implementation lives in sim/; a recorder in doubles/.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Device {
 public:
  virtual ~Device() = default;
  // ISO 3166 two-letter code as the platform gives it (any case), or empty when unknown.
  virtual std::string CountryCode() = 0;
  virtual bool NetworkReachable() = 0;
  // Whether an app with this package id is installed (Android: a launch intent exists).
  virtual bool IsPackageInstalled(std::string_view packageId) = 0;
  // Opens a link in the browser or store app. Only http, https and market links open; anything else
  // is refused with a log line and false.
  virtual bool OpenLink(std::string_view url) = 0;
  // Every link the filter let through in this run, in order.
  virtual std::vector<std::string> OpenedLinks() const = 0;
  virtual void ShowToast(std::string_view text) = 0;
  virtual void Quit() = 0;
  // The running app's package identifier (logged at boot, used for store pages).
  virtual std::string PackageName() = 0;
};

// The link filter every Device applies: the scheme (case-insensitive) is http, https or market, followed by
// "://", and the link holds no spaces or control characters.
inline bool IsAllowedLink(std::string_view url) {
  auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  std::string scheme;
  for (char c : url.substr(0, colon)) scheme += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  if (scheme != "http" && scheme != "https" && scheme != "market") return false;
  if (url.substr(colon + 1, 2) != "//") return false;
  return url.size() > colon + 3;
}

}  // namespace platform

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
  // Opens a link in the browser, store or mail app. Only http, https and market links open, and a
  // mailto link to the build's own support address; anything else is refused with a log line and false.
  virtual bool OpenLink(std::string_view url) = 0;
  // Every link the filter let through in this run, in order.
  virtual std::vector<std::string> OpenedLinks() const = 0;
  virtual void ShowToast(std::string_view text) = 0;
  virtual void Quit() = 0;
  // The running app's package identifier (logged at boot, used for store pages).
  virtual std::string PackageName() = 0;
};

// A bare address (name@host.tld of letters, digits and . _ + -): nothing a mail link could carry besides,
// no second recipient, subject or body.
inline bool IsPlainMailAddress(std::string_view address) {
  const auto at = address.find('@');
  if (at == 0 || at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos) return false;
  const std::string_view host = address.substr(at + 1);
  const auto dot = host.rfind('.');
  if (dot == 0 || dot == std::string_view::npos || dot + 1 == host.size()) return false;
  for (unsigned char c : address)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
          c == '+' || c == '-' || c == '@'))
      return false;
  return true;
}

// The link filter every Device applies: the scheme (case-insensitive) is http, https or market, followed by
// "://", and the link holds no spaces or control characters. `mailAddress`, the build's own support
// address, also lets exactly "mailto:" + that address through; a mail link from anywhere else opens nothing.
inline bool IsAllowedLink(std::string_view url, std::string_view mailAddress = {}) {
  if (IsPlainMailAddress(mailAddress) && url.size() == 7 + mailAddress.size() && url.starts_with("mailto:") &&
      url.substr(7) == mailAddress)
    return true;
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

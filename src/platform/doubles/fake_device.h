// A scriptable device: fields set by the test, calls recorded. The link filter is the real one.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/device.h"

namespace platform {

class FakeDevice final : public Device {
 public:
  std::string CountryCode() override { return country; }
  bool NetworkReachable() override { return reachable; }
  bool IsPackageInstalled(std::string_view packageId) override { return installed.count(std::string(packageId)) > 0; }
  bool OpenLink(std::string_view url) override {
    if (!IsAllowedLink(url, supportEmail)) {
      refusedLinks.emplace_back(url);
      return false;
    }
    openedLinks.emplace_back(url);
    return opensLinks;
  }
  std::vector<std::string> OpenedLinks() const override { return openedLinks; }
  void ShowToast(std::string_view text) override { toasts.emplace_back(text); }
  void Quit() override { ++quits; }
  std::string PackageName() override { return packageName; }

  std::string country;
  bool reachable = true;
  // False: the filter lets links through but the opener fails (no browser).
  bool opensLinks = true;
  std::set<std::string> installed;
  std::string packageName = "com.nodo3.niso";
  std::string supportEmail;
  std::vector<std::string> openedLinks, refusedLinks, toasts;
  int quits = 0;
};

}  // namespace platform

// The desktop device: country from the run option, else the locale's region (LC_ALL, then LANG);
// network reachable unless offline; installed packages from a settings list; links, toasts and quitting
// through hooks given at construction (SDL_OpenURL and friends live in the SDL back end).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/device.h"

namespace platform {

class BuildSettings;

class DesktopDevice final : public Device {
 public:
  struct Config {
    std::string country;                     // the --country option; empty = from the locale
    bool offline = false;
    std::vector<std::string> installedPackages;
    std::string packageName = "com.nodo3.niso";
    std::string supportEmail;  // the one mailto address the link filter lets through
  };
  struct Hooks {
    std::function<bool(const std::string& url)> openUrl{};
    std::function<void(const std::string& text)> toast{};
    std::function<void()> quit{};
    // What the network did lately (the HTTP client's last outcome); empty: always up.
    std::function<bool()> networkUp{};
  };
  // "country", "offline", "installed_packages", "package_name", "support_email".
  static Config ConfigFrom(const BuildSettings& settings);

  DesktopDevice(Config config, Hooks hooks);

  std::string CountryCode() override;
  bool NetworkReachable() override { return !config_.offline && (!hooks_.networkUp || hooks_.networkUp()); }
  bool IsPackageInstalled(std::string_view packageId) override;
  bool OpenLink(std::string_view url) override;
  std::vector<std::string> OpenedLinks() const override { return opened_; }
  void ShowToast(std::string_view text) override;
  void Quit() override;
  std::string PackageName() override { return config_.packageName; }

  void SetOffline(bool offline) { config_.offline = offline; }

  // "fa_IR.UTF-8" → "IR"; "C", "POSIX", "en" → "".
  static std::string RegionOfLocale(std::string_view locale);

 private:
  Config config_;
  Hooks hooks_;
  std::set<std::string, std::less<>> installed_;
  std::vector<std::string> opened_;
};

}  // namespace platform

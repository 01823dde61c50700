/*
 * Answers the game's questions about the device from a configuration copied out of the build
 * settings, and passes links, toasts and quitting to hooks that may each be empty. ConfigFrom
 * reads the settings once and the constructor turns the package list into a set, so a later change
 * to the settings does not reach a device already built.
 */
#include "platform/sim/desktop_device.h"

#include <spdlog/spdlog.h>

#include <cstdlib>

#include "platform/settings.h"

namespace platform {

DesktopDevice::Config DesktopDevice::ConfigFrom(const BuildSettings& settings) {
  Config c;
  c.country = settings.GetString("country", "");
  c.offline = settings.GetBool("offline", false);
  c.installedPackages = settings.GetStringList("installed_packages");
  c.packageName = settings.GetString("package_name", c.packageName);
  c.supportEmail = settings.GetString("support_email", "");
  return c;
}

DesktopDevice::DesktopDevice(Config config, Hooks hooks) : config_(std::move(config)), hooks_(std::move(hooks)) {
  installed_.insert(config_.installedPackages.begin(), config_.installedPackages.end());
}

// Encoding and modifier are cut first, so a separator inside them is not taken for the region's:
// "fa_IR.UTF-8" becomes "fa_IR", then "IR". Exactly two ASCII letters count as a region, so
// "es_419" gives an empty string.
std::string DesktopDevice::RegionOfLocale(std::string_view locale) {
  auto cut = locale.find_first_of(".@");
  if (cut != std::string_view::npos) locale = locale.substr(0, cut);
  auto sep = locale.find_first_of("_-");
  if (sep == std::string_view::npos) return {};
  std::string_view region = locale.substr(sep + 1);
  if (region.size() != 2) return {};
  for (char c : region)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return {};
  return std::string(region);
}

std::string DesktopDevice::CountryCode() {
  if (!config_.country.empty()) return config_.country;
  for (const char* name : {"LC_ALL", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    return RegionOfLocale(value);  // the first one set decides, even when it has no region
  }
  return {};
}

bool DesktopDevice::IsPackageInstalled(std::string_view packageId) { return installed_.count(packageId) > 0; }

bool DesktopDevice::OpenLink(std::string_view url) {
  if (!IsAllowedLink(url, config_.supportEmail)) {
    spdlog::warn("[Device] refused to open \"{}\": only http, https, market and support mail links open", url);
    return false;
  }
  // Recorded before the hook runs, so OpenedLinks also holds links that had no opener or that the
  // opener failed on.
  opened_.emplace_back(url);
  if (!hooks_.openUrl) {
    spdlog::info("[Device] open {} (no opener)", url);
    return false;
  }
  return hooks_.openUrl(std::string(url));
}

void DesktopDevice::ShowToast(std::string_view text) {
  spdlog::info("[Toast] {}", text);
  if (hooks_.toast) hooks_.toast(std::string(text));
}

void DesktopDevice::Quit() {
  spdlog::info("[Device] quit");
  if (hooks_.quit) hooks_.quit();
}

}  // namespace platform

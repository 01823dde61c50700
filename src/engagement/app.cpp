/*
 * Opens store pages for the market held in Type, which has to be set before the calls that depend
 * on it. Open chooses between the store page and the comment page of the running app. Comment
 * tries the local store's app and falls back to Run, which tries the plug-in first and then an
 * address through the device. Package text is checked before it is joined to a link, and a refusal
 * or a failed launch comes back as false.
 */
#include "engagement/app.h"

#include <spdlog/spdlog.h>

#include "platform/app_rate.h"
#include "platform/device.h"
#include "platform/service_hub.h"
#include "startup/services.h"

namespace {

constexpr std::string_view kMarketDetails = "market://details?id=";
// The maker's own apps, the only bare package texts the iPhone market turns into a store address.
constexpr std::string_view kMakerPrefix = "com.nodo3.";

platform::AppRatePlugin* Plugin() { return platform::ServiceHub::Get().appRate; }

bool OpenAddress(const std::string& address) {
  platform::Device* device = platform::ServiceHub::Get().device;
  // The device opens only http, https and market links.
  const bool opened = device && device->OpenLink(address);
  if (!opened) spdlog::warn("[App] {} did not open", address);
  return opened;
}

// The fallback serves both a missing key and a missing settings service.
std::string Setting(std::string_view key, std::string_view fallback) {
  const platform::BuildSettings* settings = platform::ServiceHub::Get().settings;
  return settings ? settings->GetString(key, fallback) : std::string(fallback);
}

// Package texts come from the server and the build: one that is not a package id would be pasted
// into an address unchecked.
bool IsPackage(std::string_view package) {
  if (GameServer::Services::IsPackageId(package)) return true;
  spdlog::warn("[App] \"{}\" is not a package id: no store page", package);
  return false;
}

// The scheme test comes on top of the link filter, so a market link does not count as a web
// address.
bool IsWebAddress(std::string_view text) {
  return (text.starts_with("https://") || text.starts_with("http://")) && platform::IsAllowedLink(text);
}

}  // namespace

std::string App::PackageName() {
  platform::Device* device = platform::ServiceHub::Get().device;
  return device ? device->PackageName() : std::string();
}

std::string App::BazaarWebPage(std::string_view package) {
  return Setting("bazaar_web_url", "https://bazaar.example.com/") + "app/" + std::string(package) + "/";
}

std::string App::MyketWebPage(std::string_view package) {
  return Setting("myket_web_url", "https://myket.example.com/") + "app/" + std::string(package);
}

bool App::Open(RateType type) {
  const std::string package = PackageName();
  // On these two markets even RateType::Comment leads to the store page; elsewhere the type
  // decides.
  if (Type == platform::MarketType::GooglePlay || Type == platform::MarketType::iPhone || type == RateType::App)
    return Run(package);
  return Comment(package);
}

bool App::Comment(std::string_view package) {
  if (!IsPackage(package)) return false;
  platform::AppRatePlugin* plugin = Plugin();
  // Stays false on markets without a comment call and when the plug-in is missing or refuses, so
  // all these cases end in Run.
  bool launched = false;
  if (Type == platform::MarketType::Bazaar)
    launched = plugin && plugin->LaunchBazaarComments(package);
  else if (Type == platform::MarketType::Myket)
    launched = plugin && plugin->LaunchMyketComments(package);
  return launched || Run(package);
}

bool App::Run(std::string_view package) {
  spdlog::info("[App] store page of {}", package);
  if (Type == platform::MarketType::iPhone) {
    if (IsWebAddress(package)) return OpenAddress(std::string(package));
    if (package.starts_with(kMakerPrefix) && IsPackage(package))
      return OpenAddress(std::string(kMarketDetails) + std::string(package));
    spdlog::warn("[App] \"{}\" is neither an address nor one of the maker's apps: no store page", package);
    return false;
  }
  // From here on the text goes to the plug-in or into an address, so anything but a package id
  // stops here.
  if (!IsPackage(package)) return false;
  platform::AppRatePlugin* plugin = Plugin();
  switch (Type) {
    case platform::MarketType::Bazaar:
      if (plugin && plugin->ViewApp(package)) {
        spdlog::info("[App] Launch");
        return true;
      }
      spdlog::error("[App] the Bazaar app did not open {}", package);
      // The web page is reached when the plug-in is missing or refuses; the result is then whether
      // the device opened it.
      return OpenAddress(BazaarWebPage(package));
    case platform::MarketType::Myket:
      if (plugin && plugin->MyketViewApp(package)) return true;
      spdlog::error("[App] the Myket app did not open {}", package);
      return OpenAddress(MyketWebPage(package));
    default: {
      const std::string address = std::string(kMarketDetails) + std::string(package);
      // The same market link is offered to the plug-in first and to the device only if that fails.
      return (plugin && plugin->ViewCustom(address)) || OpenAddress(address);
    }
  }
}

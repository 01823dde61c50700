#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ads/banner_panels.h"
#include "ads/nodo3_banner.h"
#include "ads/server_banner.h"
#include "platform/engine/component.h"
#include "platform/engine/sprite.h"
#include "platform/engine/task.h"

// The promotion of the maker's other apps on a screen: on every few visits, a full-screen picture of
// one app that is not installed, from the promotion file on the maker's hosts. Outside the Persian
// region only once the game has been installed for a few days.
class GameBanner : public engine::Component {
 public:
  // Written past the save filter: the waiting time and the visits count in either content mode.
  static constexpr const char* kTimeKey = "BannerTime";
  static constexpr const char* kReplayKey = "BannerReplay";
  // Whole days since the first run after which devices outside the region see the banner too.
  static constexpr int kDaysOutsideRegion = 3;
  // A picture that takes longer is given up: the player is already busy on the screen by then.
  static constexpr float kPictureSeconds = 6;
  // The staged reveal: the picture, then the button, then the close control.
  static constexpr float kPictureDelay = 0.15f;
  static constexpr float kButtonDelay = 0.5f;
  static constexpr float kCloseDelay = 1.0f;
  // Opacity lost per second while closing.
  static constexpr float kFadeSpeed = 10;

  BannerPanels Panels;
  std::string Url;  // the link of the banner on show
  std::string Package;  // the promoted app of the banner on show

  // The promotion file of this run, fetched by the first banner screen that gets that far and kept
  // for the later ones; none when no host gave one, and then not asked again in this run.
  static inline std::optional<::Nodo3Banner> Nodo3Banner;
  static inline bool fetched = false;

  // The banner or its button: the promoted app's link, through the device's link filter.
  void Open();
  // The close control: the banner fades out.
  void Close();
  // The device's country is in the Persian region.
  static bool IsPersian();
  // More than kDaysOutsideRegion - 1 whole days have passed since kTimeKey.
  static bool GetTime();
  // Saves now under kTimeKey unless a time is there already.
  static void SetTime();
  static bool IsAppInstalled(std::string_view bundleID);
  // The picture `name` of the hosts' contents/ folder; none at once when it is not a plain file name.
  engine::Task<std::optional<engine::Sprite>> DownloadBanner(const std::string& name);
  // The kept promotion file, fetched first when this run has none yet.
  engine::Task<std::optional<::Nodo3Banner>> GetContents();

  void Start() override;

 private:
  engine::Routine ShowBanner();
  engine::Routine FadeOut();
  // The entry of the promotion file for this app, or null.
  static ContentBanner* EntryOfThisApp(::Nodo3Banner& record);
  // Counts this visit; whether the banner is due on it.
  static bool CountVisit(int replay);

  ServerBanner server_;
  bool closing_ = false;
};

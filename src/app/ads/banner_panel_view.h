#pragma once

#include "app/view.h"

class GameBanner;

// The promotion banner of a screen, wired to its GameBanner (ads/game_banner.cpp): a dim over the
// screen, the picture on a paper frame, the button that opens the promoted app and the close control.
// Built hidden; the GameBanner shows it when one is due.
class BannerPanelView {
 public:
  static constexpr const char* kPanel = "BannerPanel";
  static constexpr const char* kBanner = "BannerPicture";
  static constexpr const char* kButton = "BannerButton";
  static constexpr const char* kClose = "BannerClose";

  // The size of the picture on the canvas: the promotion pictures are made for it.
  static constexpr float kPictureWidth = 600;
  static constexpr float kPictureHeight = 900;

  static GameBanner& Build(engine::GameObject& canvas);
};

// The stand-in network's ad break on the canvas: a dark full-screen layer in the persistent scene
// (so a scene load does not cut the ad) that takes every press meant for the game below it, with
// the ad's picture and texts, a countdown bar for videos and the close button "AdClose".
#pragma once

#include "platform/ads.h"
#include "platform/engine/component.h"
#include "platform/sim/sim_ad_player.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace platform {

class SimAdOverlay final : public engine::Component, public SimAdPlayer::View {
 public:
  static constexpr const char* kRootName = "AdOverlay";
  static constexpr const char* kCloseName = "AdClose";
  static constexpr const char* kBadgeText = "تبلیغ";

  // Builds the overlay, hidden, in the persistent scene of the current engine and shows every
  // playback of `player` from then on.
  static SimAdOverlay& Create(SimAdPlayer& player, const NativeAdContent& ad);

  void PlaybackChanged() override;
  void PlayerGone() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Build(const NativeAdContent& ad);
  void ShowProgress();

  SimAdPlayer* player_ = nullptr;
  engine::GameObject* countdown_ = nullptr;
  engine::Image* bar_ = nullptr;
  engine::Label* seconds_ = nullptr;
  int shownSeconds_ = -1;
};

}  // namespace platform

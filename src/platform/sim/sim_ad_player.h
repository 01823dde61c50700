// The stand-in network's screen time: at most one full-screen ad at a time, a video of a fixed
// length on the unscaled clock or an interstitial, until the player leaves it. This is the logic
// only; SimAdOverlay draws it and calls Close.
#pragma once

#include <functional>

#include "platform/sim/sim_ad_delivery.h"

namespace platform {

class SimAdPlayer {
 public:
  // Whatever shows the playback; told when it starts or ends, and when the player goes away first.
  class View {
   public:
    virtual void PlaybackChanged() = 0;
    virtual void PlayerGone() = 0;

   protected:
    ~View() = default;
  };

  struct Playback {
    float videoSeconds = 0;  // 0: an interstitial
    std::function<void()> onOpened;
    std::function<void()> onRewarded;
    std::function<void(bool rewarded)> onClosed;
  };

  SimAdPlayer() = default;
  SimAdPlayer(const SimAdPlayer&) = delete;
  SimAdPlayer& operator=(const SimAdPlayer&) = delete;
  ~SimAdPlayer();

  void SetView(View* view) { view_ = view; }

  // False, with nothing reported, when an ad is already on screen.
  bool Play(Playback playback);
  // The player leaves the ad: closed, with the reward when the video had reached its end.
  bool Close();

  bool isPlaying() const { return playing_; }
  bool isVideo() const { return playing_ && playback_.videoSeconds > 0; }
  float videoSeconds() const { return playback_.videoSeconds; }
  float elapsedSeconds() const;
  // The video reached its end and the reward was reported.
  bool finished() const { return finished_; }

 private:
  void Notify();

  Playback playback_;
  bool playing_ = false;
  bool finished_ = false;
  float startedAt_ = 0;
  int generation_ = 0;
  View* view_ = nullptr;
  SimAdDelivery delivery_;
};

}  // namespace platform

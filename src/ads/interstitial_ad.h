#pragma once

#include <memory>
#include <string>

#include "platform/engine/routine.h"

class GameAds;

// Full-screen ads with no reward: one at a level change (the page zone) and one on the return to
// the game after a while in the background (the pause zone). At most one is in progress. A filled
// request shows at its turn, after the panels that open by themselves (framework/panel_turns.h),
// or is given up with the request's time-out.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  static constexpr float TIMEOUT = 25;
  static constexpr float kShowingLimitSeconds = 180;

  std::string PAGE_ZONE;
  std::string PAUSE_ZONE;
  float PAUSE_TIMER = 0;  // unscaled time the game last went to the background, or a request began
  bool WaitRequest = false;

  static std::shared_ptr<InterstitialAd> Create(GameAds& ads, std::string pageZone, std::string pauseZone);

  void Request(bool pause, float seconds);
  void RequestAds(bool pause);
  void Show(const std::string& responseId);

 private:
  InterstitialAd(GameAds& ads, std::string pageZone, std::string pauseZone);

  engine::Routine ReturnRoutine(std::shared_ptr<InterstitialAd> self, float seconds);
  engine::Routine RequestRoutine(std::shared_ptr<InterstitialAd> self, bool pause);
  engine::Routine ShowRoutine(std::shared_ptr<InterstitialAd> self, std::string responseId);

  GameAds& ads_;
  // Marks of the request in progress, shared with the network's late answers.
  struct Attempt {
    bool broken = false;
    bool filled = false;
    std::string responseId;  // the first network's answer
    bool shown = false;
  };
  std::shared_ptr<Attempt> attempt_;

  // Shows a filled attempt if no panel is in the way; whether it is shown.
  bool ShowInTurn(Attempt& attempt);
};

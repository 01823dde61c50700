#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/video_limit.h"
#include "platform/engine/routine.h"
#include "platform/engine/task.h"

class GameAds;

// One rewarded-video controller: requests an ad, shows it, and leads the player through the retry
// dialogs when none is found or the video was closed early. Its steps run as routines of the ad
// manager, which outlives every controller; a controller stays alive while a step of it runs.
class Video : public std::enable_shared_from_this<Video> {
 public:
  static constexpr float REQUEST_TRY_TIME = 50;
  // The longest a showing may take before it counts as not watched: a network that never reports
  // its end must not hold the player under the busy overlay.
  static constexpr float kShowingLimitSeconds = 180;

  VideoLimit VideoAdLimit;
  std::string ZoneId;
  std::string GenerationId;
  std::function<void(bool)> WaitingCallback;
  std::function<void(const std::string&)> PrintCallback;
  std::function<void(const std::string& title, const std::string& text, const std::string& label)> DialogCallback;
  int IsConfirm = -1;
  bool ResponseError = false;
  // The receiver of the showing under way.
  std::function<void(int)> ConfirmCall;

  // A new controller with the default limit, on the network that serves rewarded videos now; runs
  // the day check.
  static std::shared_ptr<Video> Create(GameAds& ads);

  // Whether this controller plays on the first network; fixed for its life, so that a record that
  // moves videos elsewhere in the middle of a play does not mix the two networks' ids.
  bool PrimaryNetwork() const { return primaryNetwork_; }
  // The ad to show next: a response id of the first network or the placement of the second. Kept
  // by the ad manager, one per network, as the answer to one play's request is what the next play
  // on that network shows (the start-up's preload is what the first one shows).
  std::string& ResponseId();

  // True only for a video watched to its end.
  engine::Task<bool> Play();
  // One showing: 1 rewarded, 0 closed early or a show error, -1 no ad.
  engine::Task<int> Watch();
  engine::Task<bool> Find(bool popup);
  engine::Task<bool> Try();
  engine::Task<bool> Failed();
  engine::Task<int> Dialog(const std::string& title, const std::string& text, const std::string& verify);
  void ConfirmDialog(int id) { IsConfirm = id; }

  // Whether the limit lets a video play now (may start a new limit day).
  bool Status();
  // Counts one rewarded play against the limit.
  void SetLimit();
  int GetTimer() const;
  int GetLongTimer() const;
  std::int64_t GetLongDate() const;
  void DeleteLimit();

  // Preloads an ad.
  void RequestSetup() { Request(); }
  void Request();
  void ShowAds(std::function<void(int)> confirmCall);
  // A new generation id, never one given before in this run.
  std::string InInitialize();

 private:
  explicit Video(GameAds& ads);

  engine::Routine PlayRoutine(std::shared_ptr<Video> self, engine::TaskSource<bool> answer);
  engine::Routine WatchRoutine(std::shared_ptr<Video> self, engine::TaskSource<int> answer);
  engine::Routine FindRoutine(std::shared_ptr<Video> self, bool popup, engine::TaskSource<bool> answer);
  engine::Routine TryRoutine(std::shared_ptr<Video> self, engine::TaskSource<bool> answer);
  engine::Routine FailedRoutine(std::shared_ptr<Video> self, engine::TaskSource<bool> answer);
  engine::Routine DialogRoutine(std::shared_ptr<Video> self, std::string title, std::string text,
                                std::string verify, engine::TaskSource<int> answer);
  engine::Routine WatchAds(std::shared_ptr<Video> self);
  void Give(int outcome);
  void Wait(bool show);
  void Print(const std::string& text);
  std::string Key(const char* name) const;
  std::int64_t SavedDate(const char* name, std::int64_t defaultDate) const;
  void SaveDate(const char* name, std::int64_t date);

  GameAds& ads_;
  const bool primaryNetwork_;
  static inline std::int64_t nextGeneration_ = 0;
};

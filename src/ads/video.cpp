/*
 * Plays a rewarded video from the request to the reward, within limits on how often that may
 * happen. Play checks Status, then loops: Watch starts WatchAds through ShowAds, waits for an
 * outcome and counts a paid showing with SetLimit. The outcome is 1 for a reward, 0 for a showing
 * that paid nothing and -1 when there was no ad to show; the last two lead to a question to the
 * player. ResponseId, the slot in GameAds holding the ready ad, links Request, WatchAds and Find.
 */
#include "ads/video.h"

#include <algorithm>
#include <optional>

#include "ads/ad_dates.h"
#include "ads/ads_listener.h"
#include "ads/game_ads.h"
#include "framework/panel_turns.h"
#include "platform/ads.h"
#include "platform/device.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/key_value_store.h"
#include "platform/service_hub.h"

namespace {

// Stored under this bare name, so it is common to every limit; the four keys below get the limit's
// id appended by Key.
constexpr const char* kNextDayKey = "LimitNextDay";
constexpr const char* kPlaysKey = "NumberOfVideoPlaysPerDay";
constexpr const char* kDayEndKey = "VideoPlaysPerDayDate";
constexpr const char* kLongPauseKey = "LongPauseBetweenAds";
constexpr const char* kPauseKey = "PauseTimeBetweenAd";

constexpr const char* kOfflineTexts[] = {
    "برای تماشای ویدئو به اینترنت متصل شوید",
    "برای تماشای ویدئو به اینترنت نیاز است",
    "برای مشاهده ویدئو به اینترنت متصل شوید",
    "خطای اینترنت; لطفا اینترنت را متصل کنید",
};
constexpr const char* kFailedTexts[] = {
    "تبلیغی یافت نشد!\nمجددا بررسی می کنید؟",
    "تبلیغی پیدا نشد!\nاینترنت خود را بررسی کنید تا وصل باشد",
    "تبلیغی موجود نیست!\nاز وصل بودن اینترنت مطمعن شوید و مجدد تلاش کنید",
    "تبلیغی موجود نیست!\nمجددا تلاش می کنید؟",
};
constexpr const char* kVideoErrorTitle = "خطای ویدئو";

platform::KeyValueStore* Store() { return platform::ServiceHub::Get().store; }

// What one showing ended with, as its network reports it.
struct ShowingOutcome {
  // Differs from the outcomes 1, 0 and -1, so it can only mean that nothing has been reported.
  static constexpr int kPending = -2;
  int value = kPending;
  bool answered = false;  // Watch has answered: nothing reported later counts

  // Until Watch has answered, a later report replaces an earlier one unless that was a reward: 0
  // then 1 ends as 1, and 1 then 0 stays 1.
  void Report(int given) {
    if (answered) {
      GameAds::Log("[Video] " + std::to_string(given) + " reported after the showing had ended: ignored");
      return;
    }
    // A reward stands: an error in the same frame (a failed reload after the close) is not the
    // video's end.
    if (value != 1) value = given;
  }
};

template <std::size_t N>
const char* AnyOf(const char* const (&texts)[N]) {
  return texts[engine::Random::Range(0, static_cast<int>(N))];
}

}  // namespace

// The routines are started with shared_from_this, which needs a shared owner, so an instance has
// to be created here.
std::shared_ptr<Video> Video::Create(GameAds& ads) { return std::shared_ptr<Video>(new Video(ads)); }

Video::Video(GameAds& ads) : ads_(ads), primaryNetwork_(ads.AdsSupport.PrimaryRewardingAd) {
  VideoAdLimit.SetAuto();
  // A new limit day once the stored one is due, or when the clock was moved back past it.
  const std::int64_t now = ad_dates::Now();
  const std::string stored = Store() ? Store()->GetString(kNextDayKey, ad_dates::ShortDateText(now))
                                     : ad_dates::ShortDateText(now);
  const std::int64_t nextDay = ad_dates::Read(stored);
  const std::int64_t seconds = std::max<std::int64_t>(0, nextDay - now);
  // A date already past is clamped to 0 and so counts as due, as does one 10 seconds ahead; one
  // 5000 seconds ahead leaves the counters alone.
  if (seconds < 30 || seconds > 86500) {
    // Has to come before the new date is written, because it deletes kNextDayKey too.
    DeleteLimit();
    const std::int64_t base = nextDay == ad_dates::kEarliest ? now : nextDay;
    if (Store()) Store()->SetString(kNextDayKey, ad_dates::ShortDateText(base + ad_dates::kDay));
  }
}

// The slot belongs to GameAds, one per network, so an ad made ready through one Video can be shown
// by a later one.
std::string& Video::ResponseId() { return ads_.ReadyVideoIds[primaryNetwork_ ? 0 : 1]; }

// With id 3, kPauseKey becomes "PauseTimeBetweenAd3", which keeps the counters of different limits
// apart.
std::string Video::Key(const char* name) const { return name + std::to_string(VideoAdLimit.Id); }

// Callers that want a remaining time pass now as the default, so a date never saved leaves nothing
// to wait for.
std::int64_t Video::SavedDate(const char* name, std::int64_t defaultDate) const {
  if (!Store() || !Store()->HasKey(Key(name))) return defaultDate;
  return ad_dates::Read(Store()->GetString(Key(name)));
}

void Video::SaveDate(const char* name, std::int64_t date) {
  if (Store()) Store()->SetString(Key(name), ad_dates::DateTimeText(date));
}

// Clears the counters of the current limit id only; those stored under other ids stay.
void Video::DeleteLimit() {
  platform::KeyValueStore* store = Store();
  if (!store) return;
  for (const char* name : {kPlaysKey, kDayEndKey, kLongPauseKey, kPauseKey}) store->DeleteKey(Key(name));
  store->DeleteKey(kNextDayKey);
}

// More than a query: it opens a new day window when the old one has ended, and so must do that
// before reading the number of plays.
bool Video::Status() {
  if (!VideoAdLimit.Active) return true;
  const std::int64_t now = ad_dates::Now();
  // With no saved end the default lies 30 seconds back, so the first call opens a window.
  if (SavedDate(kDayEndKey, now - 30) <= now) {
    SaveDate(kDayEndKey, now + ad_dates::kDay);
    if (Store()) Store()->SetInt(Key(kPlaysKey), 0);
  }
  const int plays = Store() ? Store()->GetInt(Key(kPlaysKey), 0) : 0;
  if (plays >= VideoAdLimit.NumberOfVideoPlaysPerDay) return false;
  if (GetLongTimer() > 0) return false;
  return GetTimer() <= 0;
}

// Relies on Status having reset the count for a new day, since it only adds to it.
void Video::SetLimit() {
  if (!VideoAdLimit.Active || !Store()) return;
  const int plays = Store()->GetInt(Key(kPlaysKey), 0) + 1;
  Store()->SetInt(Key(kPlaysKey), plays);
  const std::int64_t now = ad_dates::Now();
  // The count runs over the day window. With 3 plays per time, plays 1 and 2 set the short pause
  // if there is one, and play 3 and those after it set the long one.
  if (plays >= VideoAdLimit.NumberOfVideoPlaysPerTime)
    SaveDate(kLongPauseKey, now + VideoAdLimit.LongPauseBetweenAds);
  else if (VideoAdLimit.PauseTimeBetweenAd > 0)
    SaveDate(kPauseKey, now + VideoAdLimit.PauseTimeBetweenAd);
}

// Seconds left of the short pause: a date 45 seconds ahead gives 45, a past or missing one 0. The
// upper bound keeps the cast within int.
int Video::GetTimer() const {
  if (!VideoAdLimit.Active) return 0;
  const std::int64_t now = ad_dates::Now();
  return static_cast<int>(std::clamp<std::int64_t>(SavedDate(kPauseKey, now) - now, 0, 1 << 30));
}

int Video::GetLongTimer() const {
  if (!VideoAdLimit.Active) return 0;
  const std::int64_t now = ad_dates::Now();
  return static_cast<int>(std::clamp<std::int64_t>(SavedDate(kLongPauseKey, now) - now, 0, 1 << 30));
}

// A point in time, not a duration: with the limit active but no pause saved it is the present
// moment.
std::int64_t Video::GetLongDate() const {
  return VideoAdLimit.Active ? SavedDate(kLongPauseKey, ad_dates::Now()) : ad_dates::kEarliest;
}

// Request's answer handler compares the id it captured with GenerationId, so each call here makes
// the requests before it outdated.
std::string Video::InInitialize() {
  // A counter: a random draw among a few values could hand an old request's id to a new one.
  GenerationId = std::to_string(++nextGeneration_);
  return GenerationId;
}

void Video::Wait(bool show) {
  if (WaitingCallback) WaitingCallback(show);
}

void Video::Print(const std::string& text) {
  if (PrintCallback) PrintCallback(text);
}

// Goes to whichever showing set ConfirmCall last.
void Video::Give(int outcome) {
  if (ConfirmCall) ConfirmCall(outcome);
}

engine::Task<bool> Video::Play() {
  engine::TaskSource<bool> answer;
  ads_.StartCoroutine(PlayRoutine(shared_from_this(), answer));
  return answer.GetTask();
}

// The body never reads `self`; holding it keeps the Video alive while the routine is suspended,
// since the members are reached through a bare `this`. The other routines take it for the same
// reason.
engine::Routine Video::PlayRoutine(std::shared_ptr<Video> self, engine::TaskSource<bool> answer) {
  if (!Status()) {
    Print("لطفا چندین دقیقه دیگر مجدد تلاش کنید");
    answer.SetResult(false);
    co_return;
  }
  InInitialize();
  platform::Device* device = platform::ServiceHub::Get().device;
  // A missing device counts as offline.
  if (!device || !device->NetworkReachable()) {
    Print(AnyOf(kOfflineTexts));
    answer.SetResult(false);
    co_return;
  }
  while (true) {
    Wait(true);
    const engine::Task<int> watching = Watch();
    const int outcome = co_await watching;
    Wait(false);
    if (outcome == 1) {
      answer.SetResult(true);
      co_return;
    }
    // No ad was shown, so a yes goes straight back to Watch, which makes a new request.
    if (outcome == -1) {
      const engine::Task<bool> asked = Failed();
      const bool again = co_await asked;
      if (!again) break;
      continue;
    }
    const engine::Task<bool> asked = Try();
    const bool replay = co_await asked;
    if (!replay) break;
    co_await engine::WaitSecondsRealtime{0.1f};
    Wait(true);
    // The request made by the last Watch may still be under way; this gives its ad time to arrive
    // before the next round.
    const engine::Task<bool> search = Find(true);
    const bool found = co_await search;
    Wait(false);
    if (!found) break;
  }
  // Reached when the player declines or Find comes back empty; the reward path has already
  // answered.
  answer.SetResult(false);
}

engine::Task<int> Video::Watch() {
  engine::TaskSource<int> answer;
  ads_.StartCoroutine(WatchRoutine(shared_from_this(), answer));
  return answer.GetTask();
}

engine::Routine Video::WatchRoutine(std::shared_ptr<Video> self, engine::TaskSource<int> answer) {
  // Nothing else opens by itself over the video, wherever its network draws it.
  std::optional<PanelTurns::ScreenHold> hold{std::in_place};
  // Shared with the receiver handed to the network, which may call it long after this routine has
  // ended.
  auto outcome = std::make_shared<ShowingOutcome>();
  ShowAds([outcome](int given) { outcome->Report(given); });
  const float started = engine::Time::unscaledTime;
  // The clock starts before WatchAds makes its request, so the limit adds the REQUEST_TRY_TIME
  // that may pass before a video opens.
  const auto given = [outcome, started] {
    return outcome->value != ShowingOutcome::kPending ||
           engine::Time::unscaledTime - started >= REQUEST_TRY_TIME + kShowingLimitSeconds;
  };
  co_await engine::WaitUntil{given};
  // Released before the answer, so that what follows the video is not held back by it.
  hold.reset();
  // Set before the value is read for good, so a late report can no longer change it.
  outcome->answered = true;
  if (outcome->value == ShowingOutcome::kPending) {
    ads_.Print("[Video] the showing never ended: counted as not watched", true);
    // Counted as 0 and not -1, so Play offers to play again instead of saying that no ad was
    // found.
    outcome->value = 0;
  }
  // Counted here, once, and only for the showing that pays: a reward that comes too late pays
  // nothing and so takes nothing from the limit.
  if (outcome->value == 1) SetLimit();
  answer.SetResult(outcome->value);
}

void Video::ShowAds(std::function<void(int)> confirmCall) {
  if (!confirmCall) {
    ads_.Print("[Video] Confirm Call is null!", true);
    return;
  }
  // Replaces the receiver of the showing before, which is why WatchAds keeps its own copy for the
  // network's handlers.
  ConfirmCall = std::move(confirmCall);
  ads_.StartCoroutine(WatchAds(shared_from_this()));
}

engine::Routine Video::WatchAds(std::shared_ptr<Video> self) {
  const float started = engine::Time::unscaledTime;
  // Made even when an ad is ready. On the first network the ready id is then shown at once, and
  // this request's answer fills the slot again for a replay.
  Request();
  // The first of three ends the wait: an id, the time limit or an error. Only the id is tested
  // afterwards, so a ready ad is shown even if the new request failed.
  const auto answered = [this, started] {
    return !ResponseId().empty() || engine::Time::unscaledTime - started >= REQUEST_TRY_TIME || ResponseError;
  };
  co_await engine::WaitUntil{answered};
  if (ResponseId().empty()) {
    ads_.Print("[Video] no ad to show");
    Give(-1);
    co_return;
  }
  platform::ServiceHub& hub = platform::ServiceHub::Get();
  if (primaryNetwork_) {
    if (!hub.primaryAds) {
      ads_.Print("[Video] no first ad network to show a video", true);
      Give(-1);
      co_return;
    }
    // A response id shows once; the request just made brings the next one.
    const std::string responseId = std::exchange(ResponseId(), {});
    // This showing's own receiver: what the network reports late reaches the showing it belongs
    // to, never the next one.
    const std::function<void(int)> receive = ConfirmCall;
    // Shared by onRewarded, which sets it, and onClosed, which reads it.
    auto rewarded = std::make_shared<bool>(false);
    platform::AdShowHandlers handlers;
    handlers.onOpened = [] { GameAds::Log("[Video] opened"); };
    // The reward is earned at the video's end but given once the ad is closed: a reward dialog and its
    // coin count would otherwise play behind the ad still on screen.
    handlers.onRewarded = [rewarded] {
      GameAds::Log("[Video] rewarded");
      *rewarded = true;
    };
    handlers.onClosed = [self, receive, rewarded] {
      GameAds::Log("[Video] closed");
      if (*rewarded) {
        receive(1);
        return;
      }
      self->ads_.Invoke([receive, rewarded] {
        if (!*rewarded) receive(0);
      }, 0.03f, true);
    };
    // A failed showing reports 0, so the player is asked to play again through Try and not through
    // Failed.
    handlers.onError = [receive](const std::string& error) {
      GameAds::Log("[Video] show error: " + error, true);
      receive(0);
    };
    hub.primaryAds->ShowRewardedVideo(responseId, std::move(handlers));
    co_return;
  }
  if (!hub.secondaryAds || !hub.secondaryAds->IsLoaded(ResponseId())) {
    ads_.Print("[Video] the placement has not loaded: nothing shown");
    Give(-1);
    co_return;
  }
  ads_.Print("[Video] shown: " + ResponseId());
  // No handlers are passed along, so the outcome has to come in through ConfirmCall from
  // elsewhere; failing that, the time limit in WatchRoutine ends the wait.
  hub.secondaryAds->Show(ResponseId());
}

void Video::Request() {
  const std::string generation = InInitialize();
  // Cleared before the network is asked, or the error of an earlier request would end the wait in
  // WatchAds at once.
  ResponseError = false;
  platform::ServiceHub& hub = platform::ServiceHub::Get();
  if (primaryNetwork_) {
    if (!hub.primaryAds) {
      // Lets WatchAds give up immediately instead of waiting out REQUEST_TRY_TIME.
      ResponseError = true;
      return;
    }
    // The answer outlives a replaced controller: the start-up's preload is what the first play shows.
    std::shared_ptr<Video> self = shared_from_this();
    platform::AdRequestHandlers handlers;
    handlers.onResponse = [self, generation](const std::string& responseId) {
      if (self->GenerationId == generation) {
        GameAds::Log("[Video] filled: " + responseId);
        self->ResponseId() = responseId;
      } else {
        self->ResponseId().clear();
        GameAds::Log("[Video] an answer to an older request is dropped");
      }
    };
    handlers.onError = [self](const std::string& error) {
      GameAds::Log("[Video] request error: " + error, true);
      self->ResponseError = true;
    };
    ads_.Print("[Video] request " + ZoneId);
    hub.primaryAds->RequestRewardedVideo(ZoneId, std::move(handlers));
    return;
  }
  // The second network is not asked for anything here: the id is whatever the listener holds at
  // this moment, empty without a listener.
  ResponseId() = AdsListener::Core ? AdsListener::Core->VideoResponseId : std::string();
}

engine::Task<bool> Video::Find(bool popup) {
  engine::TaskSource<bool> answer;
  ads_.StartCoroutine(FindRoutine(shared_from_this(), popup, answer));
  return answer.GetTask();
}

// Makes no request of its own, only waits up to 50 seconds for the slot to be filled. `popup`
// decides whether the player is told of a failure, not the answer.
engine::Routine Video::FindRoutine(std::shared_ptr<Video> self, bool popup, engine::TaskSource<bool> answer) {
  const float started = engine::Time::unscaledTime;
  const auto found = [this, started] { return !ResponseId().empty() || engine::Time::unscaledTime - started >= 50; };
  co_await engine::WaitUntil{found};
  if (ResponseId().empty() && popup) Print("تبلیغی یافت نشد!");
  answer.SetResult(!ResponseId().empty());
}

engine::Task<bool> Video::Try() {
  engine::TaskSource<bool> answer;
  ads_.StartCoroutine(TryRoutine(shared_from_this(), answer));
  return answer.GetTask();
}

engine::Routine Video::TryRoutine(std::shared_ptr<Video> self, engine::TaskSource<bool> answer) {
  co_await engine::WaitSecondsRealtime{0.1f};
  ads_.Print("[Video] closed before its end: asking to play again");
  const engine::Task<int> asked = Dialog(kVideoErrorTitle, "برای دریافت جایزه باید تبلیغ تا آخر تماشا شود", "پخش دوباره");
  const int confirmed = co_await asked;
  // Only a positive answer is a yes; 0, which also stands for a missing dialog, is a no.
  answer.SetResult(confirmed > 0);
}

engine::Task<bool> Video::Failed() {
  engine::TaskSource<bool> answer;
  ads_.StartCoroutine(FailedRoutine(shared_from_this(), answer));
  return answer.GetTask();
}

engine::Routine Video::FailedRoutine(std::shared_ptr<Video> self, engine::TaskSource<bool> answer) {
  ads_.Print("[Video] no ad found: asking to look again");
  const engine::Task<int> asked = Dialog(kVideoErrorTitle, AnyOf(kFailedTexts), "بررسی دوباره");
  const int confirmed = co_await asked;
  answer.SetResult(confirmed > 0);
}

engine::Task<int> Video::Dialog(const std::string& title, const std::string& text, const std::string& verify) {
  engine::TaskSource<int> answer;
  ads_.StartCoroutine(DialogRoutine(shared_from_this(), title, text, verify, answer));
  return answer.GetTask();
}

// The texts are taken by value because the routine outlives the call to Dialog, whose arguments
// may be temporaries.
engine::Routine Video::DialogRoutine(std::shared_ptr<Video> self, std::string title, std::string text,
                                     std::string verify, engine::TaskSource<int> answer) {
  // Reset before the dialog opens, so an answer given from within DialogCallback is kept. The
  // field serves one question at a time, and -1 means unanswered.
  IsConfirm = -1;
  if (!DialogCallback) {
    // Nobody can answer: the question counts as closed.
    ads_.Print("[Video] no dialog to ask \"" + title + "\"", true);
    answer.SetResult(0);
    co_return;
  }
  DialogCallback(title, text, verify);
  const auto answered = [this] { return IsConfirm != -1; };
  // There is no time limit here: the routine waits until IsConfirm changes.
  co_await engine::WaitUntil{answered};
  answer.SetResult(IsConfirm);
}

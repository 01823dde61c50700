/*
 * Runs one playback at a time: Play starts it, a delayed call marks a video finished at its
 * length, and Close ends it and reports whether that happened. The view hears of each step through
 * Notify.
 */
#include "platform/sim/sim_ad_player.h"

#include "platform/engine/time.h"

namespace platform {

SimAdPlayer::~SimAdPlayer() {
  if (view_) view_->PlayerGone();
}

bool SimAdPlayer::Play(Playback playback) {
  if (playing_) return false;
  playback_ = std::move(playback);
  playing_ = true;
  finished_ = false;
  startedAt_ = engine::Time::unscaledTime;
  const int generation = ++generation_;
  if (playback_.onOpened) delivery_.Post(0, playback_.onOpened);
  if (playback_.videoSeconds > 0)
    delivery_.Post(playback_.videoSeconds, [this, generation] {
      // The end call of a video closed early stays pending; if ad 2 is playing by then, generation
      // 1 no longer matches and ad 2 is not rewarded.
      if (!playing_ || generation != generation_) return;
      finished_ = true;
      if (playback_.onRewarded) playback_.onRewarded();
      Notify();
    });
  Notify();
  return true;
}

bool SimAdPlayer::Close() {
  if (!playing_) return false;
  playing_ = false;
  // The result is copied now, as a new Play may reset finished_ before the call runs.
  if (playback_.onClosed) delivery_.Post(0, [onClosed = playback_.onClosed, rewarded = finished_] { onClosed(rewarded); });
  Notify();
  return true;
}

float SimAdPlayer::elapsedSeconds() const { return playing_ ? engine::Time::unscaledTime - startedAt_ : 0; }

void SimAdPlayer::Notify() {
  if (view_) view_->PlaybackChanged();
}

}  // namespace platform

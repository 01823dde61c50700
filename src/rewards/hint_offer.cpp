/*
 * Runs the timed hint offer from its loaded end date to its expiry. HintOfferSetup waits for the
 * message data, then either marks the offer ended or creates the countdown. HintOfferUpdate
 * refreshes that countdown and, when it runs out, starts HintOffer_Timeout, which saves the ended
 * offer and hides its entry.
 */
#include <cmath>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "challenge/chtime.h"
#include "core/content_json.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "level/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/settings.h"
#include "startup/services.h"

namespace {
// The countdown's text until its first refresh.
constexpr const char* kUnreadCountdown = "59:59";
}  // namespace

engine::Routine GameManager::HintOfferSetup() {
  while (!GameServer::Services::loadMessageData) co_await engine::NextFrame{};
  if (!offer_store) co_return;
  // An end that does not read counts as the earliest date: the offer is over.
  hOfferDate = platform::ParseTimeOption(offer_store->date).value_or(0);
  const double now = GameCenter::NowSeconds();
  // An end equal to the current second is already over. This path sets the flag in memory only;
  // the timeout routine is what writes "offst".
  if (now >= static_cast<double>(hOfferDate)) {
    offer_store->endTime = true;
    co_return;
  }
  if (offer_store->endTime || offer_store->time <= 0 || offer_store->count <= 0 || !hintOffer) co_return;
  // Rounded to whole seconds, halves to even: 90.4 or 90.5 seconds left both give 90.
  const int seconds = static_cast<int>(std::abs(std::nearbyint(static_cast<double>(hOfferDate) - now)));
  hintOffer->SetMainText(std::to_string(hintCoins()));
  // The flag decides visibility only; a hidden entry's countdown still runs and expires.
  hintOffer->gameObject().SetActive(hint_show_timer);
  hint_offer_Time = std::make_unique<chtime>(seconds, true);
  hintOffer->SetText(kUnreadCountdown);
}

void GameManager::HintOfferUpdate() {
  // A finished countdown returns here, so the timeout routine starts once, on the refresh that
  // ends it.
  if (!hintOffer || !hint_offer_Time || hint_offer_Time->timeout) return;
  hint_offer_Time->TextUpdate(hintOffer->textUI, false);
  if (hint_offer_Time->timeout) StartCoroutine(HintOffer_Timeout());
}

engine::Routine GameManager::HintOffer_Timeout() {
  co_await engine::EndOfFrame{};
  if (offer_store) {
    offer_store->endTime = true;
    GameCenter::SaveGame("offst", ContentJson::ToJson(*offer_store));
  }
  // The ended offer is saved above even when the scene has no entry to update.
  if (!hintOffer) co_return;
  hintOffer->SetMainText(std::to_string(hintCoins()));
  hintOffer->gameObject().SetActive(false);
}

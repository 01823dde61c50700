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
#include "startup/remote_settings.h"
#include "startup/services.h"

namespace {
// The countdown's text until its first refresh.
constexpr const char* kUnreadCountdown = "59:59";
}  // namespace

engine::Routine GameManager::HintOfferSetup() {
  std::optional<storeT>& offer_store = RemoteSettings::offer_store;
  while (!GameServer::Services::loadMessageData) co_await engine::NextFrame{};
  if (!offer_store) co_return;
  // An end that does not read counts as the earliest date: the offer is over.
  hOfferDate = StringToDateTime(offer_store->date).time_since_epoch().count();
  const double now = GameCenter::TrustedNowSeconds();
  if (now >= static_cast<double>(hOfferDate)) {
    // Saved: a clock set back later does not bring the offer back.
    if (!offer_store->endTime) {
      offer_store->endTime = true;
      GameCenter::SaveGame("offst", ContentJson::ToJson(*offer_store));
      spdlog::info("[HintOffer] offer {} ended at {}", offer_store->id, offer_store->date);
    }
    co_return;
  }
  if (offer_store->endTime || offer_store->time <= 0 || offer_store->count <= 0 || !hints.hintOffer) co_return;
  // Both ends lie within the sane years, so the span fits 64 bits by far.
  const auto seconds = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(hOfferDate) - now));
  hints.hintOffer->SetMainText(std::to_string(hints.hintCoins()));
  hints.hintOffer->gameObject().SetActive(RemoteSettings::hint_show_timer);
  hint_offer_Time = std::make_unique<chtime>(seconds, true);
  hints.hintOffer->SetText(kUnreadCountdown);
}

void GameManager::HintOfferUpdate() {
  if (!hints.hintOffer || !hint_offer_Time || hint_offer_Time->timeout) return;
  hint_offer_Time->TextUpdate(hints.hintOffer->textUI, false);
  if (hint_offer_Time->timeout) StartCoroutine(HintOffer_Timeout());
}

engine::Routine GameManager::HintOffer_Timeout() {
  co_await engine::EndOfFrame{};
  std::optional<storeT>& offer_store = RemoteSettings::offer_store;
  if (offer_store) {
    offer_store->endTime = true;
    GameCenter::SaveGame("offst", ContentJson::ToJson(*offer_store));
  }
  if (!hints.hintOffer) co_return;
  hints.hintOffer->SetMainText(std::to_string(hints.hintCoins()));
  hints.hintOffer->gameObject().SetActive(false);
}

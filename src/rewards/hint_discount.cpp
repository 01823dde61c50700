#include "rewards/hint_discount.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include <spdlog/spdlog.h>

#include "core/chtime.h"
#include "core/content_json.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "rewards/daily_bonus.h"
#include "startup/remote_settings.h"
#include "startup/services.h"

namespace {
// The countdown's text until its first refresh.
constexpr const char* kUnreadCountdown = "59:59";
}  // namespace

HintDiscount::HintDiscount(engine::Component& host, Hints hints)
    : host_(host), hintOffer_(hints.hintOffer), hintCoins_(std::move(hints.hintCoins)) {}

engine::Routine HintDiscount::HintOfferSetup() {
  std::optional<storeT>& offer_store = RemoteSettings::offer_store;
  while (!GameServer::Services::loadMessageData) co_await engine::NextFrame{};
  if (!offer_store) co_return;
  // An end that does not read counts as the earliest date: the offer is over.
  hOfferDate = DailyBonus::StringToDateTime(offer_store->date).time_since_epoch().count();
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
  if (offer_store->endTime || offer_store->time <= 0 || offer_store->count <= 0 || !hintOffer_) co_return;
  // Both ends lie within the sane years, so the span fits 64 bits by far.
  const auto seconds = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(hOfferDate) - now));
  hintOffer_->SetMainText(std::to_string(hintCoins_()));
  hintOffer_->gameObject().SetActive(RemoteSettings::hint_show_timer);
  hint_offer_Time = std::make_unique<chtime>(seconds, true);
  hintOffer_->SetText(kUnreadCountdown);
}

void HintDiscount::HintOfferUpdate() {
  if (!hintOffer_ || !hint_offer_Time || hint_offer_Time->timeout) return;
  hint_offer_Time->TextUpdate(hintOffer_->textUI, false);
  if (hint_offer_Time->timeout) host_.StartCoroutine(HintOffer_Timeout());
}

engine::Routine HintDiscount::HintOffer_Timeout() {
  co_await engine::EndOfFrame{};
  std::optional<storeT>& offer_store = RemoteSettings::offer_store;
  if (offer_store) {
    offer_store->endTime = true;
    GameCenter::SaveGame("offst", ContentJson::ToJson(*offer_store));
  }
  if (!hintOffer_) co_return;
  hintOffer_->SetMainText(std::to_string(hintCoins_()));
  hintOffer_->gameObject().SetActive(false);
}

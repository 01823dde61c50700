#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/chtime.h"
#include "core/store_t.h"
#include "platform/engine/component.h"

class ItemScript;

// The hint discount offer on screen: its countdown on the panel beside the hint button (built by
// app/assist/hint_buttons_view.cpp) and its end, saved once. It needs the screen's component to run
// on, and from the hints the offer in force, the panel, whether the countdown shows and the hint price.
class HintDiscount {
 public:
  struct Hints {
    // The offer in force, saved under "offst" when it ends.
    std::optional<storeT>& offer_store;
    const bool& hint_show_timer;
    // Its main text shows the hint price, its text the countdown.
    ItemScript* const& hintOffer;
    std::function<int()> hintCoins;
  };

  HintDiscount(engine::Component& host, Hints hints);

  // The offer's end, Unix seconds.
  std::int64_t hOfferDate = 0;
  std::unique_ptr<chtime> hint_offer_Time;

  engine::Routine HintOfferSetup();
  void HintOfferUpdate();
  engine::Routine HintOffer_Timeout();

 private:
  engine::Component& host_;
  std::optional<storeT>& offer_store_;
  const bool& hint_show_timer_;
  ItemScript* const& hintOffer_;
  std::function<int()> hintCoins_;
};

#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/chtime.h"
#include "platform/engine/component.h"

class ItemScript;

// The hint discount offer on screen: its countdown on the panel beside the hint button (built by
// app/assist/hint_buttons_view.cpp) and its end, saved once. The offer in force comes with the remote
// configuration; it needs the screen's component to run on, and from the hints the panel and the price.
class HintDiscount {
 public:
  struct Hints {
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
  ItemScript* const& hintOffer_;
  std::function<int()> hintCoins_;
};

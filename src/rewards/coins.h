#pragma once

#include <functional>
#include <string>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
class Label;
class ParticleBurst;
class SoundSource;
}  // namespace engine
class ItemScript;

// The screen's coins: credits a payment at once and flies its "+N" badge into the counter (app/rewards/
// coin_counter_view.cpp fills the counter's objects). It needs the screen's component to run its
// flights on, so they end with the screen, and a way to play its two sounds under the sound settings.
class Coins {
 public:
  // The coin sounds of a flight: as the badge appears, and as it lands in the counter.
  enum class Sound { Collect, Add };
  using PlaySound = std::function<void(engine::SoundSource* source, Sound sound)>;

  Coins(engine::Component& host, PlaySound playSound);

  // Flight start offsets are in world units; the badge flies 70 of them a second.
  static constexpr float worldUnit = 100;
  engine::Label* coinsNumberText = nullptr;
  engine::GameObject* coinsMain = nullptr;
  ItemScript* coinsFake = nullptr;
  ItemScript* addCoinsEffect = nullptr;
  engine::ParticleBurst* coinsNumberEffect = nullptr;
  bool pauseToAddCoins = false;
  // Credited coins whose flight has not finished counting: the counter does not show them yet.
  int coinsOnTheWay = 0;

  void CoinsUpdate();
  // Credits at once; the display waits for a flight already running. Start it on the host.
  engine::Routine AddCoins(int aCoins, engine::Vec2 newVec, engine::Vec2 iconScale, bool addFake);
  // The two halves of AddCoins: the saved balance at once, and the display of coins credited so.
  void CreditCoins(int aCoins);
  engine::Routine CoinsFlight(int aCoins, engine::Vec2 newVec, engine::Vec2 iconScale, bool addFake);
  engine::Routine SetRewardPanel(int coins, std::string title, std::string text, int scale);
  void RewardGameUpdate(int reward, const std::string& title, const std::string& text,
                        const std::string& event_name);
  // RewardGameUpdate for coins already credited: the dialog and the flight.
  void RewardDialog(int reward, const std::string& title, const std::string& text, const std::string& event_name);

 private:
  engine::Component& host_;
  PlaySound playSound_;
};

/*
 * Pays coins into the balance at once and lets the counter catch up with an animation. CreditCoins
 * raises the balance and coinsOnTheWay by the same amount, so the shown figure, balance minus
 * coinsOnTheWay, stays put until a CoinsFlight takes its amount off again. Each credit therefore
 * needs one flight of the same amount, or the counter stays wrong. Flights take turns through
 * pauseToAddCoins. The reward methods put a dialog in front of the player and run the flight on
 * the host component.
 */
#include "rewards/coins.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "core/dialog_box.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "core/screen_text.h"
#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/particle_burst.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/time.h"

using engine::Vec2;

namespace {
constexpr float kFlightSpeed = 70 * Coins::worldUnit;  // per second
// 25 units. At 60 frames a second the badge covers about 117 units a frame, so arrival depends on
// a step ending on the target instead of passing it.
constexpr float kArrivalRadius = 0.25f * Coins::worldUnit;
constexpr float kBadgeHold = 0.75f;
constexpr int kBurstParticles = 24;

// Replays the state the animator was given when it was built.
void Restart(engine::Animator* animator) {
  if (!animator) return;
  // CoinsFlight leaves the badge's animator disabled after the hold, so it has to be enabled again
  // before Play.
  animator->SetEnabled(false);
  animator->SetEnabled(true);
  animator->Play(animator->currentState());
}

void Burst(engine::GameObject* holder) {
  if (!holder) return;
  holder->SetActive(true);
  if (auto* burst = holder->GetComponent<engine::ParticleBurst>()) burst->Emit(kBurstParticles);
}

void Show(engine::Label* label, int coins) {
  if (label) label->SetText(std::to_string(coins));
}

}  // namespace

Coins::Coins(engine::Component& host, PlaySound playSound) : host_(host), playSound_(std::move(playSound)) {}

// With a balance of 120 and 20 coins still flying, the counter shows 100.
void Coins::CoinsUpdate() { Show(coinsNumberText, GameCenter::w_coins() - coinsOnTheWay); }

void Coins::CreditCoins(int aCoins) {
  // Raised before the balance changes, so a counter refresh in between cannot show the new coins
  // early.
  coinsOnTheWay += aCoins;
  GameCenter::ChangeCoins(aCoins);
}

engine::Routine Coins::AddCoins(int aCoins, Vec2 newVec, Vec2 iconScale, bool addFake) {
  // Credited before anything can end this routine: the rest is display only.
  CreditCoins(aCoins);
  // AddCoins is a plain function, not a coroutine: the credit is done when the caller receives
  // this routine. The routine still has to be started, or coinsOnTheWay keeps the amount.
  return CoinsFlight(aCoins, newVec, iconScale, addFake);
}

engine::Routine Coins::CoinsFlight(int aCoins, Vec2 newVec, Vec2 iconScale, bool addFake) {
  // One flight on screen at a time; a later one shows once the running one has counted.
  co_await engine::WaitUntil([this] { return !pauseToAddCoins; });
  pauseToAddCoins = true;
  // Leaves out this flight and those still waiting: with a balance of 150, 20 coins here and 30
  // waiting, it is 100.
  const int before = GameCenter::w_coins() - coinsOnTheWay;

  ItemScript* copy = coinsFake;
  // The copy counter serves when asked for or when the main one is hidden, but only if it exists
  // with a text; otherwise the request for it is dropped.
  addFake = copy && copy->textUI && (addFake || (coinsMain && !coinsMain->activeInHierarchy()));
  engine::Label* counter = addFake ? copy->textUI : coinsNumberText;
  engine::SoundSource* sound = counter ? counter->gameObject().GetComponent<engine::SoundSource>() : nullptr;

  // Without a counter or a badge the animation is skipped, and the settling at the end still runs.
  if (coinsNumberText && addCoinsEffect) {
    engine::GameObject& badge = addCoinsEffect->gameObject();
    engine::Animator* badgeAnimator = badge.GetComponent<engine::Animator>();
    // Over any window open now, the badge over the copy counter.
    if (addFake) copy->gameObject().SetAsLastSibling();
    badge.SetAsLastSibling();
    badge.SetWorldPosition(newVec);
    if (addCoinsEffect->orginalUI) addCoinsEffect->orginalUI->gameObject().localScale = iconScale;
    badge.SetActive(true);
    Restart(badgeAnimator);

    if (addFake) {
      copy->gameObject().SetActive(false);
      copy->gameObject().SetActive(true);
      Restart(copy->gameObject().GetComponent<engine::Animator>());
      Show(copy->textUI, before);
    }
    playSound_(sound, Sound::Collect);
    addCoinsEffect->SetText("+" + std::to_string(aCoins));

    co_await engine::WaitSeconds{kBadgeHold};
    if (badgeAnimator) badgeAnimator->SetEnabled(false);

    engine::GameObject* burst = nullptr;
    if (addFake && !copy->eventShow.empty())
      burst = copy->eventShow[0];
    else if (!addFake && coinsNumberEffect)
      burst = &coinsNumberEffect->gameObject();
    // The count-up adds aCoins / 20 + 1 a frame, so it takes at most 20 frames. For 50 coins the
    // step is 3: 3, 6 and so on to 48, then 50 on the 17th frame. The + 1 keeps amounts under 20
    // moving.
    int counted = 0;
    bool arrived = false;
    for (bool finished = false; !finished;) {
      // Read again every frame, so the badge follows a counter that moves during the flight.
      const Vec2 target = coinsNumberText->gameObject().WorldPosition();
      const Vec2 at = Vec2::MoveTowards(badge.WorldPosition(), target, kFlightSpeed * engine::Time::deltaTime);
      badge.SetWorldPosition(at);
      if (!arrived && Vec2::Distance(at, target) < kArrivalRadius) {
        badge.SetActive(false);
        Burst(burst);
        playSound_(sound, Sound::Add);
        arrived = true;
      } else if (arrived) {
        // The last step stops at the amount: a counter that passed it would fall back at the end.
        counted = std::min(aCoins, counted + aCoins / 20 + 1);
        Show(coinsNumberText, before + counted);
        if (addFake) Show(copy->textUI, before + counted);
        finished = counted >= aCoins;
      }
      co_await engine::EndOfFrame{};
    }
    co_await engine::NextFrame{};
  }

  // The final figure comes from the live balance, not from before + aCoins. If 30 coins are spent
  // while 20 fly in over a counter of 100, it counts up to 120 and settles at 90.
  coinsOnTheWay -= aCoins;
  if (addFake) Show(copy->textUI, GameCenter::w_coins() - coinsOnTheWay);
  CoinsUpdate();
  // Released only after coinsOnTheWay has dropped, so the next flight's starting figure includes
  // these coins.
  pauseToAddCoins = false;
}

// The texts are taken by value because a coroutine keeps its own copies, while references could
// outlive the caller's strings.
engine::Routine Coins::SetRewardPanel(int coins, std::string title, std::string text, int scale) {
  auto dialog = std::make_shared<DialogBox>();
  dialog->Title = std::move(title);
  dialog->Text = std::move(text);
  dialog->Scale = scale;
  dialog->VerifyText = ScreenText::Of("دریافت");
  dialog->Cancel = false;
  dialog->Currency = true;
  dialog->CurrencyNumber = std::to_string(coins);
  if (MessageScript::Core) MessageScript::Core->Dialog(dialog);
  // The reward is the player's the moment it is announced; only its flight waits for the panel.
  CreditCoins(coins);
  co_await engine::WaitSeconds{0.25f};
  const Vec2 from = MessageScript::Core ? MessageScript::Core->TransformCoins() : Vec2{};
  // Started on the host and not awaited, so this routine ends here while the flight runs on.
  host_.StartCoroutine(CoinsFlight(coins, from, {1, 1}, true));
}

void Coins::RewardGameUpdate(int reward, const std::string& title, const std::string& text,
                             const std::string& event_name) {
  CreditCoins(reward);
  RewardDialog(reward, title, text, event_name);
}

void Coins::RewardDialog(int reward, const std::string& title, const std::string& text,
                         const std::string& event_name) {
  const Vec2 from = MessageScript::Core ? MessageScript::Core->TransformCoins() : Vec2{};
  // The coins must be credited already: the flight takes reward off coinsOnTheWay, and without a
  // credit the counter would end up that much too high.
  host_.StartCoroutine(CoinsFlight(reward, from, {1.45f, 1.45f}, true));
  auto dialog = std::make_shared<DialogBox>();
  dialog->EventId = event_name;
  dialog->Title = title;
  dialog->Text = text;
  dialog->VerifyText = ScreenText::Of("قبول");
  dialog->Cancel = false;
  dialog->Currency = true;
  dialog->CurrencyNumber = "+" + std::to_string(reward);
  if (MessageScript::Core) MessageScript::Core->Dialog(dialog);
}

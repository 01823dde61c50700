/*
 * Counts the extra words a player finds, shows each one flying into the book and pays coins once a
 * goal is met. An accepted word is counted and saved before its flight starts; the routines after
 * that only display it, and the book's numbers are read from the save again. Two saved values
 * carry the state: "hwc" holds the counts and the number of rewards taken, and "hwrew" is above
 * zero while a reward waits. CollectReward updates both in one transaction with the coins, and
 * then has HiddenWordUpdate redraw the book.
 */
#include "assist/word_book.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "audio/sound_board.h"
#include "board/letter_circle.h"
#include "board/level_in_play.h"
#include "core/content_json.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/screen_text.h"
#include "framework/moving_now.h"
#include "framework/progress_bar.h"
#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/particle_burst.h"
#include "platform/engine/routine.h"
#include "platform/engine/slider.h"
#include "platform/engine/sound_source.h"
#include "rewards/coins.h"
#include "startup/text_lines.h"

namespace {

// More extra words than any dictionary of the content holds.
constexpr int kMaxBookWords = 1'000'000;
// The first displayed level whose extra words count.
constexpr int kFirstBookLevel = 3;
// The flight's units on the level canvas: 30 of them a second.
constexpr float kFlightUnit = 20;
// 30 steps of 20 units make 600 canvas units a second, so a word 300 units from the book flies for
// half a second.
constexpr float kFlightSpeed = 30 * kFlightUnit;
constexpr float kBadgeSeconds = 1.25f;
constexpr int kBurstParticles = 18;

// The book's bars are progress bars on their widgets' objects.
Game::UI::ProgressBar* BarOf(const engine::Component* widget) {
  return widget ? widget->gameObject().GetComponent<Game::UI::ProgressBar>() : nullptr;
}


// A book with no reward taken and one with a single reward both count as level 1, so the first two
// goals are 5 words each and the third is 10.
int BookLevel(const osapp::Vector2& record) { return std::max(record.b, 1); }

}  // namespace

WordBook::WordBook(engine::Component& host, LevelInPlay& inPlay, LetterCircle& letterCircle, SoundBoard& soundBoard,
                   Coins& coins)
    : host_(host), inPlay_(inPlay), letterCircle_(letterCircle), soundBoard_(soundBoard), coins_(coins) {}

bool WordBook::CheckingHiddenWords(const std::string& word) {
  if (inPlay_.fakeLevel < kFirstBookLevel) return false;
  return GameCenter::extraWords.Contains(TextLines::ReplaceAll(word, "آ", "ا"));
}

// Asking also records: the first call with a word notes it and returns false, the second returns
// true. After an exception the answer is true as well, as if the word had been used.
bool WordBook::GetUsingHiddenWords(const std::string& word) {
  try {
    if (std::find(GameCenter::wordsList.begin(), GameCenter::wordsList.end(), word) != GameCenter::wordsList.end())
      return true;
    GameCenter::wordsList.push_back(word);
    return false;
  } catch (const std::exception& e) {
    spdlog::warn("[WARNING] {}", e.what());
    return true;
  }
}

// Words are parted by spaces, so a word must not contain one. An empty list writes nothing and
// leaves an earlier save in place.
void WordBook::SaveHiddenWords() {
  if (GameCenter::wordsList.empty()) return;
  GameCenter::SaveGame("hWords2", TextLines::Join(GameCenter::wordsList, ' '));
}

void WordBook::HiddenWordsUpdate(const std::string& word, int) {
  // Counted with the word's save, before the flight's first frame, so that a stop or a scene change
  // then loses nothing.
  const bool rewardReady = AddHideenWords();
  host_.StartCoroutine(HiddenWordsFlight(word, rewardReady));
}

engine::Routine WordBook::HiddenWordsFlight(std::string word, bool rewardReady) {
  co_await engine::NextFrame{};
  soundBoard_.PlaySounds(coins_.coinsNumberText
                             ? coins_.coinsNumberText->gameObject().GetComponent<engine::SoundSource>()
                             : soundBoard_.GetAudioSource(),
                         hiddenBookAudio, false);
  engine::GameObject* flying = hiddenWordsUI ? engine::ItemAt(hiddenWordsUI->eventShow, 0) : nullptr;
  if (flying) {
    flying->SetWorldPosition(letterCircle_.WriteWordRoot ? letterCircle_.WriteWordRoot->WorldPosition()
                                                         : flying->WorldPosition());
    if (auto* label = flying->GetComponent<engine::Label>()) label->SetText(word);
    flying->SetActive(true);
    if (auto* animator = flying->GetComponent<engine::Animator>()) animator->Play("Show");
  }
  if (flying && hiddenWordsUI->orginalUI) {
    // The word flies at a steady speed and lands on the book's picture.
    const engine::Vec2 from = flying->WorldPosition();
    const engine::Vec2 to = hiddenWordsUI->orginalUI->gameObject().WorldPosition();
    Game::Effects::MovingNow flight;
    flight.Duration = engine::Vec2::Distance(from, to) / kFlightSpeed;
    flight.EaseType = Game::Effects::EaseKind::Linear;
    // The flag is shared with the callback, so it stays valid for whichever of the two lasts
    // longer; the routine waits below until the callback sets it.
    const auto landed = std::make_shared<bool>(false);
    flight.MovingAnObjectNoLocal(*flying, from, to, flying->localScale, [landed](engine::GameObject&) { *landed = true; });
    const auto hasLanded = [landed] { return *landed; };
    co_await engine::WaitUntil{hasLanded};
  }
  SetActive(flying, false);
  engine::SoundSource* bookSource =
      hiddenWordsUI ? hiddenWordsUI->gameObject().GetComponent<engine::SoundSource>() : nullptr;
  if (!rewardReady)
    soundBoard_.PlaySounds(bookSource ? bookSource : soundBoard_.GetAudioSource(), addToBookAudio, false);
  if (hiddenWordsUI) {
    if (engine::GameObject* burst = engine::ItemAt(hiddenWordsUI->eventShow, 1)) {
      burst->SetActive(false);
      burst->SetActive(true);
      if (auto* particles = burst->GetComponent<engine::ParticleBurst>()) particles->Emit(kBurstParticles);
    }
    if (engine::GameObject* last = engine::ItemAt(hiddenWordsUI->eventShow, 2)) {
      last->SetActive(true);
      hiddenWordsUI->SetMainText(word);
    }
  }
  co_await engine::NextFrame{};

  if (rewardReady) soundBoard_.PlaySounds(soundBoard_.GetAudioSource(), fullHideenWordsAudio, false);
  host_.StartCoroutine(HiddenWordUpdate(false));
}

osapp::Vector2 WordBook::hiddenWordLevel() {
  const std::string text = GameCenter::LoadGame("hwc", "");
  if (text.empty()) return {};
  osapp::Vector2 record = ContentJson::FromJson<osapp::Vector2>(text).value_or(osapp::Vector2{});
  // Counts of words found and of rewards for every five of them: a saved count beyond the words there
  // are would overflow the book's goals.
  const osapp::Vector2 saved = record;
  record.a = std::clamp(record.a, 0, kMaxBookWords);
  // A reward stands for at least five words, hence the fifth: 200,000 at most, whose goal of
  // 1,000,000 fits an int and equals the limit for words.
  record.b = std::clamp(record.b, 0, kMaxBookWords / 5);
  record.c = std::clamp(record.c, 0, kMaxBookWords);
  if (record.a != saved.a || record.b != saved.b || record.c != saved.c)
    spdlog::error("[Word book] the saved counts {} are outside 0..{}; read as {}", text, kMaxBookWords,
                  ContentJson::ToJson(record));
  return record;
}

void WordBook::hiddenWordLevel(const osapp::Vector2& record) {
  GameCenter::SaveGame("hwc", ContentJson::ToJson(record));
}

// A reward waits from the word that reaches the goal: with 4 words counted and a goal of 5, the
// next one makes 5 and returns true. Further words before the collection return true too, and
// "hwrew" stays 1, as it is a mark and not a count.
bool WordBook::AddHideenWords() {
  osapp::Vector2 record = hiddenWordLevel();
  const int goal = GetUpgradeID(BookLevel(record)).current;
  ++record.a;
  ++record.c;
  // The count first: a stop between the two writes then only delays the reward to the next word.
  hiddenWordLevel(record);
  if (record.a < goal) return false;
  GameCenter::SaveGame("hwrew", 1);
  return true;
}

// The first value is the goal of level n, the second the sum of the goals from 1 to n: for 3 they
// are 15 and 3 * 20 / 2 = 30, which is 5 + 10 + 15.
osapp::Upgrade WordBook::GetUpgradeID(int n) {
  // Held at the top of int: exact as long as it fits (doubles hold whole numbers to 2^53).
  const double level = n, top = INT_MAX;
  return {static_cast<int>(std::clamp(5 * level, 0.0, top)),
          static_cast<int>(std::clamp(level * (5 * level + 5) / 2, 0.0, top))};
}

engine::Routine WordBook::HiddenWordUpdate(bool addCoins) {
  const osapp::Vector2 record = hiddenWordLevel();
  const bool rewardWaits = GameCenter::LoadGame("hwrew", 0) > 0;
  const int goal = GetUpgradeID(BookLevel(record)).current;
  const std::string progressText = std::to_string(record.a) + "/" + std::to_string(goal);
  // The book promises what collecting pays.
  const std::string announced = "+" + std::to_string(GetCollectReward());
  if (hiddenWordsUI) {
    hiddenWordsUI->SetText(progressText);
    if (auto* bar = BarOf(hiddenWordsUI->progressSliderUI)) bar->SetLinear(BookLevel(record), record.a, goal, false, false);
  }
  if (hiddenWordsPanel) {
    hiddenWordsPanel->SetText(progressText);
    // After a collection the new amount is held back until the badge opens again below, so that
    // the two change together.
    if (!addCoins) hiddenWordsPanel->SetMainText(announced);
    if (auto* bar = BarOf(hiddenWordsPanel->progressUI)) bar->SetFilled("", record.a, goal);
  }
  co_await engine::NextFrame{};

  CollectRewardUpdate(rewardWaits);
  if (!addCoins || !hiddenWordsPanel) co_return;
  engine::GameObject* badge = engine::ItemAt(hiddenWordsPanel->eventHidden, 0);
  if (!badge) co_return;
  badge->SetActive(false);
  co_await engine::WaitSeconds{kBadgeSeconds};
  auto* animator = badge->GetComponent<engine::Animator>();
  if (animator) animator->SetEnabled(true);
  badge->SetActive(true);
  if (animator) animator->Play("OpenBox");
  hiddenWordsPanel->SetMainText(announced);
  co_await engine::WaitSeconds{kBadgeSeconds};
  if (animator) animator->SetEnabled(false);
}

void WordBook::CollectRewardUpdate(bool rew) {
  if (hiddenWordsUI) {
    SetActive(hiddenWordsUI->orginalUI, !rew);
    SetActive(hiddenWordsUI->buttonItem, rew);
  }
  if (hiddenWordsPanel) {
    SetActive(engine::ItemAt(hiddenWordsPanel->eventShow, 0), !rew);
    SetActive(engine::ItemAt(hiddenWordsPanel->eventShow, 1), rew);
    SetActive(engine::ItemAt(hiddenWordsPanel->eventShow, 2), rew);
  }
}

engine::Routine WordBook::CollectReward(bool) {
  // A second press, or one with nothing waiting, would pay coins for nothing.
  if (openCollect || GameCenter::LoadGame("hwrew", 0) <= 0) co_return;
  openCollect = true;
  // Read before the record is raised, because the amount depends on the saved number of rewards
  // taken.
  const int amount = GetCollectReward();
  const osapp::Vector2 before = hiddenWordLevel();
  osapp::Vector2 record = before;
  // The same goal as in AddHideenWords: 5 for none or one reward taken, then 5 * b. Words beyond
  // it are kept, so 7 words at a goal of 5 leave 2.
  const int goal = 5 * record.b < 6 ? 5 : 5 * record.b;
  record.a = record.a > goal ? record.a - goal : 0;
  ++record.b;
  // The coins and the marks that they were paid land together: a kill between them would pay the
  // reward again at the next collect, or lose it.
  GameCenter::InOneTransaction([&] {
    coins_.CreditCoins(amount);
    hiddenWordLevel(record);
    GameCenter::SaveGame("hwrew", 0);
  });
  spdlog::info("[Word book] paid {} coins for book level {}", amount, record.b);
  coins_.RewardDialog(amount, ScreenText::Of("کلمات مخفی"),
               ScreenText::Format("تبریک میگم!\nجایزه سطح {} را گرفتی", before.b + 1), "");
  host_.StartCoroutine(HiddenWordUpdate(true));
  co_await engine::NextFrame{};
  openCollect = false;
}

// Grows by 5 coins a level up to a cap: with 2 rewards taken, 18 / 5 = 3.6 is cut to 3, so 15
// coins; with 15 taken, 83 / 5 = 16.6 is cut to 16, so 80, and there it stays.
int WordBook::GetCollectReward() {
  const int b = hiddenWordLevel().b;
  const int n = std::max(b, 1);
  const float x = b <= 1 ? 10.f / 5 : (5.f * n + 8) / 5;
  return std::min(static_cast<int>(x) * 5, 80);
}

// Takes the level from the caller, with steps of its own and no cap: level 1 gives 10, level 2
// gives 25 / 5 = 5, so 25, and level 3 gives 31 / 5, cut to 6, so 30.
int WordBook::GetCollectReward(int levelID) {
  const int n = std::max(levelID, 1);
  const float x = levelID < 2 ? 10.f / 5 : (6.f * n + 13) / 5;
  return static_cast<int>(x) * 5;
}

// 45 percent, cut to a whole coin and never under 7: 50 coins give 22, and 15 give 6.75, cut to 6
// and raised to 7.
int WordBook::GetShareCollectReward(int coins) {
  const int share = static_cast<int>(static_cast<float>(coins) * 0.45f);
  return share <= 7 ? 7 : share;
}

void WordBook::OpenHiddenWords(bool openBook) {
  // The hook must be set before this call, as calling an empty std::function throws.
  bookOpened(openBook);
  if (openBook) spdlog::info("[Word book] opened: {}", ContentJson::ToJson(hiddenWordLevel()));
  soundBoard_.PlaySounds(soundBoard_.GetAudioSource(), openBook ? openBookAudio : soundBoard_.chestButtonAudio, false);
}

// Plays the sound alone; the bookOpened hook is not told.
void WordBook::OpenHiddenWords() { soundBoard_.PlaySounds(soundBoard_.GetAudioSource(), openBookAudio, false); }

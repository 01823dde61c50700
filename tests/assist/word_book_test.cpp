/*
 * Checks the extra-word book from its arithmetic up to its panel on the level screen. The first
 * test needs just an in-memory store, as the amounts need no screen; the others open a level, add
 * words by swipe or by direct call, and read the result from the store, the widgets and the coin
 * balance. A word goes into the saved count at once, reaching a goal raises the saved flag hwrew,
 * and CollectReward pays, lowers the flag and moves on to the next goal.
 */
#include <climits>
#include <string>
#include <vector>

#include "core/content_json.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "level/level_screen_fixture.h"
#include "platform/doubles/memory_store.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/slider.h"
#include "platform/service_hub.h"
#include "screen/game_manager.h"

namespace {

TEST(WordBookAmounts, PaidAnnouncedAndShared) {
  platform::MemoryStore store;
  platform::ServiceHub::Get().store = &store;
  // The book is saved in the Persian mode only.
  GameCenter::other_language = true;
  struct Paid {
    int b, coins;
  };
  // Paid amounts follow the saved book level: from 1 on they grow by 5 a level, so 2 gives 15 and
  // 14 gives 75, and they stop at 80 from 15 on.
  for (const Paid& p : {Paid{0, 10}, Paid{1, 10}, Paid{2, 15}, Paid{3, 20}, Paid{4, 25}, Paid{14, 75}, Paid{15, 80},
                        Paid{40, 80}}) {
    // The call with a value saves the book, the call without one reads it; GetCollectReward() then
    // pays by what was saved.
    WordBook::hiddenWordLevel({0, p.b, 0});
    EXPECT_EQ(WordBook::GetCollectReward(), p.coins) << "b " << p.b;
  }
  // Asked with an explicit level, the function gives the announced amount, which is a separate
  // scale: level 2 announces 25 while a book saved at 2 pays 15.
  const int announced[] = {10, 10, 25, 30, 35, 40, 45, 55, 60};  // levels 0 to 8
  for (int level = 0; level <= 8; ++level) EXPECT_EQ(WordBook::GetCollectReward(level), announced[level]);
  struct Share {
    int coins, share;
  };
  // The shares fit 45 percent cut down to a whole coin, with 7 as the least: 17 gives 7.65 and so
  // 7, 18 gives 8.1 and so 8, while 10 would give 4 and is raised to 7.
  for (const Share& s : {Share{10, 7}, Share{17, 7}, Share{18, 8}, Share{20, 9}, Share{100, 45}})
    EXPECT_EQ(WordBook::GetShareCollectReward(s.coins), s.share) << s.coins;
  EXPECT_EQ(WordBook::GetUpgradeID(3).current, 15);
  EXPECT_EQ(WordBook::GetUpgradeID(3).total, 30);
  // The hub still points at the local store, so it is emptied before that store goes out of scope.
  platform::ServiceHub::Get() = {};
}

class WordBookTest : public LevelScreenFixture {
 protected:
  void SetUp() override {
    LevelScreenFixture::SetUp();
    // Two levels of the same letters; the dictionary holds extra words of them.
    Content({{{"سلامت", {"سال", "سلام", "سلامت"}}, {"سلامت", {"سال", "سلام", "سلامت"}},
              {"سلامت", {"سال", "سلام", "سلامت"}}, {"سلامت", {"سال", "سلام", "سلامت"}}}});
    // The word lists are static, so they are cleared before filling and again in TearDown;
    // otherwise this dictionary would reach into other tests.
    GameCenter::extraWords.clear();
    GameCenter::extraWords.Append({"تسلا", "آلت", "مات", "ملت", "سمت", "لمس", "مست", "تام", "سام", "ساتل", "مال"});
    GameCenter::wordsList.clear();
    GameCenter::SaveGame("tut", 2);
  }
  void TearDown() override {
    GameCenter::extraWords.clear();
    GameCenter::wordsList.clear();
    LevelScreenFixture::TearDown();
  }
  void OpenLevel(int level) {
    SaveRecord(Record(1, level, 1, level, level, level));
    Open("Level");
  }
  osapp::Vector2 Book() { return WordBook::hiddenWordLevel(); }
  // A hidden alarm reads as an empty string, so one comparison checks both that it shows and what
  // it says.
  std::string Alarm() {
    const ItemScript* alarm = Gm().spelledWordCheck.alreadyWordAlarm;
    return alarm->gameObject().activeInHierarchy() ? alarm->textUI->text() : "";
  }
  // A failed script stops only this helper, not the calling test, because ASSERT returns from the
  // function it stands in.
  void Spell(const std::string& word) { ASSERT_EQ(Play("swipe " + word + "\nwait 1.5\n"), ""); }
};

TEST_F(WordBookTest, ExtraWordsCountFromTheThirdLevelFoldedAndOnceInTheWholeGame) {
  OpenLevel(2);
  EXPECT_FALSE(Gm().wordBook.CheckingHiddenWords("ملت")) << "level 2 takes no extra words";
  Spell("ملت");
  EXPECT_EQ(Book().c, 0);

  OpenLevel(3);
  EXPECT_TRUE(Gm().wordBook.CheckingHiddenWords("ملت"));
  EXPECT_TRUE(Gm().wordBook.CheckingHiddenWords("تسلآ")) << "an alef with madda is looked up as a plain alef";
  EXPECT_FALSE(Gm().wordBook.CheckingHiddenWords("سلم"));
  Spell("ملت");
  EXPECT_EQ(Book().a, 1);
  // The found words are kept as one space-separated string for the whole game, not per level,
  // which is why level 4 below still refuses a word found on level 3.
  EXPECT_EQ(GameCenter::LoadGame("hWords2", ""), "ملت");
  Spell("ملت");
  EXPECT_EQ(Alarm(), "این کلمه قبلا پیدا شده!");
  EXPECT_EQ(Book().a, 1);

  OpenLevel(4);
  Spell("ملت");
  EXPECT_EQ(Alarm(), "این کلمه قبلا پیدا شده!");
  Spell("سمت");
  EXPECT_EQ(Book().c, 2);
  EXPECT_EQ(GameCenter::LoadGame("hWords2", ""), "ملت سمت");
  // The book on screen shows it.
  EXPECT_EQ(Gm().wordBook.hiddenWordsUI->textUI->text(), "2/5");
  EXPECT_EQ(Gm().wordBook.hiddenWordsUI->mainTextUI->text(), "سمت");
}

TEST_F(WordBookTest, SavedCountsBeyondAnyDictionaryReadAsTheNearestSaneCount) {
  // Each at the top of int: the book's goal of five words a reward once overflowed.
  GameCenter::SaveGame("hwc", R"({"a":2147483647,"b":2147483647,"c":2147483647})");
  // Reading clamps each number. The middle one is held at 200,000, and five times that is
  // 1,000,000, which fits an int where five times 2147483647 would not.
  EXPECT_EQ(ContentJson::ToJson(Book()), R"({"a":1000000,"b":200000,"c":1000000})");
  OpenLevel(3);
  Spell("ملت");
  EXPECT_EQ(GameCenter::LoadGame("hwrew", 0), 1) << "a million words reach the last book level's goal";
  EXPECT_EQ(Book().a, 1'000'000);
  EXPECT_EQ(WordBook::GetCollectReward(), 80);
  EXPECT_EQ(WordBook::GetUpgradeID(INT_MAX).total, INT_MAX) << "held at the top, not wrapped";
  GameCenter::SaveGame("hwc", R"({"a":-4,"b":-1,"c":-9})");
  EXPECT_EQ(ContentJson::ToJson(Book()), R"({"a":0,"b":0,"c":0})");
}

TEST_F(WordBookTest, AnAcceptedWordCountsBeforeItsFlightStarts) {
  OpenLevel(3);
  Gm().wordBook.HiddenWordsUpdate("ملت", 0);
  EXPECT_EQ(Book().a, 1) << "counted in the same frame as the word's save";
  // Leaving the screen mid-flight loses nothing.
  engine->scenes().LoadScene("Menu");
  Frames(3);
  EXPECT_EQ(Book().a, 1);
}

TEST_F(WordBookTest, TheFlyingWordLandsOnTheBook) {
  OpenLevel(3);
  engine::GameObject& flying = *Gm().wordBook.hiddenWordsUI->eventShow[0];
  const engine::Vec2 book = Gm().wordBook.hiddenWordsUI->orginalUI->gameObject().WorldPosition();
  Gm().wordBook.HiddenWordsUpdate("ملت", 0);
  Frames(2);
  ASSERT_TRUE(flying.activeSelf());
  const float start = engine::Vec2::Distance(flying.WorldPosition(), book);
  // Bounded at 180 frames so that a word that never lands fails the check below instead of hanging
  // the test.
  for (int frame = 0; frame < 180 && flying.activeSelf(); ++frame) Frames(1);
  EXPECT_FALSE(flying.activeSelf()) << "gone once it has landed";
  const engine::Vec2 at = flying.WorldPosition();
  EXPECT_LT(engine::Vec2::Distance(at, book), 1.f)
      << "hidden at " << at.x << "," << at.y << ", the book at " << book.x << "," << book.y << ", from " << start;
}

TEST_F(WordBookTest, GoalsRewardsAndCollectionsFromAFreshBook) {
  OpenLevel(3);
  // Counting alone: the goal is 5 words at book levels 1 and 2, then 5 more a level.
  struct Collect {
    int words;   // accepted before the collection
    int paid;
    osapp::Vector2 after;
  };
  // Each step starts from what the last one left. The last number of the book keeps running, 5
  // then 10 then 20, while a collection brings the first back to 0.
  const Collect steps[] = {{5, 10, {0, 1, 5}}, {5, 10, {0, 2, 10}}, {10, 15, {0, 3, 20}}};
  for (const Collect& s : steps) {
    for (int w = 0; w < s.words; ++w) {
      EXPECT_EQ(GameCenter::LoadGame("hwrew", 0), 0) << "no reward before the goal";
      // Only the word that completes the goal returns true: with 5 words that is the one at w = 4.
      EXPECT_EQ(Gm().wordBook.AddHideenWords(), w == s.words - 1);
    }
    EXPECT_EQ(GameCenter::LoadGame("hwrew", 0), 1);
    const int before = GameCenter::w_coins();
    const int level = Book().b + 1;
    Gm().StartCoroutine(Gm().wordBook.CollectReward(false));
    Frames(2);
    EXPECT_EQ(GameCenter::w_coins() - before, s.paid);
    EXPECT_EQ(MessageScript::Core->MainDialog->Text, "تبریک میگم!\nجایزه سطح " + std::to_string(level) + " را گرفتی");
    MessageScript::Core->CloseMessage();
    const osapp::Vector2 book = Book();
    EXPECT_EQ(book.a, s.after.a);
    EXPECT_EQ(book.b, s.after.b);
    EXPECT_EQ(book.c, s.after.c);
    EXPECT_EQ(GameCenter::LoadGame("hwrew", 0), 0);
  }
}

TEST_F(WordBookTest, CollectingKeepsTheWordsPastTheGoalAndNeverPaysForNothing) {
  struct Case {
    osapp::Vector2 before;
    int a;
  };
  OpenLevel(3);
  // The goal is taken off the waiting words: 7 - 5 leaves 2 and 16 - 15 leaves 1. With 12 words
  // against 15 the result stops at 0 instead of -3.
  for (const Case& c : {Case{{7, 1, 20}, 2}, Case{{5, 1, 20}, 0}, Case{{12, 3, 40}, 0}, Case{{16, 3, 40}, 1}}) {
    WordBook::hiddenWordLevel(c.before);
    GameCenter::SaveGame("hwrew", 1);
    Gm().StartCoroutine(Gm().wordBook.CollectReward(false));
    Frames(2);
    MessageScript::Core->CloseMessage();
    EXPECT_EQ(Book().a, c.a) << c.before.a << "/" << c.before.b;
    EXPECT_EQ(Book().b, c.before.b + 1);
  }
  // Nothing waits now: a collection pays nothing.
  const int coins = GameCenter::w_coins();
  Gm().StartCoroutine(Gm().wordBook.CollectReward(false));
  Frames(2);
  EXPECT_EQ(GameCenter::w_coins(), coins);
}

TEST_F(WordBookTest, TheBookPanelOpensBlocksTheCircleAndCollectsThroughItsButton) {
  WordBook::hiddenWordLevel({4, 0, 4});
  OpenLevel(3);
  Spell("مات");
  EXPECT_TRUE(Book().a == 5 && GameCenter::LoadGame("hwrew", 0) == 1);
  EXPECT_TRUE(Gm().wordBook.hiddenWordsUI->buttonItem->gameObject().activeInHierarchy())
      << "the reward badge replaces the book";

  ASSERT_EQ(Play("tap BookButton\nwait 0.3\n"), "");
  EXPECT_TRUE(Gm().openHiddenBookPanel);
  EXPECT_EQ(Gm().wordBook.hiddenWordsPanel->mainTextUI->text(), "+10");
  const int coins = GameCenter::w_coins();
  ASSERT_EQ(Play("tap BookCollect\nwait 0.5\nanswer ok\nwait 3\n"), "");
  EXPECT_EQ(GameCenter::w_coins(), coins + 10);
  // The 5 words were spent on the goal of 5 and the second goal is 5 again, hence 0/5.
  EXPECT_EQ(Gm().wordBook.hiddenWordsPanel->textUI->text(), "0/5");
  ASSERT_EQ(Play("tap BookClose\nwait 0.3\n"), "");
  EXPECT_FALSE(Gm().openHiddenBookPanel);
  EXPECT_FALSE(Gm().wordBook.hiddenWordsPanel->gameObject().activeInHierarchy());
  EXPECT_TRUE(Gm().wordBook.hiddenWordsUI->orginalUI->gameObject().activeInHierarchy());
}

TEST_F(WordBookTest, TheBarsShowTheSavedShareFullPastTheGoalAndTheOpenBookFillsAgainAfterACollection) {
  WordBook::hiddenWordLevel({3, 0, 3});
  OpenLevel(3);
  Frames(60);
  const engine::Slider& button = *Gm().wordBook.hiddenWordsUI->progressSliderUI;
  const engine::Image& panel = *Gm().wordBook.hiddenWordsPanel->progressUI;
  EXPECT_FLOAT_EQ(button.value(), 0.6f);
  EXPECT_FLOAT_EQ(panel.fillAmount, 0.6f) << "the closed book took it at once";

  // Seven words of a goal of five while the reward waits: both bars full, never past.
  WordBook::hiddenWordLevel({7, 1, 10});
  GameCenter::SaveGame("hwrew", 1);
  Gm().StartCoroutine(Gm().wordBook.HiddenWordUpdate(false));
  Frames(60);
  EXPECT_FLOAT_EQ(button.value(), 1);
  EXPECT_FLOAT_EQ(panel.fillAmount, 1);

  // Collected in the open book: 2 words of the next goal of 10, filled again from empty.
  ASSERT_EQ(Play("tap BookButton\nwait 0.3\ntap BookCollect\n"), "");
  // Only a few frames after the collection, so the bar is caught on its way: above 0, still below
  // 2/10.
  Frames(3);
  EXPECT_GT(panel.fillAmount, 0);
  EXPECT_LT(panel.fillAmount, 0.2f);
  Frames(60);
  EXPECT_FLOAT_EQ(panel.fillAmount, 0.2f);
  EXPECT_FLOAT_EQ(button.value(), 0.2f);
}

}  // namespace

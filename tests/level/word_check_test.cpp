/*
 * Plays spelled words on a level with four answer rows and checks what each does to the alarm
 * bubble, the sounds, the wrong counter, the coins and the saved rows. SetUp supplies the level's
 * content; each test then opens the screen and sends swipes through Play, or in one case calls
 * WordCheck directly. State that a level should start from has to be in the store before Open,
 * which brings back the rows found earlier. A second Open in the same test therefore stands for a
 * return to the level.
 */
#include <string>
#include <vector>

#include "board/word_line_script.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "level/level_screen_fixture.h"
#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/label.h"
#include "screen/game_manager.h"

namespace {

constexpr const char* kTooShort = "باید بین 3 تا 6 حرف وارد کنید!";
constexpr const char* kFoundBefore = "این کلمه یکبار وارد شده!";

class WordCheckTest : public LevelScreenFixture {
 protected:
  // Six letters; the shortest answer has 3 and the longest 6. Row 1 is written with the madda alef
  // that the circle spells with a plain one. The last row is the coin row when the level has stars.
  void SetUp() override {
    LevelScreenFixture::SetUp();
    Content({{{"ابتشکر", {"ترک", "آتش", "کتاب", "کبرتاش"}, 1}}});
  }

  // A hidden bubble reads as an empty string, so "no message" and "message gone again" are
  // compared in the same way.
  std::string Alarm() {
    const ItemScript* alarm = Gm().spelledWordCheck.alreadyWordAlarm;
    return alarm->gameObject().activeInHierarchy() ? alarm->textUI->text() : "";
  }
  // The line on the grid and the flag in the play state are kept apart, so a row counts as found
  // only when both say so.
  bool Found(int row) {
    return Gm().answerGrid.allWordLines.at(row)->displayWordsCompleted && Gm().inPlay.wordCompleted.at(row);
  }
};

TEST_F(WordCheckTest, EachSpellingHasItsMessageSoundAndCounter) {
  struct Step {
    std::string spelled;
    std::string alarm;
    int buzz;
    int chime;
    int wrongCounter;  // after the step
    std::vector<bool> found;
  };
  // The steps share one open screen and build on each other: the fifth is refused only because the
  // fourth has found row 1. A buzz with an empty alarm is a word refused without a message.
  const std::vector<Step> steps = {
      {"ا", "", 0, 0, 5, {false, false, false, false}},                   // one letter passes silently
      {"اب", kTooShort, 1, 0, 5, {false, false, false, false}},           // a real word, but too short
      {"ترکش", "", 1, 0, 5, {false, false, false, false}},                // no extra words on level 1
      {"اتش", "", 0, 1, -1, {false, true, false, false}},                 // folded answer
      {"اتش", kFoundBefore, 1, 0, -1, {false, true, false, false}},       // again: resets the counter
      {"ترک", "", 0, 1, -1, {true, true, false, false}},
  };
  Open();
  const engine::Animator* circle = Gm().letterCircle.circleWordParent->GetComponent<engine::Animator>();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.spelled);
    // Set anew for each step so that the outcome can be read off: 5 means the step left the
    // counter alone, -1 that it reset it.
    Gm().spelledWordCheck.wrong_counter = 5;
    backend.Recorder().ClearLog();
    ASSERT_EQ(Play("swipe " + step.spelled), "");
    EXPECT_EQ(Alarm(), step.alarm);
    EXPECT_EQ(Played("play buzz"), step.buzz);
    EXPECT_EQ(Played("play chime"), step.chime);
    EXPECT_EQ(Gm().spelledWordCheck.wrong_counter, step.wrongCounter);
    for (std::size_t row = 0; row < step.found.size(); ++row) EXPECT_EQ(Found(static_cast<int>(row)), step.found[row]);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->isPlaying() && circle->currentState() == "WrongWord", step.buzz > 0)
        << "a refused word shakes the circle as it buzzes";
    ASSERT_EQ(Play("wait 2"), "");
    EXPECT_EQ(Alarm(), "") << "the bubble hides again";
  }
  // Three steps spelled an answer, but one was a repeat, and a repeat does not count again.
  EXPECT_EQ(Gm().answerGrid.wordCounterCompleted, 2);
}

TEST_F(WordCheckTest, SpacesInTheSpelledWordAreIgnored) {
  Open();
  // The text is set by hand, not swiped, so the blanks reach the check as written; without them
  // the four letters are row 2.
  Gm().letterCircle.mainWriteText = "ک ت ا ب";
  Gm().spelledWordCheck.WordCheck();
  EXPECT_TRUE(Found(2));
}

TEST_F(WordCheckTest, TheCoinRowPaysItsLengthOnceAndNeverOnAReplay) {
  struct Case {
    std::string name;
    ::store record;
    int paid;
  };
  const std::vector<Case> cases = {
      {"new level", Record(1, 1, 1, 1, 1, 1), 6},
      {"replay", Record(2, 1, 1, 1, 1, 3), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store outlasts a pass of the loop. Left in place, the found row and the fcx mark of the
    // first case would carry over into the second.
    ClearStore();
    SaveRecord(c.record);
    Open();
    const int before = GameCenter::w_coins();
    ASSERT_EQ(Play("swipe کبرتاش"), "");
    EXPECT_TRUE(Found(3));
    EXPECT_EQ(GameCenter::w_coins(), before + c.paid);
    // The default of -1 stands for a key that was never written, so the replay must not even leave
    // a mark.
    EXPECT_EQ(GameCenter::LoadGame("fcx", -1), c.paid > 0 ? 1 : -1);
  }
}

TEST_F(WordCheckTest, ARestartOfAPaidLevelPaysNothing) {
  Open();
  ASSERT_EQ(Play("swipe کبرتاش\nwait 3"), "");
  const int paid = GameCenter::w_coins();
  // The found rows are gone (as when they could not be read back): the row is to find again.
  GameCenter::DeleteKey("fnw1");
  Open();
  // Guards the setup: were the row still found, the swipe would be a mere repeat and the unchanged
  // coins would prove nothing.
  ASSERT_FALSE(Found(3));
  ASSERT_EQ(Play("swipe کبرتاش"), "");
  EXPECT_TRUE(Found(3));
  EXPECT_EQ(GameCenter::w_coins(), paid);
}

TEST_F(WordCheckTest, FoundRowsAreSavedInOrderForTheLevelBeingPlayedOnly) {
  GameCenter::SaveGame("fnwp", 7);
  GameCenter::SaveGame("fnw7", "{\"hw\":[0]}");
  Open();
  ASSERT_EQ(Play("swipe کتاب\nswipe ترک"), "");
  // Row 2 stands first because it was found first; the list keeps the order of finding, not that
  // of the rows.
  EXPECT_EQ(GameCenter::LoadGame("fnw1", ""), "{\"hw\":[2,0]}");
  EXPECT_EQ(GameCenter::LoadGame("fnwp", 0), 1);
  EXPECT_EQ(GameCenter::LoadGame("fnw7", "gone"), "gone");

  // The screen opens again with those rows found.
  Open();
  EXPECT_TRUE(Found(0));
  EXPECT_TRUE(Found(2));
  EXPECT_FALSE(Found(1));
}

TEST_F(WordCheckTest, TheLastWordPlaysTheSkillSound) {
  Open();
  // Three of the four rows are found before the log is cleared, so the sounds counted below belong
  // to the word that completes the level.
  ASSERT_EQ(Play("swipe ترک\nswipe اتش\nswipe کتاب"), "");
  backend.Recorder().ClearLog();
  ASSERT_EQ(Play("swipe کبرتاش"), "");
  EXPECT_TRUE(Gm().letterCircle.completedLevelNow);
  EXPECT_EQ(Played("play last-word"), 1);
  EXPECT_EQ(Played("play chime"), 0);
}

}  // namespace

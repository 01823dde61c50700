#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "app/assist/word_book_view.h"
#include "core/dialog_box.h"
#include "core/message_script.h"
#include "level_screen_fixture.h"

namespace {

struct CoverCase {
  std::string name;
  // Opens the cover over the circle: a call, or driver lines.
  std::function<void()> open;
  std::string script;
  // The screen piece the driver names as the cover (the letters' places are shuffled, so the
  // object of it that covers the first letter varies).
  std::string piece;
  // The back key closes this cover (it is on the back key's list).
  bool backClosesIt;
};

// The game's own level screen with something opened over the circle: the letters under it take no
// swipe, the driver says what covers them, and the back key does not leave the level from under it.
class CoveredInput : public LevelScreenFixture, public ::testing::WithParamInterface<CoverCase> {
 protected:
  void SetUp() override {
    LevelScreenFixture::SetUp();
    MessageScript::openMessage = false;
    Content({{{"سلام", {"سال", "سلام"}}, {"سلام", {"سال", "سلام"}}, {"سلام", {"سال", "سلام"}}}});
    GameCenter::SaveGame("tut", 2);  // no tutorial at the level start
    SaveRecord(Record(1, 3, 1, 3, 3, 3));
    Open("Level");
  }
  void TearDown() override {
    MessageScript::openMessage = false;
    LevelScreenFixture::TearDown();
  }
  long Found() { return std::count(Gm().inPlay.wordCompleted.begin(), Gm().inPlay.wordCompleted.end(), true); }
};

TEST_P(CoveredInput, ASwipeUnderItTakesNoLetterAndTheDriverSaysWhy) {
  const CoverCase& c = GetParam();
  if (c.open) c.open();
  ASSERT_EQ(Play(c.script + "wait 0.5\n"), "");

  const std::string refused = Play("hold سلام\n");
  EXPECT_NE(refused.find("letter 1 of 'سلام' was not taken: covered by "), std::string::npos) << refused;
  EXPECT_NE(refused.find("'" + c.piece + "' (in"), std::string::npos) << refused;
  EXPECT_EQ(Gm().circleSelectNumber, 0);
  EXPECT_EQ(Gm().mainWriteText, "");
  EXPECT_EQ(Found(), 0);

  ASSERT_EQ(Play("back\nwait 0.5\n"), "");
  EXPECT_EQ(SceneName(), "Level") << "the back key never leaves the level from under a cover";
  if (!c.backClosesIt) {
    EXPECT_TRUE(MessageScript::openMessage) << "a dialog the back key cannot close stays";
    ASSERT_EQ(Play("answer ok\nwait 0.5\n"), "");
  }
  EXPECT_FALSE(MessageScript::openMessage);
  EXPECT_FALSE(Gm().openHiddenBookPanel);

  ASSERT_EQ(Play("swipe سلام\nwait 1.5\n"), "") << "once it is closed, the same swipe lands";
  EXPECT_EQ(Found(), 1);
}

void OpenDialog() {
  auto dialog = std::make_shared<DialogBox>();
  dialog->EventId = "CustomOpen";
  dialog->Title = "پیام";
  dialog->Text = "سلام";
  dialog->VerifyText = "باشه";
  MessageScript::Open(dialog);
}

INSTANTIATE_TEST_SUITE_P(
    Level, CoveredInput,
    ::testing::Values(CoverCase{"Dialog", OpenDialog, "", "MessagePanel", false},
                      CoverCase{"WordBook", {}, std::string("tap ") + WordBookView::kButton + "\n",
                                "BookPanel", true}),
    [](const auto& info) { return info.param.name; });

}  // namespace

#include <memory>

#include "core/message_script.h"
#include "level/game_manager.h"
#include "platform/engine/game_object.h"
#include "support/game_fixture.h"

namespace {

class BackKeyTest : public GameFixture {
 protected:
  void Back() {
    engine->Inject({engine::InputEvent::Kind::Back, {}, {}, engine::Key::None});
    Frames(1);
  }
};

TEST_F(BackKeyTest, OnTheMenuAsksToQuitAndASecondPressCloses) {
  Back();
  ASSERT_TRUE(MessageScript::openMessage);
  EXPECT_EQ(MessageScript::Core->MainDialog->EventId, "QuitGame");
  EXPECT_EQ(MessageScript::Core->MainDialog->Title, "تایید خروج");
  EXPECT_EQ(MessageScript::Core->MainDialog->VerifyText, "خروج");
  EXPECT_EQ(MessageScript::Core->MainDialog->CancelText, "برگشت");
  EXPECT_TRUE(GameManager::Core->escapeKey);
  Back();
  EXPECT_FALSE(MessageScript::openMessage);
  EXPECT_FALSE(GameManager::Core->escapeKey);
  EXPECT_FALSE(engine->quitRequested());
  EXPECT_EQ(LogCount("[Message ID [QuitGame]"), 0) << "the back key closes without an answer";
}

TEST_F(BackKeyTest, AnsweringTheQuitDialog) {
  Back();
  MessageScript::Core->Button_Cancel(*MessageScript::Core->messagePanel);
  EXPECT_FALSE(engine->quitRequested());
  EXPECT_FALSE(GameManager::Core->escapeKey);
  Back();
  MessageScript::Core->Button_Ok(*MessageScript::Core->messagePanel);
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(BackKeyTest, ClosesTheLastOpenedPanelFirst) {
  engine::GameObject& first = engine->scenes().Active()->CreateObject("First");
  engine::GameObject& second = engine->scenes().Active()->CreateObject("Second");
  GameManager::Core->escapeList = {&first, &second};
  Back();
  EXPECT_TRUE(first.activeSelf());
  EXPECT_FALSE(second.activeSelf());
  Back();
  EXPECT_FALSE(first.activeSelf());
  EXPECT_FALSE(MessageScript::openMessage);
}

TEST_F(BackKeyTest, DoesNothingWhileInputIsBlockedOrOutsideThePersianMode) {
  GameManager::Core->openHiddenBookPanel = true;
  Back();
  EXPECT_FALSE(MessageScript::openMessage);
  GameManager::Core->openHiddenBookPanel = false;
  GameCenter::other_language = false;
  Back();
  EXPECT_FALSE(MessageScript::openMessage);
}

}  // namespace

/*
 * Sends the Back key into the running game and checks what it does: close the open dialog, close
 * the panel shown last, ask to quit on the menu, or leave the level screen. A press is injected as
 * an engine event and handled in the next frame. GameManager::Core holds the list of open panels
 * and the flags that block input, while MessageScript holds the dialog in static state, so the
 * tests set up and read those shared objects directly. The last test covers the support mail and
 * the Instagram page, whose links end up in a fake device.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/message_script.h"
#include "level_screen_fixture.h"
#include "platform/doubles/fake_device.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/settings.h"
#include "screen/escape_scipt.h"
#include "screen/game_manager.h"

namespace {

class BackKeyTest : public LevelScreenFixture {
 protected:
  void SetUp() override {
    LevelScreenFixture::SetUp();
    // A dialog left open by an earlier test would answer for this one.
    MessageScript::openMessage = false;
  }

  // The event is only queued by Inject; the frame that follows handles it, so a test can check the
  // result right after the call.
  void Back() {
    engine->Inject({engine::InputEvent::Kind::Back, {}, {}, engine::Key::None});
    Frames(1);
  }

  // Used by the last test alone, which hands both to the hub itself.
  platform::FakeDevice device;
  platform::BuildSettings settings;
};

TEST_F(BackKeyTest, OnTheMenuAsksToQuitAndASecondPressCloses) {
  Back();
  ASSERT_TRUE(MessageScript::openMessage);
  EXPECT_EQ(MessageScript::Core->MainDialog->EventId, "QuitGame");
  EXPECT_EQ(MessageScript::Core->MainDialog->Title, "تایید خروج");
  EXPECT_EQ(MessageScript::Core->MainDialog->VerifyText, "خروج");
  EXPECT_EQ(MessageScript::Core->MainDialog->CancelText, "برگشت");
  EXPECT_TRUE(GameManager::Core->escapeKey);
  // With the dialog up, the same key takes it away again and does not count as a yes: no quit is
  // requested and escapeKey is cleared.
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
  // Cancel has cleared escapeKey, so the key can bring the dialog up a second time for the OK
  // answer.
  Back();
  MessageScript::Core->Button_Ok(*MessageScript::Core->messagePanel);
  EXPECT_TRUE(engine->quitRequested());
}

// A closable panel, hidden until shown.
EscapeScipt& Panel(engine::Scene& scene, const std::string& name) {
  engine::GameObject& panel = scene.CreateObject(name);
  // Switched off before the component is added, so that the later SetActive(true) is the moment
  // the panel counts as shown. The order of those calls decides which panel Back closes first.
  panel.SetActive(false);
  return panel.AddComponent<EscapeScipt>();
}

TEST_F(BackKeyTest, ClosesTheLastShownPanelFirst) {
  engine::Scene& scene = *engine->scenes().active();
  EscapeScipt& first = Panel(scene, "First");
  EscapeScipt& second = Panel(scene, "Second");
  engine::GameObject& behind = scene.CreateObject("Behind");
  behind.SetActive(false);
  // This object is switched on when the panel closes, as a page lying behind it would be.
  second.customeEscape = &behind;
  first.gameObject().SetActive(true);
  second.gameObject().SetActive(true);
  // Raised by hand, to see that closing the panel lowers it.
  GameManager::Core->openHiddenBookPanel = true;
  Back();
  EXPECT_TRUE(first.gameObject().activeSelf());
  EXPECT_FALSE(second.gameObject().activeSelf());
  EXPECT_TRUE(behind.activeSelf());
  EXPECT_FALSE(GameManager::Core->openHiddenBookPanel);
  // The second press reaches the earlier panel. As there was still something to close, no quit
  // dialog appears.
  Back();
  EXPECT_FALSE(first.gameObject().activeSelf());
  EXPECT_FALSE(MessageScript::openMessage);
}

TEST_F(BackKeyTest, APanelKeepsTheInputBlockUnlessItClosesAll) {
  EscapeScipt& panel = Panel(*engine->scenes().active(), "Tutorial");
  // With allClose off the panel itself still closes, but the input block stays up for whatever
  // else needs it; in the test before, the default setting lowers it.
  panel.allClose = false;
  panel.gameObject().SetActive(true);
  GameManager::Core->openHiddenBookPanel = true;
  Back();
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_TRUE(GameManager::Core->openHiddenBookPanel);
}

TEST_F(BackKeyTest, APanelClosedByItsOwnButtonLeavesTheList) {
  EscapeScipt& panel = Panel(*engine->scenes().active(), "Shop");
  panel.gameObject().SetActive(true);
  GameManager::Core->openHiddenBookPanel = true;
  GameManager::Core->LockedWindows = true;
  // Closing by the button must do what the key does and also take the panel off escapeList. A
  // stale entry would use up the next press on a panel already hidden.
  panel.Close(panel.gameObject());
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_TRUE(GameManager::Core->escapeList.empty());
  EXPECT_FALSE(GameManager::Core->openHiddenBookPanel);
  EXPECT_FALSE(GameManager::Core->LockedWindows);
  Back();
  EXPECT_TRUE(MessageScript::openMessage) << "nothing left to close: the quit dialog";
}

TEST_F(BackKeyTest, DoesNothingUnderANonClosableTutorialButWorksInEitherMode) {
  EscapeScipt& tutorial = Panel(*engine->scenes().active(), "Tutorial");
  // The press must be swallowed whole: the panel stays, no quit dialog opens over it and the scene
  // does not change.
  tutorial.escapeSupport = false;
  tutorial.gameObject().SetActive(true);
  GameManager::Core->openHiddenBookPanel = true;
  Back();
  EXPECT_TRUE(tutorial.gameObject().activeSelf());
  EXPECT_FALSE(MessageScript::openMessage);
  EXPECT_EQ(engine->scenes().active()->name(), "Menu");

  // Without a back key the non-Persian mode would have no way off the menu.
  GameManager::Core->openHiddenBookPanel = false;
  // False selects the English texts, hence the title "Quit". The tutorial is still shown, but with
  // the block lowered the press gets through to the quit dialog.
  GameCenter::other_language = false;
  Back();
  EXPECT_TRUE(MessageScript::openMessage);
  EXPECT_EQ(MessageScript::Core->MainDialog->EventId, "QuitGame");
  EXPECT_EQ(MessageScript::Core->MainDialog->Title, "Quit");
}

TEST_F(BackKeyTest, OnTheLevelScreenWithNoPanelReturnsToTheMenu) {
  GameCenter::tryDecrypt = false;
  Content({{{"سالام", {"سلام", "سال", "لام"}}}});
  GameCenter::SaveGame("tut", 1);
  engine->scenes().LoadScene("Level");
  // The circle takes its letters first; the back key waits for it.
  Frames(120);
  ASSERT_EQ(engine->scenes().active()->name(), "Level");
  // Checked first, because a press made while the circle is still busy would not be answered, and
  // the failure would then point at the wrong place.
  ASSERT_FALSE(GameManager::Core->letterCircle.rearrangeCircleWord);
  Back();
  EXPECT_FALSE(MessageScript::openMessage);
  // The scene change is delayed, so the menu is looked for only after 50 frames.
  Frames(50);
  EXPECT_EQ(engine->scenes().active()->name(), "Menu");
}

// The dialog names the address it asks the player to write to, and its OK opens a mail to that
// address; a build without one still shows the dialog and opens nothing.
TEST_F(BackKeyTest, SupportDialogAndInstagramPage) {
  platform::ServiceHub::Get().device = &device;
  platform::ServiceHub::Get().settings = &settings;
  const std::string text = "لطفا به همراه ایمیل، مشکل یا درخواست خود را قید نمایید تا سریع پیگیری شود.\nبا تشکر";
  struct Case {
    const char* address;
    std::string text;
    std::vector<std::string> opened;
  };
  // With an address, the text gains a line break and the address, and OK opens one mailto link.
  // Without one, the text ends with no trailing line break and the list of opened links stays
  // empty.
  for (const Case& c : {Case{"support@niso.example.com", text + "\nsupport@niso.example.com",
                             {"mailto:support@niso.example.com"}},
                        Case{"", text, {}}}) {
    SCOPED_TRACE(c.address);
    settings.Set("support_email", c.address);
    device.supportEmail = c.address;
    device.openedLinks.clear();
    GameManager::Core->SendEmail_Support();
    ASSERT_TRUE(MessageScript::openMessage);
    const DialogBox& dialog = *MessageScript::Core->MainDialog;
    EXPECT_EQ(dialog.EventId, "EmailDetail");
    EXPECT_EQ(dialog.Scale, 350);
    // The dialog only informs, so it has a single button, the one labelled by VerifyText.
    EXPECT_FALSE(dialog.Cancel);
    EXPECT_EQ(dialog.Title, "پشتیبانی بازی");
    EXPECT_EQ(dialog.Text, c.text);
    EXPECT_EQ(dialog.VerifyText, "قبول");
    MessageScript::Core->Button_Ok(*MessageScript::Core->messagePanel);
    Frames(2);
    EXPECT_EQ(device.openedLinks, c.opened);
  }

  device.openedLinks.clear();
  // Only the https address reaches the device; the javascript one is dropped, which leaves one
  // entry after two calls.
  for (const char* url : {"https://instagram.example.com/niso", "javascript:alert(1)"}) {
    settings.Set("instagram_url", url);
    GameManager::Core->OpenInstagram();
  }
  EXPECT_EQ(device.openedLinks, std::vector<std::string>{"https://instagram.example.com/niso"});
}

}  // namespace

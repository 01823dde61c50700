/*
 * Shows DialogBox records through MessageScript in a running scene and checks the panel, the
 * callback, the log and the saved store. Dialog() fills the one shared panel and sets openMessage;
 * an answer then sets the record's Click, closes the panel and runs its Callback. Click ends as 0
 * for OK, 1 for cancel and -1 for a plain close. Since there is a single panel, a dialog opened
 * over another also settles the one beneath it, and several tests rely on that order.
 */
#include "core/message_script.h"

#include <memory>
#include <vector>

#include "core/item_script.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/grid_layout.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "support/game_fixture.h"

namespace {

// The helpers dereference MessageScript::Core and its panel directly, so they can be used only
// once the fixture's scene has set both.
class MessageScriptTest : public GameFixture {
 protected:
  MessageScript& Messages() { return *MessageScript::Core; }
  ItemScript& Panel() { return *Messages().messagePanel; }
  // A null object counts as not shown, and so does one that is active itself but sits under an
  // inactive parent.
  bool Shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }
  template <typename T>
  bool Shown(T* c) { return c && c->gameObject().activeInHierarchy(); }

  // Callback and the button_save pair are left unset for the tests to fill in. The record is
  // shared with MessageScript, so a test can read back what Dialog() or an answer wrote into it.
  std::shared_ptr<DialogBox> Record(const std::string& id) {
    auto d = std::make_shared<DialogBox>();
    d->EventId = id;
    d->Title = "عنوان";
    d->Text = "متن";
    return d;
  }
  // The width is read from the grid that lays the buttons out, which shows that the number reached
  // the layout and not just the record.
  float ButtonCellWidth() { return Panel().eventShow[1]->GetComponent<engine::GridLayout>()->cellSize.x; }
};

TEST_F(MessageScriptTest, DefaultsOfTheRecord) {
  DialogBox d;
  // -1 stands for no button pressed, and a plain close leaves the same value.
  EXPECT_EQ(d.Click, -1);
  EXPECT_EQ(d.Scale, 320);
  EXPECT_EQ(d.ButtonScale, 240);
  EXPECT_TRUE(d.Verify && d.Cancel && d.text_box);
  EXPECT_FALSE(d.Currency || d.line_box || d.hand_tutorial);
  EXPECT_EQ(d.VerifyText, "قبول");
  EXPECT_EQ(d.CancelText, "نه");
  EXPECT_EQ(d.CurrencyNumber, "+50");
}

TEST_F(MessageScriptTest, ButtonWidthIsWidenedOnlyForALoneOkButton) {
  struct Case {
    bool verify, cancel, currency;
    int width;
  };
  // Only Verify on its own gives 300. Adding Cancel or Currency, or having no button at all, keeps
  // the default of 240. Dialog() writes the chosen width back into ButtonScale.
  for (const Case c : {Case{true, false, false, 300}, Case{true, false, true, 240}, Case{true, true, false, 240},
                       Case{false, false, false, 240}}) {
    auto d = Record("Width");
    d->Verify = c.verify;
    d->Cancel = c.cancel;
    d->Currency = c.currency;
    Messages().Dialog(d);
    EXPECT_EQ(d->ButtonScale, c.width) << c.verify << c.cancel << c.currency;
    EXPECT_EQ(ButtonCellWidth(), c.width);
  }
}

TEST_F(MessageScriptTest, RecordIsMappedOntoThePanel) {
  auto d = Record("Mapped");
  d->Scale = 450;
  d->Cancel = false;
  d->Currency = true;
  d->CurrencyNumber = "+120";
  d->line_box = true;
  d->hand_tutorial = true;
  d->VerifyText = "بگیر";
  Messages().Dialog(d);
  ItemScript& p = Panel();
  EXPECT_TRUE(MessageScript::openMessage);
  EXPECT_TRUE(p.gameObject().activeInHierarchy());
  EXPECT_EQ(p.itemUid, "Mapped");
  // Scale becomes the height of the panel; its width is not checked here.
  EXPECT_EQ(p.progressUI->gameObject().size.y, 450);
  EXPECT_EQ(p.textUI->text(), "عنوان");
  EXPECT_EQ(p.mainTextUI->text(), "متن");
  EXPECT_EQ(p.mainTextV2UI->text(), "+120");
  EXPECT_EQ(p.extraTextUI[0]->text(), "بگیر");
  EXPECT_TRUE(Shown(p.buttonItem));
  EXPECT_FALSE(Shown(p.buttonItem2));
  EXPECT_TRUE(Shown(p.extraButtonItem[0]));
  EXPECT_TRUE(Shown(p.eventShow[0]));
  EXPECT_TRUE(Shown(p.warningUI));
  EXPECT_TRUE(Shown(p.eventHidden[1]));
  EXPECT_FALSE(Shown(p.eventHidden[2])) << "no icon, no icon slot";

  // The second record opens on the same panel with most switches the other way round, so anything
  // left over from the first would show. The currency button, for one, was on and must go off
  // again.
  auto rich = Record("Rich");
  rich->text_box = false;
  rich->NewTitle = "سر";
  rich->NewText = "تن";
  rich->NewEndText = "پا";
  rich->adv_icon = std::make_shared<engine::Bitmap>(8, 8);
  Messages().Dialog(rich);
  EXPECT_FALSE(Shown(p.eventHidden[0]));
  EXPECT_TRUE(Shown(p.extraTextUI[2]));
  EXPECT_TRUE(Shown(p.extraTextUI[3]));
  EXPECT_EQ(p.extraTextUI[4]->text(), "پا");
  EXPECT_TRUE(Shown(p.buttonItem2));
  EXPECT_FALSE(Shown(p.extraButtonItem[0]));
  EXPECT_FALSE(Shown(p.eventShow[0]));
  ASSERT_TRUE(Shown(p.eventHidden[2]));
  // The slot must hold the very bitmap of the record, as the pointers are compared.
  EXPECT_EQ(p.eventHidden[2]->GetComponent<engine::Image>()->sprite, rich->adv_icon);
}

// Each button answers the dispatcher and the callback with its own numbers and stores the
// pending pair; the back key's close does neither.
TEST_F(MessageScriptTest, AnswersReachDispatcherCallbackAndStore) {
  struct Case {
    const char* name;
    int respond;  // -2: the dispatcher is not called
    int click;
    bool stored;
  };
  // Cancel and close both send -1 to the dispatcher, so only Click, 1 against -1, tells them
  // apart.
  const Case cases[] = {{"ok", 1, 0, true}, {"cancel", -1, 1, true}, {"close", -1, -1, true},
                        {"back key", -2, -1, false}};
  for (const Case& c : cases) {
    // Without this, a pair stored by an earlier case would make the back key case look as if it
    // had stored one.
    store.DeleteKey("DialogServer");
    // The case name goes into the id because the log keeps the lines of earlier cases.
    auto d = Record(std::string("Answer_") + c.name);
    d->button_save_name = "DialogServer";
    d->button_save_data = "seen";
    int calls = 0;
    d->Callback = [&](DialogBox& answered) {
      ++calls;
      EXPECT_EQ(answered.Click, c.click) << c.name;
      EXPECT_FALSE(MessageScript::openMessage) << "the panel closes before the callback";
    };
    Messages().Dialog(d);
    ItemScript& p = Panel();
    const std::string name = c.name;
    if (name == "ok") Messages().Button_Ok(p);
    if (name == "cancel") Messages().Button_Cancel(p);
    // The two overloads differ: with the panel as argument it is the close button, which reports
    // and stores; without one it is the back key, which only closes and runs the callback.
    if (name == "close") Messages().CloseMessage(p);
    if (name == "back key") Messages().CloseMessage();

    EXPECT_EQ(calls, 1) << c.name;
    EXPECT_FALSE(p.gameObject().activeInHierarchy()) << c.name;
    const std::string line = "[Message ID [Answer_" + name + "] Respond ID [";
    const int expected = c.respond == -2 ? 0 : 1;
    // For the back key the text searched for stops before the number, so a line with any respond
    // id would fail the case.
    const std::string logged = c.respond == -2 ? line : line + std::to_string(c.respond) + "] ";
    EXPECT_EQ(LogCount(logged), expected) << c.name;
    EXPECT_EQ(store.HasKey("DialogServer"), c.stored) << c.name;
    if (c.stored) {
      EXPECT_EQ(store.GetString("DialogServer"), "seen");
    }
  }
}

// A caller waiting on a dialog hears of it even when no button is pressed: a dialog covered by
// another, or left on a screen that closes, is answered as a cancel, and only once.
TEST_F(MessageScriptTest, ANewDialogReplacesTheOpenOneAndAnswersItAsACancel) {
  auto first = Record("First");
  first->button_save_name = "DialogServer";
  first->button_save_data = "1";
  // A list of clicks catches both a wrong answer and a second one.
  std::vector<int> firstClicks;
  first->Callback = [&](DialogBox& answered) { firstClicks.push_back(answered.Click); };
  Messages().Dialog(first);
  // Showing the same record again doesn't count as replacing it, so no answer is due yet.
  Messages().Dialog(first);
  EXPECT_TRUE(firstClicks.empty()) << "shown again, still waiting";
  auto second = Record("Second");
  second->Title = "دومی";
  int secondCalls = 0;
  second->Callback = [&](DialogBox&) { ++secondCalls; };
  Messages().Dialog(second);
  EXPECT_EQ(Panel().textUI->text(), "دومی");
  // The second record has no pair of its own. If the first one's pair stayed pending, the OK press
  // below would store it.
  EXPECT_TRUE(Messages().button_save_name.empty());
  EXPECT_EQ(firstClicks, std::vector<int>{1});
  EXPECT_EQ(LogCount("[Message ID [First]"), 0) << "the level controller hears only of pressed buttons";

  Messages().Button_Ok(Panel());
  EXPECT_FALSE(store.HasKey("DialogServer"));
  EXPECT_EQ(LogCount("[Message ID [Second] Respond ID [1] "), 1);
  // Closing after OK, and then opening a third dialog, are both chances to answer the second one
  // again; its count must stay at 1.
  Messages().CloseMessage();
  Messages().Dialog(Record("Third"));
  EXPECT_EQ(firstClicks, std::vector<int>{1});
  EXPECT_EQ(secondCalls, 1) << "an answered dialog is not answered again";
}

TEST_F(MessageScriptTest, ADialogLeftOpenIsAnsweredAsACancelWhenItsScreenCloses) {
  auto d = Record("Left");
  std::vector<int> clicks;
  d->Callback = [&](DialogBox& answered) { clicks.push_back(answered.Click); };
  Messages().Dialog(d);
  // No button is pressed here. The scene change alone has to produce the cancel, within the two
  // frames that follow.
  engine->scenes().LoadScene("Menu");
  Frames(2);
  EXPECT_EQ(clicks, std::vector<int>{1});
}

TEST_F(MessageScriptTest, RecordWithoutIdOrCallbackStillCloses) {
  // An untouched record has an empty EventId, logged as [], and no Callback, so closing must cope
  // with having nothing to call.
  Messages().Dialog(std::make_shared<DialogBox>());
  Messages().Button_Cancel(Panel());
  EXPECT_FALSE(MessageScript::openMessage);
  EXPECT_EQ(LogCount("[Message ID [] Respond ID [-1] "), 1);
}

TEST_F(MessageScriptTest, PendingPairIsFilteredInTheNonPersianMode) {
  // With other_language off, the same OK press that stores the pair in the tests above must write
  // nothing.
  GameCenter::other_language = false;
  auto d = Record("Filtered");
  d->button_save_name = "DialogServer";
  d->button_save_data = "x";
  Messages().Dialog(d);
  Messages().Button_Ok(Panel());
  EXPECT_FALSE(store.HasKey("DialogServer"));
}

// The panel's own buttons go through the pointer like a player's finger.
TEST_F(MessageScriptTest, PressingThePanelButtonsAnswers) {
  auto d = Record("Pressed");
  // 99 is no answer a dialog can give, so a callback that never ran is easy to tell.
  int click = 99;
  d->Callback = [&](DialogBox& answered) { click = answered.Click; };
  Messages().Dialog(d);
  Frames(30);
  // The position is read after the panel has had 30 frames, then used for both events, so the
  // finger goes down and up on one spot. Each event gets a frame of its own.
  const engine::Vec2 at = Panel().buttonItem2->gameObject().WorldPosition();
  engine->Inject({engine::InputEvent::Kind::PointerDown, at, {}, engine::Key::None});
  Frames(1);
  engine->Inject({engine::InputEvent::Kind::PointerUp, at, {}, engine::Key::None});
  Frames(1);
  EXPECT_EQ(click, 1);
}

}  // namespace

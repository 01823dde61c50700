#include <memory>
#include <string>

#include "core/item_script.h"
#include "core/message_script.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "support/game_fixture.h"

namespace {

class MessagePanelLayoutTest : public GameFixture {};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.y >= outer.y && inner.y + inner.h <= outer.y + outer.h;
}

// The body text, the coin badge and the buttons share the frame without covering each other, at
// the default height and at a tall one.
TEST_F(MessagePanelLayoutTest, TextBadgeAndButtonsNeverOverlap) {
  for (int scale : {320, 450}) {
    for (bool currency : {false, true}) {
      auto d = std::make_shared<DialogBox>();
      d->Title = "جایزه";
      d->Text = "سکه‌ها به حسابت اضافه شد";
      d->Scale = scale;
      d->Currency = currency;
      MessageScript::Core->Dialog(d);
      Frames(2);
      ItemScript& p = *MessageScript::Core->messagePanel;
      const engine::Rect frame = p.progressUI->gameObject().WorldRect();
      const engine::Rect text = p.eventHidden[0]->WorldRect();
      const engine::Rect buttons = p.eventShow[1]->WorldRect();
      EXPECT_TRUE(Inside(text, frame)) << scale << " " << currency;
      EXPECT_FALSE(Overlap(text, buttons)) << scale << " " << currency;
      if (currency) {
        const engine::Rect badge = p.eventShow[0]->WorldRect();
        EXPECT_FALSE(Overlap(text, badge)) << scale;
        EXPECT_FALSE(Overlap(badge, buttons)) << scale;
        EXPECT_TRUE(Inside(badge, frame)) << scale;
      }
    }
  }
}

// A reward's two lines in the default height, over its badge: first set smaller, then given the room
// they need, never cut.
TEST_F(MessagePanelLayoutTest, ATextLongerThanItsRoomIsNeverCut) {
  for (const char* text : {"تبریک!\nجایزه را گرفتی", "یک\nدو\nسه\nچهار"}) {
    auto d = std::make_shared<DialogBox>();
    d->Title = "سکه رایگان";
    d->Text = text;
    d->Scale = 320;
    d->Currency = true;
    MessageScript::Core->Dialog(d);
    Frames(2);
    ItemScript& p = *MessageScript::Core->messagePanel;
    engine::Label& body = *p.mainTextUI;
    SCOPED_TRACE(text);
    EXPECT_LE(body.TextSize().y, p.eventHidden[0]->size.y) << "the whole text has room";
    EXPECT_GE(body.style.size, 22.f);
    EXPECT_FALSE(Overlap(p.eventHidden[0]->WorldRect(), p.eventShow[0]->WorldRect())) << "clear of the badge";
  }
  // A short text afterwards gets its own size back.
  auto d = std::make_shared<DialogBox>();
  d->Text = "باشه";
  MessageScript::Core->Dialog(d);
  Frames(2);
  EXPECT_EQ(MessageScript::Core->messagePanel->mainTextUI->style.size, 34.f);
}

// The rich layout's heading, text and closing line are stacked inside the frame above the buttons,
// at the default height and at a tall one; without a closing line the text takes its room.
TEST_F(MessagePanelLayoutTest, TheRichLayoutStacksItsPartsWithoutOverlap) {
  for (int scale : {320, 760}) {
    for (const char* closing : {"", "تا فردا"}) {
      auto d = std::make_shared<DialogBox>();
      d->Title = "خبر";
      d->text_box = false;
      d->NewTitle = "هر روز چند کلمه تازه";
      d->NewText = "سطر یک\nسطر دو";
      d->NewEndText = closing;
      d->Scale = scale;
      MessageScript::Core->Dialog(d);
      Frames(2);
      ItemScript& p = *MessageScript::Core->messagePanel;
      const engine::Rect frame = p.progressUI->gameObject().WorldRect();
      const engine::Rect heading = p.extraTextUI[2]->gameObject().WorldRect();
      const engine::Rect text = p.extraTextUI[3]->gameObject().WorldRect();
      const engine::Rect end = p.extraTextUI[4]->gameObject().WorldRect();
      const engine::Rect buttons = p.eventShow[1]->WorldRect();
      SCOPED_TRACE(std::to_string(scale) + (*closing ? " with a closing line" : ""));
      EXPECT_TRUE(Inside(heading, frame));
      EXPECT_TRUE(Inside(text, frame));
      EXPECT_FALSE(Overlap(heading, text));
      EXPECT_FALSE(Overlap(text, buttons));
      if (*closing) {
        EXPECT_FALSE(Overlap(text, end));
        EXPECT_FALSE(Overlap(end, buttons));
      }
    }
  }
}

}  // namespace

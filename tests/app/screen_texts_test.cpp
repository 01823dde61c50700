// What the player reads in each content mode: the Persian mode shows the game's own Persian texts,
// the non-Persian mode shows their English forms on every screen it reaches, and nothing Persian
// is left on those screens.
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ads/native_card_view.h"
#include "app/assist/hint_buttons_view.h"
#include "app/assist/word_book_view.h"
#include "app/level/chapter_list_view.h"
#include "app/level/completed_panel_view.h"
#include "app/level/level_hud_view.h"
#include "app/level/loading_panels_view.h"
#include "app/level/rating_panel_view.h"
#include "app/level/tutorial_panel_view.h"
#include "app/startup/update_button_view.h"
#include "core/asset_crypto.h"
#include "core/ch_str.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "level/chp_n.h"
#include "level/level_screen_fixture.h"
#include "platform/doubles/fake_device.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/utf8.h"
#include "platform/settings.h"
#include "startup/services.h"

namespace {

// Runs the level screen, the menu and the message dialogs once per content mode, and compares the
// text of their labels with pairs of a Persian and an English string. SetUp loads content for both
// modes and sets the mode flag, so a test opens its scene only after that. The table checks want
// one form of a pair present and the other absent, and a separate sweep looks for leftover Persian
// letters in the English mode. Mode, lock and chapter-list flag are statics that outlive a test,
// so TearDown puts them back.
constexpr const char* kPassLock = "Screen-texts-tests-pass-lock-7";

// The two strings of a pair must differ: ExpectTexts wants one present and the other missing, so
// equal strings would fail in both modes. Persian comes first in the braces.
struct Text {
  const char* persian;
  const char* english;
};

// The flag goes unchanged into GameCenter::other_language. The name becomes the last part of the
// test's name, so it must be unique and hold no spaces or punctuation, which GoogleTest refuses
// there.
struct Mode {
  bool persian;
  const char* name;
};
// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const Mode& mode, std::ostream* out) { *out << mode.name; }

// A text and the view that shows it; no view: anywhere on the screen.
struct ViewText {
  std::string view;
  Text text;
};

std::string Tutorial(int index) { return TutorialPanelView::kPanelPrefix + std::to_string(index); }

// The true argument takes in labels of inactive objects too, so a panel's texts can be checked
// before the game ever shows it.
std::vector<std::string> TextsUnder(const engine::GameObject& object) {
  std::vector<engine::Label*> labels;
  object.GetComponentsInChildren(labels, true);
  std::vector<std::string> texts;
  for (const engine::Label* label : labels) texts.push_back(label->text());
  return texts;
}

// Works on code points, since a Persian letter takes several bytes in UTF-8. The first range is
// the Arabic block, where س is U+0633; the second takes in the presentation forms, the joined
// shapes of the letters. Signs such as ▶ (U+25B6) and … (U+2026) lie outside both, so "▶ Free"
// counts as free of Persian.
bool HasArabicScript(const std::string& text) {
  for (char32_t c : engine::utf8::Decode(text))
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFEFF)) return true;
  return false;
}

// Climbs from the object itself to the root, so a label at any depth inside a card counts, and so
// does the card object.
bool InAdCard(const engine::GameObject& object) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (o->name() == NativeCardView::kCard || o->name() == NativeCardView::kBigCard) return true;
  return false;
}

// Compares whole labels, not parts: "Level 1" is not found in a label that reads "Level 1
// complete!".
bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The full level screen and the menu over one level in each mode's content, with a chapter summary
// for the menu's lists.
class ScreenTextsTest : public LevelScreenFixture, public ::testing::WithParamInterface<Mode> {
 protected:
  void SetUp() override {
    LevelScreenFixture::SetUp();
    // The same lock is used in three places: here, in GameCenter::passLock and in the encryption
    // of the chapter summary. Change them together, or the summary is encrypted with another key
    // than the game holds.
    settings.Set("MyPassLock", kPassLock);
    // The hub gets pointers to the fixture's own members, so a change a test makes to the device
    // later, such as going offline, reaches the game at once.
    platform::ServiceHub::Get().settings = &settings;
    platform::ServiceHub::Get().device = &device;
    GameCenter::passLock = kPassLock;
    Content({{{"stop", {"pot", "top", "stop"}}}});
    // The English level is put aside before the next Content call loads the Persian one into the
    // same place; swapping the steps would give both modes the same words.
    assets.englishChapter = assets.chapters;
    Content({{{"سالام", {"سال", "لام", "سلام"}}}});
    assets.allchapters_split = AssetCrypto::Encrypt(ContentJson::ToJson(chStr{3, 0, {1, 1}}), kPassLock);
    // Past the first tutorial in either mode: the non-Persian mode cannot save it.
    store.SetInt("tut", 1);
    // Despite the name, true means the Persian content here and false the English.
    GameCenter::other_language = GetParam().persian;
  }

  void TearDown() override {
    // Without these resets the English run would hand its mode and lock to the next test in the
    // same process. The base class tears down last, the reverse of SetUp.
    GameCenter::other_language = true;
    GameCenter::passLock.clear();
    ChapterMenu::displayChapters = false;
    LevelScreenFixture::TearDown();
  }

  std::string Shown(const Text& text) const { return GetParam().persian ? text.persian : text.english; }
  // The opposite form to Shown; finding it on a view means that a text did not follow the mode.
  std::string Hidden(const Text& text) const { return GetParam().persian ? text.english : text.persian; }

  void OpenMenu() {
    engine->scenes().LoadScene("Menu");
    Frames(3);
  }

  // An empty view name searches from the scene's root, and a named view is found even while
  // hidden. Both checks cover the same subtree: in the English mode the hint button must hold
  // "Hint" and must not hold "راهنما".
  void ExpectTexts(const std::vector<ViewText>& table) {
    const engine::Scene& scene = *engine->scenes().active();
    for (const ViewText& row : table) {
      SCOPED_TRACE(row.view + ": " + row.text.english);
      const engine::GameObject* view = row.view.empty() ? &scene.root() : scene.FindByName(row.view, true);
      // A missing view ends this function only: the rows after it go unchecked, while the calling
      // test runs on.
      ASSERT_NE(view, nullptr);
      const std::vector<std::string> texts = TextsUnder(*view);
      EXPECT_TRUE(Holds(texts, Shown(row.text)));
      EXPECT_FALSE(Holds(texts, Hidden(row.text)));
    }
  }

  // In the non-Persian mode no label of the screen, shown or hidden, holds a Persian letter; the ad
  // cards, which keep the ad views' own texts, stay hidden there.
  void ExpectNothingPersianLeft() {
    // The Persian mode has nothing to look for, so callers can call this in either mode.
    if (GetParam().persian) return;
    std::vector<engine::Label*> labels;
    engine->scenes().active()->root().GetComponentsInChildren(labels, true);
    for (const engine::Label* label : labels) {
      // A label in an ad card is judged by visibility alone, whatever it says; any other label by
      // its letters, even when hidden.
      if (InAdCard(label->gameObject()))
        EXPECT_FALSE(label->gameObject().activeInHierarchy()) << label->text();
      else
        EXPECT_FALSE(HasArabicScript(label->text())) << label->text();
    }
  }

  std::string Alarm() {
    // A hidden alarm gives an empty string, so comparing the result with a message checks both
    // that the alarm is up and what it says.
    const ItemScript* alarm = Gm().spelledWordCheck.alreadyWordAlarm;
    return alarm->gameObject().activeInHierarchy() ? alarm->textUI->text() : "";
  }

  // The words of the level in play, in its own letters.
  std::vector<std::string> Words() const {
    // Must match the answers SetUp loads. Two words have three letters and the last has four,
    // which gives the "3 to 4" of the length message.
    return GetParam().persian ? std::vector<std::string>{"سال", "لام", "سلام"}
                              : std::vector<std::string>{"pot", "top", "stop"};
  }

  platform::BuildSettings settings;
  platform::FakeDevice device;
};

TEST_P(ScreenTextsTest, TheLevelScreenReadsInItsMode) {
  Open("Level");
  // The level has only just opened, yet rows for the completed, rating and tutorial panels work
  // because hidden labels are read too. Texts that occur in several places, such as "Word Book" or
  // "Got it", are told apart by their view.
  ExpectTexts({
      {LevelHudView::kMenuButton, {"منو", "Menu"}},
      {"", {"مرحله 1", "Level 1"}},
      {HintButtonsView::kHint, {"راهنما", "Hint"}},
      {HintButtonsView::kFreeHint, {"▶ رایگان", "▶ Free"}},
      {WordBookView::kReward, {"جایزه", "Reward"}},
      {WordBookView::kPanel, {"کتاب کلمات", "Word Book"}},
      {WordBookView::kPanel,
       {"کلمه‌های درستی که در جدول نیستند اینجا جمع می‌شوند. کتاب که پر شود جایزه می‌گیری!",
        "Extra words you find are collected here. Fill the book to win a reward!"}},
      {WordBookView::kPanel, {"جایزه آماده است!", "Your reward is ready!"}},
      {WordBookView::kPanel, {"کلمه‌های بیشتری پیدا کن!", "Find more words!"}},
      {WordBookView::kCollect, {"دریافت جایزه", "Collect reward"}},
      {CompletedPanelView::kPanel, {"آفرین!", "Well done!"}},
      {CompletedPanelView::kNextLevel, {"مرحله بعد", "Next level"}},
      {CompletedPanelView::kChapterPanel, {"فصل تمام شد!", "Chapter complete!"}},
      {CompletedPanelView::kNextChapter, {"ادامه", "Continue"}},
      {RatingPanelView::kPanel, {"از بازی لذت می‌برید؟", "Enjoying the game?"}},
      {RatingPanelView::kRate, {"امتیاز می‌دهم", "Rate it"}},
      {RatingPanelView::kLater, {"بعدا", "Later"}},
      {Tutorial(0), {"چطور بازی کنیم؟", "How to play"}},
      {Tutorial(0),
       {"انگشتت را بدون برداشتن از روی حروف دایره بکش تا کلمه بسازی.\nهر کلمه‌ی درست در جدول بالا می‌نشیند.",
        "Swipe the letters to spell a word.\nRight words fill the grid above."}},
      {Tutorial(2), {"کتاب کلمات", "Word Book"}},
      {Tutorial(2),
       {"کلمه‌های درستی که در جدول نیستند در کتاب کلمات جمع می‌شوند.\nکتاب که پر شود سکه می‌گیری!",
        "Extra words go into the word book.\nFill the book to earn coins!"}},
      {Tutorial(4), {"راهنمایی رایگان", "Free hint"}},
      {Tutorial(4), {"با دیدن یک ویدیوی کوتاه، یک راهنمایی رایگان بگیر!", "Watch a short video to get a free hint!"}},
      {Tutorial(0), {"فهمیدم", "Got it"}},
      {Tutorial(2), {"فهمیدم", "Got it"}},
      {Tutorial(4), {"فهمیدم", "Got it"}},
      {LoadingPanelsView::kTop, {"لطفا صبر کنید…", "Please wait…"}},
  });
  // The table covers just the texts it names; this sweep also catches a label that no row
  // mentions.
  ExpectNothingPersianLeft();
}

TEST_P(ScreenTextsTest, PlayingReadsInItsMode) {
  Open("Level");
  const std::vector<std::string> words = Words();
  // Cuts after decoding, because two bytes of a Persian word are one letter: "سا" takes four
  // bytes. Two letters are one fewer than the shortest answer.
  const std::string twoLetters = engine::utf8::Encode(engine::utf8::Decode(words[0]).substr(0, 2));
  ASSERT_EQ(Play("swipe " + twoLetters + "\n"), "");
  EXPECT_EQ(Alarm(), Shown({"باید بین 3 تا 4 حرف وارد کنید!", "Use 3 to 4 letters!"}));
  // The first swipe finds the word, and the second, of the same word, brings up the alarm.
  ASSERT_EQ(Play("wait 2\nswipe " + words[0] + "\nwait 0.5\nswipe " + words[0] + "\n"), "");
  EXPECT_EQ(Alarm(), Shown({"این کلمه یکبار وارد شده!", "Already found!"}));
  // The two words still open finish the level. It is the only one in its chapter, so the script
  // waits for the next-chapter button and not for the next-level one.
  ASSERT_EQ(Play("wait 2\nswipe " + words[1] + "\nwait 0.5\nswipe " + words[2] + "\nuntil " +
                 CompletedPanelView::kNextChapter + "\n"),
            "");
  ExpectTexts({{CompletedPanelView::kPanel, {"مرحله 1 تمام شد!", "Level 1 complete!"}}});
  ExpectNothingPersianLeft();
}

// A press that does nothing says why, in a form that reads right when every answer has the same length.
TEST_P(ScreenTextsTest, ARefusedPressSaysWhyInItsMode) {
  // All three answers have three letters, so the shortest and the longest length are equal: the
  // English text shrinks to "Use 3 letters!", while the Persian keeps its range, "3 تا 3".
  Content({{{"pot", {"opt", "pot", "top"}}}});
  assets.englishChapter = assets.chapters;
  Content({{{"سال", {"سال", "لاس", "اسل"}}}});
  Open("Level");
  // Words still lists SetUp's answers, but its first word is also an answer of the level loaded
  // here, so its letters are on the circle.
  const std::string twoLetters = engine::utf8::Encode(engine::utf8::Decode(Words().front()).substr(0, 2));
  ASSERT_EQ(Play("swipe " + twoLetters + "\n"), "");
  EXPECT_EQ(Alarm(), Shown({"باید بین 3 تا 3 حرف وارد کنید!", "Use 3 letters!"}));

  // One coin short of the price, the closest case that must still be refused.
  GameCenter::w_coins(Gm().hints.hintCoins() - 1);
  // Clears the sounds logged so far, so the single tick counted below belongs to the refused tap.
  backend.Recorder().ClearLog();
  ASSERT_EQ(Play("wait 2\ntap " + std::string(HintButtonsView::kHint) + "\nwait 0.2\n"), "");
  EXPECT_EQ(Alarm(), Shown({"سکه کم داری! سکه رایگان در منو",
                            "Too few coins! Free coins in the menu"}));
  EXPECT_EQ(Played("play tick"), 1) << "the refusal sound stays";
  // The refused press must not take any coins.
  EXPECT_EQ(GameCenter::w_coins(), Gm().hints.hintCoins() - 1);
}

TEST_P(ScreenTextsTest, TheMenuAndItsListsReadInTheirMode) {
  OpenMenu();
  // Opens the chapter list and then the levels of chapter 1, so that one table can read rows of
  // both lists.
  Gm().chapterMenu.ChapterManager();
  Frames(4);
  engine::GameObject* first = engine->scenes().active()->FindByName(chpN::kChapterPrefix + std::string("1"));
  ASSERT_NE(first, nullptr);
  Gm().chapterMenu.OpenChapter(*first->GetComponent<ItemScript>());
  Frames(1);
  // The game's name is a picture, in the script of the mode.
  const engine::GameObject* title = engine->scenes().active()->FindByName("GameTitle", true);
  ASSERT_NE(title, nullptr);
  // The title has no label to compare, so the name of its picture is checked.
  EXPECT_EQ(title->GetComponent<engine::Image>()->picture, GetParam().persian ? "logo_fa" : "logo_en");
  ExpectTexts({
      {"", {"بازی کلمات", "A word game"}},
      {ChapterListView::kPlay, {"بزن بریم", "Let's go!"}},
      {ChapterListView::kChapters, {"فصل‌ها", "Chapters"}},
      {ChapterListView::kChapterBack, {"برگشت", "Back"}},
      {ChapterListView::kLevelBack, {"برگشت", "Back"}},
      {UpdateButtonView::kButton, {"نسخه جدید", "New version"}},
      {chpN::kChapterPrefix + std::string("1"), {"فصل 1 - تا مرحله 1", "Chapter 1 - to level 1"}},
      {chpN::kChapterPrefix + std::string("2"), {"فصل 2", "Chapter 2"}},
      {chpN::kLevelPrefix + std::string("1"), {"مرحله 1", "Level 1"}},
  });
  ExpectNothingPersianLeft();

  // A player past the first level sees the level to play under the button.
  GameCenter::SaveGame(GetParam().persian ? "gjs" : "gjs_e", ContentJson::ToJson(Record(2, 1, 2, 1, 2, 2)));
  // Loads the menu again because the progress was saved, under the mode's own key, after the first
  // load. The play button now reads "Play" where it read "Let's go!".
  OpenMenu();
  ExpectTexts({{ChapterListView::kPlay, {"شروع", "Play"}}, {"", {"مرحله 2", "Level 2"}}});
}

TEST_P(ScreenTextsTest, DialogsReadInTheirMode) {
  // One dialog: open brings the game to the point where it shows, and the four texts are compared
  // with the panel's title, body and two buttons.
  struct Case {
    const char* name;
    std::function<void()> open;
    Text title, text, ok, cancel;
  };
  // Shared by the five cases with the usual button pair; the other three name their own buttons.
  // In "end of the content", "OK" is the cancel button.
  const Text okText{"قبول", "OK"};
  const Text noText{"نه", "No"};
  const Case cases[] = {
      {"offline free hints",
       [this] {
         // Set before the level opens, and no later case sets it back, so the cases after this one
         // run offline too.
         device.reachable = false;
         Open("Level");
         // Nothing here asks for the dialog: it has to come up by itself within these 5520 frames.
         Frames(92 * 60);
       },
       {"راهنمای رایگان", "Free hints"},
       {"با اتصال به اینترنت میتونی تبلیغات ببینی و کلی راهنمای رایگان بگیری!",
        "Go online to watch videos and get lots of free hints!"},
       okText,
       noText},
      {"free hint offer",
       [this] {
         OpenMenu();
         Gm().hints.FreeHints();
       },
       {"راهنمایی رایگان", "Free hint"},
       {"ویدئو تبلیغاتی ببین و سکه جایزه ببر تا بتونی راهنمای بیشتری بگیری!",
        "Watch a video ad and win coins for more hints!"},
       okText,
       noText},
      {"end of the content",
       [this] {
         OpenMenu();
         Gm().completion.NewLevelMessage();
       },
       {"مراحل جدید", "New levels"},
       {"مراحل جدید بزودی به بازی اضافه خواهند شد.\nبا ما در تماس باشید.",
        "New levels are coming soon.\nStay in touch!"},
       {"تماس", "Contact us"},
       {"باشه", "OK"}},
      {"new version",
       [this] {
         OpenMenu();
         Gm().completion.NewUpdatePush();
       },
       {"بروز رسانی جدید!", "New update!"},
       {"نسخه جدید بازی با مراحل بیشتر عرضه شده\n آیا بروز می کنید؟",
        "A new version of the game with more levels is out.\nUpdate now?"},
       {"بله", "Yes"},
       {"خیر", "No"}},
      {"quit",
       [this] {
         OpenMenu();
         Gm().ExitApplication();
       },
       {"تایید خروج", "Quit"},
       {"میخواهی از بازی خارج شوی؟", "Do you want to quit?"},
       {"خروج", "Quit"},
       {"برگشت", "Back"}},
      {"support",
       [this] {
         OpenMenu();
         Gm().SendEmail_Support();
       },
       {"پشتیبانی بازی", "Support"},
       {"لطفا به همراه ایمیل، مشکل یا درخواست خود را قید نمایید تا سریع پیگیری شود.\nبا تشکر",
        "Write your problem or request with your email address, and we will answer soon.\nThank you!"},
       okText,
       noText},
      {"word book reward",
       [this] {
         store.SetInt("hwrew", 1);
         OpenMenu();
         // CollectReward is a coroutine, so it has to be started on the game object and needs
         // frames to run.
         Gm().StartCoroutine(Gm().wordBook.CollectReward(false));
       },
       {"کلمات مخفی", "Hidden words"},
       {"تبریک میگم!\nجایزه سطح 1 را گرفتی", "Congratulations!\nYou won the level 1 reward"},
       okText,
       noText},
      {"another game installed",
       [this] {
         // The store entry and the installed package carry the same name as the call below; all
         // three have to agree.
         store.SetInt("com.example.game", 5);
         device.installed.insert("com.example.game");
         OpenMenu();
         // The game's name is passed in as data and appears unchanged in both forms, so the
         // English text rightly keeps Persian letters here.
         GameServer::Services::OtherGamesInstalled("com.example.game", "بازی دیگر");
       },
       {"دریافت جایزه", "Collect reward"},
       {"تبریک!\nجایزه نصب بازی بازی دیگر", "Congratulations!\nYour reward for installing بازی دیگر"},
       okText,
       noText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    Frames(2);
    // Stops the whole test if no dialog is open, since the panel's labels would then say nothing
    // about this case.
    ASSERT_TRUE(MessageScript::openMessage);
    const ItemScript& panel = *MessageScript::Core->messagePanel;
    EXPECT_EQ(panel.textUI->text(), Shown(c.title));
    EXPECT_EQ(panel.mainTextUI->text(), Shown(c.text));
    EXPECT_EQ(panel.extraTextUI.at(0)->text(), Shown(c.ok));
    EXPECT_EQ(panel.extraTextUI.at(1)->text(), Shown(c.cancel));
    // The body text follows the reading direction: right-aligned in Persian, left-aligned in
    // English.
    EXPECT_EQ(panel.mainTextUI->style.align,
              GetParam().persian ? engine::HorizontalAlign::Right : engine::HorizontalAlign::Left);
    // Closes the dialog so that openMessage, checked in the next round, can only come from the
    // next case.
    MessageScript::Core->CloseMessage();
  }
}

// Each test runs twice, with Persian or English at the end of its name, such as
// BothModes/ScreenTextsTest.DialogsReadInTheirMode/English.
INSTANTIATE_TEST_SUITE_P(BothModes, ScreenTextsTest,
                         ::testing::Values(Mode{true, "Persian"}, Mode{false, "English"}),
                         [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

}  // namespace

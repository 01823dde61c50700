/*
 * Checks what the game accepts from its server before using it: names, whole bodies, numbers,
 * texts, links and dates. Most tests are tables that pair an input with its expected result and
 * call the static functions of Services directly, without a load, frames or a network. Sanitize
 * changes an sr_msg in place, so those tests fill a record, call it and read the same record back.
 * Two tests change shared state, the service hub's clock and GameCenter's market flags, and reset
 * it at their end.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/game_center.h"
#include "core/sr_msg.h"
#include "core/text_limits.h"
#include "core/utf8_text.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "startup/services.h"

namespace {

using GameServer::Services;

TEST(ServerInput, OnlyPackageIdsFileNamesAndServerDialogIdsPass) {
  // Each text goes through all three checks, which differ in strictness. A package id needs a dot
  // and parts that start with a letter, a file name may hold no slash or leading dot, and a dialog
  // id must be one of a fixed set. So gogc passes as a file name but not as a package, which keeps
  // rewards from being marked under the balance's key.
  struct Case {
    std::string text;
    bool package, file, dialog;
  };
  const Case cases[] = {
      {"com.nodo3.pelko", true, true, false},
      {"ir.maker.Game_2", true, true, false},
      {"gogc", false, true, false},  // the coin balance's key
      {"gjs", false, true, false},   // the progress record's key
      {"com..x", false, true, false},
      {"1com.x", false, true, false},
      {"com.x/../y", false, false, false},
      {"message.txt", true, true, false},  // shaped like one; no saved key has a dot
      {"../niso.db", false, false, false},
      {"a/b.txt", false, false, false},
      {".hidden", false, false, false},
      {"", false, false, false},
      {"open_url", false, true, true},
      {"CustomOpen", false, true, true},
      {"StartGame", false, true, true},
      {"OpenChapters", false, true, true},
      {"OpenChallenge", false, true, true},
      {"VideoAds_CompletedLevel", false, true, true},
      {"QuitGame", false, true, false},
      {"Hints_VideoAds_Open", false, true, false},
      {"RestartPrizeWheel", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Services::IsPackageId(c.text), c.package);
    EXPECT_EQ(Services::IsPlainFileName(c.text), c.file);
    EXPECT_EQ(Services::IsServerDialogId(c.text), c.dialog);
  }
}

TEST(ServerInput, ABodyIsUsableOnlyWithANewRecordThatNamesAVersion) {
  // One field of the wrong type, here a word for hint_game, spoils the whole body, while an
  // unknown field such as extra does no harm and old_message may be absent.
  const struct {
    std::string body;
    bool usable;
  } cases[] = {
      {"", false},
      {"<html>502 Bad Gateway</html>", false},
      {"[1, 2]", false},
      {R"({"old_message": {}})", false},
      {R"({"new_message": {}})", false},
      {R"({"new_message": {"last_version": "Version 1.0", "hint_game": "cheap"}})", false},
      {R"({"new_message": {"last_version": "Version 1.0"}})", true},
      {R"({"old_message": {}, "new_message": {"last_version": "Version 2.0", "extra": 1}})", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Services::IsUsable(c.body), c.usable) << c.body;
}

TEST(ServerInput, NumbersAreClampedAndABadPackageIsDropped) {
  sr_msg m;
  m.hint_offer_discount = 150;
  m.hint_game = 2'000'000'000;
  m.replay = -3;
  m.hint_offer_time = -60;
  m.message_scale = 100000;
  m.other_game_package = "gogc";
  Services::Sanitize(m);
  EXPECT_EQ(m.hint_offer_discount, 100);
  EXPECT_EQ(m.hint_game, 10000);
  EXPECT_EQ(m.replay, 0);
  EXPECT_EQ(m.hint_offer_time, 0);
  EXPECT_EQ(m.message_scale, 1200);
  EXPECT_EQ(m.other_game_package, "");

  // The same record again, now from the other side: a discount below the range rises to 0, and a
  // well-formed package is kept where the earlier one was emptied.
  m.hint_offer_discount = -20;
  m.other_game_package = "com.nodo3.other";
  Services::Sanitize(m);
  EXPECT_EQ(m.hint_offer_discount, 0);
  EXPECT_EQ(m.other_game_package, "com.nodo3.other");
}

// What the server writes for people to read or follow: control characters, bidi controls that
// would turn the text around and broken UTF-8 are dropped; a link only of a kind that may be used.
TEST(ServerInput, TextsAreCleanedAndLinksOfAnotherKindAreDropped) {
  struct Case {
    std::string name, text, url, button;
    std::string cleanText, cleanUrl, cleanButton;
  };
  // In the second row the carriage return, bell and escape go but the line feed stays, and the
  // escape's visible tail "[31m" is left as text. The literal is split after \x07 because the hex
  // escape would otherwise take the following b as a digit. A link is not repaired: one with a
  // line break inside is emptied whole. The store scheme passes for button_event but not for
  // ShareURL.
  const Case cases[] = {
      {"a clean record", "بیا [2]", "https://x.test/a", "market://details?id=com.x", "بیا [2]", "https://x.test/a",
       "market://details?id=com.x"},
      {"control characters and broken UTF-8", "a\x07" "b\r\nc\x1b[31m\xC2\x85\xFF", "https://x.test", "",
       "ab\nc[31m", "https://x.test", ""},
      {"a bidi override and an isolate; the non-joiner and the marks stay",
       "\u202Eنیسو\u2066 می\u200Cخواهی\u200F", "", "", "نیسو می\u200Cخواهی\u200F", "", ""},
      {"a share link that is no web link", "t", "javascript:alert(1)", "", "t", "", ""},
      {"a share link to the store", "t", "market://details?id=com.x", "", "t", "", ""},
      {"a web link with a line break", "t", "https://x\n.test", "file:///etc/passwd", "t", "", ""},
      {"an upper-case scheme", "t", "HTTPS://x.test", "HTTP://y.test", "t", "HTTPS://x.test", "HTTP://y.test"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sr_msg m;
    m.ShareTEXT = m.message_title = m.other_game_dec = c.text;
    m.ShareURL = c.url;
    m.button_event = c.button;
    Services::Sanitize(m);
    EXPECT_EQ(m.ShareTEXT, c.cleanText);
    EXPECT_EQ(m.ShareURL, c.cleanUrl);
    EXPECT_EQ(m.button_event, c.cleanButton);
    // ShareTEXT may keep its line feeds while the title and the description may not, so their
    // expected value is derived by taking the line feeds out.
    std::string oneLine = c.cleanText;
    std::erase(oneLine, '\n');
    EXPECT_EQ(m.message_title, oneLine) << "the title keeps no line break";
    EXPECT_EQ(m.other_game_dec, oneLine);
  }
}

TEST(ServerInput, AServedTextIsCutAtACharacterBoundary) {
  sr_msg m;
  // 3000 letters of two bytes make 6000 bytes, which is over the limit.
  for (int i = 0; i < 3000; ++i) m.ShareTEXT += "ب";
  const std::string served = m.ShareTEXT;
  Services::Sanitize(m);
  EXPECT_EQ(m.ShareTEXT.size(), Services::kMaxTextBytes);
  EXPECT_EQ(m.ShareTEXT, served.substr(0, Services::kMaxTextBytes)) << "whole two-byte letters only";
  m.ShareTEXT = "a" + served;  // one byte off the letters' boundary
  Services::Sanitize(m);
  // The leading byte puts every letter at an odd offset, so the cut at the limit would fall inside
  // one, and that letter is dropped whole: one byte fewer than before.
  EXPECT_EQ(m.ShareTEXT.size(), Services::kMaxTextBytes - 1);
}

// Laying out an 80,000-character title once took seconds: each text is cut to what its place shows,
// never inside a character.
TEST(ServerInput, TextsLongerThanTheirPlaceAreCutAtACharacter) {
  // "x" then Persian letters of two bytes: every limit, even or odd, falls inside a letter.
  std::string longText = "x";
  for (int i = 0; i < 50'000; ++i) longText += "ب";
  sr_msg m;
  // Holding pointers to the fields lets one table both fill the record and check it after
  // Sanitize. message_text has the heading's limit, since the dialog's body text comes from the
  // message file.
  const struct {
    const char* field;
    std::string* text;
    std::size_t limit;
  } cases[] = {
      {"message_title", &m.message_title, TextLimits::kDialogTitle},
      {"message_text", &m.message_text, TextLimits::kDialogHeading},
      {"message_button", &m.message_button, TextLimits::kDialogButton},
      {"other_game_name", &m.other_game_name, TextLimits::kGameName},
      {"other_game_dec", &m.other_game_dec, TextLimits::kGameDescription},
  };
  for (const auto& c : cases) *c.text = longText;
  Services::Sanitize(m);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_LE(c.text->size(), c.limit);
    // The lower bound catches a cut that takes away too much; without it an emptied field would
    // pass.
    EXPECT_GE(c.text->size(), c.limit - 1);
    EXPECT_TRUE(IsUtf8Text(*c.text));
  }
  m.message_title = "سلام";
  // A text that already fits must come back unchanged.
  Services::Sanitize(m);
  EXPECT_EQ(m.message_title, "سلام");
}

TEST(ServerInput, APassedDateIsOnlyOneThatParsesAndLiesBeforeTheGamesClock) {
  // The clock stands at noon, so the rows one second before and one second after it pin down the
  // comparison. Text that does not parse counts as not passed.
  platform::FixedClock clock(*platform::ParseTimeOption("2026-12-23T12:00:00Z"));
  platform::ServiceHub::Get() = {};
  platform::ServiceHub::Get().clock = &clock;
  const struct {
    std::string text;
    bool passed;
  } cases[] = {{"2026-12-23 11:59:59", true}, {"2026-12-23T12:00:01Z", false}, {"2020-01-01T00:00:00Z", true},
               {"", false},                   {" ", false},                    {"yesterday", false}};
  for (const auto& c : cases) EXPECT_EQ(Services::GetCompareDate(c.text), c.passed) << c.text;
  // The hub holds a pointer to the local clock, so it is emptied before that clock goes out of
  // scope.
  platform::ServiceHub::Get() = {};
}

TEST(ServerInput, TheConfigurationFileFollowsTheMarketFlagsLaterOnesWinning) {
  struct Case {
    bool googlePlay, myket, iphone;
    std::string file;
  };
  // The iPhone flag wins over Myket and Myket over Google Play; with none set the bazaar file is
  // used. The rows with two flags prove the order.
  const Case cases[] = {{false, false, false, "server/niso/niso_bazaar.json"},
                        {true, false, false, "server/niso/niso_googleplay.json"},
                        {false, true, false, "server/niso/niso_myket.json"},
                        {true, true, false, "server/niso/niso_myket.json"},
                        {false, false, true, "server/niso/niso_iphone.json"},
                        {false, true, true, "server/niso/niso_iphone.json"}};
  for (const Case& c : cases) {
    GameCenter::GoogleplaySupport = c.googlePlay;
    GameCenter::MyketAccess = c.myket;
    GameCenter::IphoneSupport = c.iphone;
    EXPECT_EQ(Services::ConfigFile(), c.file) << c.googlePlay << c.myket << c.iphone;
  }
  // The flags are static, so leaving one set would change the file that later tests in this
  // process get.
  GameCenter::GoogleplaySupport = GameCenter::MyketAccess = GameCenter::IphoneSupport = false;
}

}  // namespace

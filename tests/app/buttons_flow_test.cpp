// The buttons that no longer flow of their own presses, each pressed through the real program headless
// in the state that shows it: what its label promises happens, and the press reaches it (the driver
// refuses a tap on a button that something covers).
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/challenge/challenge_button_view.h"
#include "app/startup/update_button_view.h"
#include "app/rewards/prize_wheel_view.h"
#include "app/rewards/daily_bonus_view.h"
#include "app/core/message_panel_view.h"
#include "app/assist/word_book_view.h"
#include "app/assist/hint_buttons_view.h"
#include "app/challenge/challenge_panel_view.h"
#include "app/challenge/challenge_play_view.h"
#include "app/engagement/share_buttons_view.h"
#include "app/level/chapter_list_view.h"
#include "app/level/completed_panel_view.h"
#include "app/level/level_hud_view.h"
#include "app/level/rating_panel_view.h"
#include "app/level/support_buttons_view.h"
#include "app/rewards/free_coins_view.h"
#include "app/scenes/consent_scene.h"
#include "app/scenes/language_choice_scene.h"
#include "app/startup/language_overlay_view.h"
#include "platform/sim/sim_ad_overlay.h"
#include "play_session.h"
#include "ad_settings.h"
#include "app/ads/banner_panel_view.h"
#include "app/ads/ads_manager_view.h"
#include "app/ads/native_card_view.h"
#include "support/dated_config_server.h"
#include "support/nginx_server.h"
#include "support/store_file.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// 2026-12-24 03:00 UTC: a day of the challenge calendar.
constexpr std::int64_t kNow = 1798081200;
// Coins taken for one paid entry to the challenge. ChallengeResult_Replay expects the balance to
// fall by exactly this much, so the constant has to follow the fee the game charges.
constexpr int kChallengeFee = 30;

// Looks for an exact, whole-name match among the snapshot's active objects. The snapshot must hold
// an "active" array: a const json cannot insert a missing key, so indexing one that is absent is a
// broken precondition and not a quiet "not shown".
bool Shown(const json& snap, const std::string& name) {
  for (const json& active : snap["active"])
    if (active == name) return true;
  return false;
}

// The newline ends the command, so pieces of script can be joined with plain + and the next
// command starts on a line of its own.
std::string Tap(const std::string& name) { return "tap " + name + "\n"; }

// Two boxes of the snapshot (x, y, width, height) share more than an edge.
bool Overlap(const json& a, const json& b) {
  // Each box must be an array of at least four numbers; the json values convert to float one by
  // one.
  const float ax = a[0], ay = a[1], aw = a[2], ah = a[3], bx = b[0], by = b[1], bw = b[2], bh = b[3];
  // The comparisons are strict, so boxes that merely touch do not count. With a = (0, 0, 10, 10)
  // and b = (10, 0, 5, 5), the test 10 < 0 + 10 fails and the answer is false; move b to x = 9 and
  // all four tests hold.
  return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

// A video of the stand-in network watched to its end.
std::string WatchVideo() {
  // The close button showing is not the end of the video: six more pass before the tap. The
  // interstitial in AdsDebug_InterstitialAndVideo is closed as soon as its button shows, without
  // that wait. The callers that press a video button first put the tap, and where a dialog asks,
  // the "answer ok", before this piece.
  const std::string close = platform::SimAdOverlay::kCloseName;
  return "until " + close + " 5\nwait 6\ntap " + close + "\nwait 3\n";
}

// The day's challenge entered from the menu and played until its clock runs out; its result panel shows.
std::string LostRound() {
  // Nothing is swiped during the long wait, so the round ends with the result "lost". The entry is
  // by kStart, the paid one, so the fee is already gone when the result panel shows. A free day
  // shows other buttons, which is why ChallengeResult_ReplayFree spells out its own path with
  // kStartFree and kReplayFree. The caller must stand the player at a level and a date where the
  // menu has the challenge button.
  return std::string("wait 3\nuntil ") + ChallengeButtonView::kButton + " 5\n" + Tap(ChallengeButtonView::kButton) +
         "wait 0.5\n" + Tap(ChallengePanelView::kStart) + "wait 3\nwait 91\nuntil " + ChallengePlayView::kMenu + " 10\n";
}

// Where the player stands: a new player; levels 9, 17 and 40; the last level of chapter 1 and of
// chapter 2 (whose end asks for a rating).
enum class Player { New, Level9, ChapterEnd, Level17, SecondChapterEnd, Level40 };

// Where the game's configuration comes from, and what the settings switch on.
enum class Setting {
  Shipped,            // the shipped settings, no host
  FreeChallengeHost,  // a host whose configuration makes the day's challenge free
  ServedHost,         // the maker's server tree, the day's bonus taken
  NewerVersionHost,   // the same without the promotion banner, naming a newer version of the game
  BonusDueHost,       // a host with a Date, the day's bonus not taken
  BonusDueLateHost,   // the same, answering after five seconds: the level screen opens first
  AdsDebug,           // the ad manager's debug overlay
};

// What a click on the stand-in network's native ad opens (settings/ads.json).
constexpr const char* kAdLanding = "https://ads.example.com/niso";

// Runs of the program over a player standing where a case says, with the host and settings it asks for.
class ScreenFlow : public niso_test::PlaySession {
 protected:
  // Has to run before Play, because the program reads its position from the store in the data
  // directory when it starts. A new player gets no record at all, so the program starts with
  // whatever the fresh session directory holds. The function returns void because ASSERT_TRUE
  // needs that.
  void Stand(Player player) {
    if (player == Player::New) return;
    const std::vector<int> sizes = niso_test::ChapterSizes(NISO_CONTENT_DIR);
    // The running level counts on through the chapters from the first level of chapter 1. The two
    // chapter ends are computed from the content, so they stay right when chapters change size:
    // with chapters of 12 and 15 levels, ChapterEnd is 12 and SecondChapterEnd is 12 + 15 = 27.
    const int running = player == Player::Level9            ? 9
                        : player == Player::ChapterEnd       ? sizes.at(0)
                        : player == Player::Level17          ? 17
                        : player == Player::SecondChapterEnd ? sizes.at(0) + sizes.at(1)
                                                             : 40;
    // Turns the running level into a chapter and a number within it by taking off whole chapters.
    // With sizes 8, 10 and 12, running 9 becomes chapter 2, number 1, while running 8 stays
    // chapter 1, number 8, because the comparison is strict and the last level belongs to its own
    // chapter. The bound on chapter stops the loop before it reads past the list.
    int chapter = 1, number = running;
    while (chapter <= static_cast<int>(sizes.size()) && number > sizes[chapter - 1]) number -= sizes[chapter++ - 1];
    // The same position is written in both forms, chapter with number and running level, and the
    // last and the current one are equal. The fields must agree with each other, so change them
    // together.
    const json record = {{"lastCh", chapter}, {"lastLv", number}, {"curCh", chapter},
                         {"curLv", number},   {"allLv", running}, {"lalv", running}};
    // The record is stored as a string of JSON text under its key, hence dump(), and not as a
    // nested object.
    ASSERT_TRUE(niso_test::WriteKeys(dir / "data", {{"gjs", record.dump()}, {"tut", 2}, {"tut2", 1}, {"cht_name", "{ }"}}));
  }

  // Does more than return flags: it writes to the store, copies and edits server trees and starts
  // servers. The tests call it while building the argument of Play, so all of that is done before
  // the program starts. A host's flags begin with a space, since the result is appended straight
  // to the case's own flags.
  std::string FlagsOf(Setting setting) {
    // A player who has read the served welcome dialog; and, but where the bonus is the point, has
    // taken the day's bonus: with a server's Date either would open over the menu.
    if (setting != Setting::Shipped && setting != Setting::AdsDebug) {
      // EXPECT and not ASSERT here: a fatal assertion returns without a value, which a function
      // returning a string does not allow.
      EXPECT_TRUE(niso_test::WriteKeys(dir / "data", niso_test::WelcomeRead(NISO_SOURCE_DIR)));
    }
    // The two BonusDue settings are left out on purpose, since their cases need the bonus to open.
    // Shipped and AdsDebug are left out too: they start no server.
    const bool bonusTaken =
        setting == Setting::FreeChallengeHost || setting == Setting::ServedHost || setting == Setting::NewerVersionHost;
    if (bonusTaken) {
      // The date lies far beyond both clocks a host can answer with, the fixed kNow of DatedHost
      // and the machine's clock behind nginx, so the bonus counts as taken whatever day the test
      // runs.
      EXPECT_TRUE(niso_test::WriteKeys(dir / "data", {{"dtr", "2099-01-01T00:00:00Z"}}));
    }
    switch (setting) {
      case Setting::Shipped:
        return "";
      case Setting::FreeChallengeHost:
        // EditConfigurations sets the flag in both messages, so the case does not depend on which
        // of the two the game reads.
        return DatedHost([](json& message) { message["free_challenge"] = true; }, std::chrono::milliseconds{0});
      case Setting::BonusDueHost:
        // An edit that changes nothing: the configuration is served with its own values, and the
        // case rests on the Date and on the store without a taken bonus.
        return DatedHost([](json&) {}, std::chrono::milliseconds{0});
      case Setting::BonusDueLateHost:
        // The cases with this host tap PlayButton after 2.2 seconds, well before the answer at 5,
        // so the due bonus reaches the player on the level screen and shows as the prize wheel
        // there instead of the chests on the menu.
        return DatedHost([](json&) {}, std::chrono::milliseconds{5000});
      case Setting::ServedHost:
      case Setting::NewerVersionHost:
        // The copy lets the edits below change files without touching the source tree, and gives
        // every test a tree of its own under its session directory.
        fs::copy(fs::path(NISO_SOURCE_DIR) / "server", dir / "server", fs::copy_options::recursive);
        // Edited before nginx starts, so the first answer already names the newer version. The
        // path ends in "niso" here because the whole server directory was copied; DatedHost copies
        // the contents of that subdirectory straight into its tree and edits the tree itself.
        if (setting == Setting::NewerVersionHost) {
          EditConfigurations(dir / "server/niso", [](json& message) { message["last_version"] = "Version 9.9"; });
          fs::remove_all(dir / "server/banners");  // no promotion over the menu
        }
        // Kept in a member because the server has to go on answering after this function returns,
        // through the one or two runs that Play makes.
        nginx_ = std::make_unique<niso_test::NginxServer>(dir / "server");
        return " --host " + nginx_->primary() + " --mirror-host " + nginx_->mirror();
      case Setting::AdsDebug:
        // No server is started: the debug overlay is switched on in the ad settings, and the
        // helper's result serves as the flags.
        return niso_test::WithAdSettings(dir, [](json& ads) { ads["ads"]["Settings"]["Debug"] = true; });
    }
    // Every enumerator returns from the switch above; this line gives the function a value on the
    // path that remains in the eyes of the compiler.
    return "";
  }

  // `edit` applied to both messages of every market's configuration in `tree`.
  template <class Edit>
  static void EditConfigurations(const fs::path& tree, Edit edit) {
    // Looks only at the files directly in the tree and does not go down into subdirectories, so
    // the caller must pass the directory that holds the configurations themselves.
    for (const auto& file : fs::directory_iterator(tree)) {
      if (file.path().extension() != ".json") continue;
      std::ifstream in(file.path());
      json config = json::parse(in);
      // The check is needed because indexing a non-const json by a missing key inserts a null
      // there, and the edit would then add a message that the configuration never had.
      for (const char* message : {"new_message", "old_message"})
        if (config.contains(message)) edit(config[message]);
      // The file is opened for writing, and so emptied, only after its content has been parsed
      // into memory. The unnamed stream closes at the end of the statement, so the new text is on
      // disk before the next file is taken and before a server starts.
      std::ofstream(file.path()) << config.dump();
    }
  }

  // The maker's configuration, edited, served with the fixed clock's Date after `delay`.
  template <class Edit>
  std::string DatedHost(Edit edit, std::chrono::milliseconds delay) {
    // The order matters: copy, edit, then start the server over the finished tree. Unlike the
    // nginx setting, this one gives the program a single host and no mirror.
    const fs::path tree = dir / "server";
    fs::copy(fs::path(NISO_SOURCE_DIR) / "server/niso", tree, fs::copy_options::recursive);
    EditConfigurations(tree, edit);
    // The Date served is the same instant that the free challenge cases pass as --now, so the
    // program's clock and the server's agree on the day.
    server_ = std::make_unique<niso_test::DatedConfigServer>(tree, kNow);
    // Set after construction but before the program is started, so its first request already meets
    // the delay.
    server_->answerDelay = delay;
    return " --host " + server_->Url();
  }

  // `script` with "{mid}" a dump of the state there and "{solve}" the swipes that solve the level
  // the player stands on; then run, with a dump at its end.
  niso_test::Result Play(std::string script, const std::string& flags) {
    // Solving takes two runs. The words of a level are known only from its dump, so a first run
    // enters the level and dumps it, and the second plays the script with the swipes filled in.
    // Both runs get the same flags, seed included, and the first solves nothing, so the second is
    // expected to find the same level.
    if (script.find("{solve}") != std::string::npos) {
      const niso_test::Result entered =
          Niso("wait 3\ntap PlayButton\nwait 3\ndump " + (dir / "level.json").string() + "\n", flags);
      // A non-fatal check, as this function returns a value; the output of the first run is
      // attached because the test reports only on the second.
      EXPECT_EQ(entered.status, 0) << entered.output;
      const json level = niso_test::LoadJson(dir / "level.json");
      // Each word of the level becomes a swipe followed by a pause of 0.7 before the next one
      // starts. A level with three rows gives six script lines, in the order of the rows.
      std::string swipes;
      for (const json& row : level["rows"])
        swipes += "swipe " + row["word"].get<std::string>() + "\nwait 0.7\n";
      Replace(script, "{solve}", swipes);
    }
    // A script without the marker stays as it is and writes no mid.json. The middle snapshot is
    // then meaningless, and the checks of such cases leave that parameter unnamed.
    Replace(script, "{mid}", "dump " + (dir / "mid.json").string() + "\n");
    // The final dump is joined directly to the script, so a script must end with a newline. If the
    // program quits earlier, end.json is not written.
    return Niso(script + "dump " + (dir / "end.json").string() + "\n", flags);
  }

  // The search goes on behind the inserted text, so a replacement that itself contains the marker
  // is not expanded again and cannot loop. With a marker at 10 and a replacement of 20 characters,
  // the next search starts at 30. The marker must not be empty: an empty string is found at every
  // position.
  static void Replace(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }

  // At most one of the two servers is set, and neither for Shipped and AdsDebug. As members of the
  // fixture they live through the whole test, and they are destroyed before the PlaySession base
  // is.
  std::unique_ptr<niso_test::DatedConfigServer> server_;
  std::unique_ptr<niso_test::NginxServer> nginx_;
};

// One row of the table: who plays, with what flags and host, what is pressed, and what must then
// be true. The setting stands last with a default, so rows that need no host can leave it out.
struct ButtonCase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  Player player;
  // Written without a space at either end: the test puts one before it, and FlagsOf brings its own
  // when it adds something.
  std::string flags;
  std::string script;  // "{mid}" and "{solve}" as ScreenFlow::Play says
  // Returns void, so the ASSERT macros may be used inside; a failed one leaves the check at once.
  // The middle snapshot may be read only if the script holds "{mid}".
  std::function<void(const json& mid, const json& end, const niso_test::Result& run)> check;
  Setting setting = Setting::Shipped;
};

// GoogleTest finds this by the argument's namespace and prints the case by name in its messages;
// otherwise it would print the bytes of the struct.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class ButtonsFlow : public ScreenFlow, public ::testing::WithParamInterface<ButtonCase> {};

// The test itself knows nothing about the buttons. It prepares the store and the host, plays the
// script and hands both snapshots and the run to the case's own check.
TEST_P(ButtonsFlow, DoesWhatItsLabelSays) {
  const ButtonCase& c = GetParam();
  Stand(c.player);
  // The fixed seed makes the program's random choices repeat, both from one test run to the next
  // and between the two runs of a "{solve}" script.
  const niso_test::Result run = Play(c.script, "--headless --seed 3 " + c.flags + FlagsOf(c.setting));
  // Both files are loaded even if the script wrote just one of them, and a missing dump comes back
  // as a discarded value, which NoLanguageRecord_Quit relies on.
  c.check(niso_test::LoadJson(dir / "mid.json"), niso_test::LoadJson(dir / "end.json"), run);
}

// Most rows take the "{mid}" dump just before the press under test, or while a panel is open, so
// the check can compare the state before with the state after. Rows that need the ad network or a
// host leave out "--offline".
const ButtonCase kButtons[] = {
    {"Terms_And_Privacy", Player::New, "--country us --offline",
     "wait 2\n" + Tap(ConsentScene::kTerms) + "wait 0.5\n" + Tap(ConsentScene::kPrivacy) + "wait 0.5\n",
     [](const json&, const json& end, const niso_test::Result& run) {
       // The status is asserted before the snapshots are read: after a failed run a dump may be
       // missing, and indexing it would throw instead of showing the program's output.
       ASSERT_EQ(run.status, 0) << run.output;
       EXPECT_EQ(end["scene"], "Consent");
       // The comparison covers the whole list: both links, in the order of the taps, and nothing
       // else opened.
       EXPECT_EQ(end["links"], json::array({"https://niso.example.com/terms", "https://niso.example.com/privacy"}));
     }},
    {"Language_Persian", Player::New, "--country us --offline --market 1",
     "wait 2\ntap ConsentAccept\nwait 0.3\ntap ConsentStart\nuntil " + std::string(LanguageChoiceScene::kPersian) +
         " 5\n" + Tap(LanguageChoiceScene::kPersian) + "wait 4\n",
     [](const json&, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       EXPECT_EQ(end["scene"], "Level");
       EXPECT_EQ(end["language"], "persian");
     }},
    {"Language_English", Player::New, "--country us --offline --market 1",
     "wait 2\ntap ConsentAccept\nwait 0.3\ntap ConsentStart\nuntil " + std::string(LanguageChoiceScene::kEnglish) +
         " 5\n" + Tap(LanguageChoiceScene::kEnglish) + "wait 4\n",
     [](const json&, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       // English leads to a scene of its own, not to the "Level" of the Persian choice, and the
       // language is recorded as "other".
       EXPECT_EQ(end["scene"], "LevelEnglish");
       EXPECT_EQ(end["language"], "other");
     }},
    // The non-Persian mode has its menu too: the level's Menu leads there, and the back key asks to quit.
    {"Language_English_MenuAndBack", Player::New, "--country us --offline --market 1",
     "wait 2\ntap ConsentAccept\nwait 0.3\ntap ConsentStart\nuntil " + std::string(LanguageChoiceScene::kEnglish) +
         " 5\n" + Tap(LanguageChoiceScene::kEnglish) + "wait 4\ntap Canvas/Tutorial_0/Close\nwait 0.5\n" +
         Tap(LevelHudView::kMenuButton) + "wait 3\n{mid}back\nwait 0.5\n",
     [](const json& mid, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       // The middle dump is taken on the menu before the back key, the final one with the quit
       // dialog open. The script closes the first tutorial before it presses Menu, as the tutorial
       // would otherwise still be open over the level.
       EXPECT_EQ(mid["scene"], "Menu");
       EXPECT_EQ(mid["language"], "other");
       EXPECT_TRUE(Shown(mid, ChapterListView::kPlay));
       EXPECT_EQ(end["dialog"]["id"], "QuitGame");
       EXPECT_EQ(end["dialog"]["title"], "Quit");
     }},
    {"NoLanguageRecord_Quit", Player::New, "--country ir --offline --market 3",
     "until " + std::string(LanguageOverlayView::kQuit) + " 10\n" + Tap(LanguageOverlayView::kQuit) + "wait 1\n",
     [](const json&, const json& end, const niso_test::Result& run) {
       // Quitting is the expected result here, so the run must end with status 0 although its last
       // command is never reached. The checks are non-fatal because none of them reads a field of
       // the missing snapshot.
       EXPECT_EQ(run.status, 0) << run.output;
       EXPECT_NE(run.output.find("[Device] quit"), std::string::npos) << run.output;
       EXPECT_TRUE(end.is_discarded()) << "the game quit before the script's last line";
     }},
    {"Menu_Instagram", Player::Level9, "--country ir --offline", "wait 3\n" + Tap(SupportButtonsView::kInstagram) + "wait 1\n",
     [](const json&, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       EXPECT_EQ(end["links"], json::array({"https://instagram.example.com/niso.game"}));
     }},
    {"Menu_Support", Player::Level9, "--country ir --offline",
     "wait 3\n" + Tap(SupportButtonsView::kSupport) + "wait 1\n{mid}answer ok\nwait 1\n",
     [](const json& mid, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       EXPECT_TRUE(mid["dialog"]["open"].get<bool>());
       EXPECT_EQ(mid["dialog"]["id"], "EmailDetail");
       const std::string text = mid["dialog"]["text"];
       // The leading newline in the suffix checks that the address stands on a line of its own at
       // the end of the text.
       EXPECT_TRUE(text.ends_with("\nsupport@niso.example.com")) << text;
       EXPECT_EQ(end["links"], json::array({"mailto:support@niso.example.com"}));
     }},
    {"FreeCoins_Close", Player::Level9, "--country ir --offline",
     "wait 3\n" + Tap(FreeCoinsView::kButton) + "wait 0.5\n{mid}" + Tap(FreeCoinsView::kClose) + "wait 1\n",
     [](const json& mid, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       // Without this the next check would prove nothing: a panel that never opened is not shown
       // at the end either.
       EXPECT_TRUE(Shown(mid, FreeCoinsView::kPanel));
       EXPECT_FALSE(Shown(end, FreeCoinsView::kPanel));
       EXPECT_TRUE(Shown(end, ChapterListView::kPlay)) << "back on the menu";
     }},
    {"FreeCoins_BesideTheChallenge", Player::Level40, "--country ir --offline --now " + std::to_string(kNow),
     "wait 3\nuntil " + std::string(ChallengeButtonView::kButton) + " 5\n" + Tap(FreeCoinsView::kButton) + "wait 0.5\n",
     [](const json&, const json& end, const niso_test::Result& run) {
       // The script waits for the challenge's button before it taps the free coins, so the press
       // is made with both on the menu.
       ASSERT_EQ(run.status, 0) << run.output;
       EXPECT_TRUE(Shown(end, FreeCoinsView::kPanel)) << "the challenge's button leaves the free coins free";
     }},
    {"Level_Chapters", Player::Level9, "--country ir --offline",
     "wait 3\ntap PlayButton\nwait 3\n" + Tap(LevelHudView::kChaptersButton) + "wait 3\n",
     [](const json&, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       EXPECT_EQ(end["scene"], "Menu");
       EXPECT_TRUE(Shown(end, "Chapter_1")) << "the chapter list is open";
     }},
    {"Completed_ShareAndNextLevel", Player::Level9, "--country ir --offline",
     "wait 3\ntap PlayButton\nwait 3\n{solve}until " + std::string(ShareButtonsView::kNextLevel) + " 10\n" +
         Tap(ShareButtonsView::kNextLevel) + "wait 4\n",
     [](const json&, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       // One press does both things: the player stood at running level 9 and is at 10 afterwards,
       // and the shared text is on the clipboard.
       EXPECT_EQ(end["fakeLevel"], 10) << "on to the next level";
       EXPECT_NE(end["clipboard"].get<std::string>().find("https://"), std::string::npos) << end["clipboard"];
     }},
    {"ChapterCompleted_ChestAndShare", Player::ChapterEnd, "--country ir --offline",
     "wait 3\ntap PlayButton\nwait 3\n{solve}until " + std::string(CompletedPanelView::kChapterChest) + " 10\n{mid}" +
         Tap(CompletedPanelView::kChapterChest) + "wait 3\n" + Tap(ShareButtonsView::kChapter) + "wait 1\n",
     [](const json& mid, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       // The middle dump is taken once the chest shows and before it is pressed, so the coins the
       // player already had by then do not count. The amount is left open; it only has to be more
       // than nothing.
       const int paid = end["coins"].get<int>() - mid["coins"].get<int>();
       EXPECT_GT(paid, 0) << "the chest pays";
       EXPECT_FALSE(Shown(end, CompletedPanelView::kChapterChest)) << "and opens";
       EXPECT_NE(end["clipboard"].get<std::string>().find("https://"), std::string::npos) << end["clipboard"];
     }},
    {"Rating_Rate", Player::SecondChapterEnd, "--country ir --offline",
     "wait 3\ntap PlayButton\nwait 3\n{solve}until " + std::string(RatingPanelView::kRate) + " 10\n" +
         Tap(RatingPanelView::kRate) + "wait 2\n",
     [](const json&, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       // Fatal, because the next line reads the first link, and indexing an empty const array is
       // undefined.
       ASSERT_EQ(end["links"].size(), 1u) << "the game's store page";
       EXPECT_NE(end["links"][0].get<std::string>().find("com.nodo3.niso"), std::string::npos) << end["links"];
       // The store's values appear in the snapshot as strings, hence "1" and not the number.
       EXPECT_EQ(end["store"]["rateOk"], "1") << "asked no more";
       EXPECT_FALSE(Shown(end, RatingPanelView::kPanel));
       EXPECT_TRUE(Shown(end, CompletedPanelView::kNextChapter)) << "on to the chapter's end";
     }},
    {"Rating_Later", Player::SecondChapterEnd, "--country ir --offline",
     "wait 3\ntap PlayButton\nwait 3\n{solve}until " + std::string(RatingPanelView::kLater) + " 10\n" +
         Tap(RatingPanelView::kLater) + "wait 2\n",
     [](const json&, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       EXPECT_TRUE(end["links"].empty());
       // Asks with contains because the key is expected to be absent, and a const json must not be
       // indexed by a key it lacks.
       EXPECT_FALSE(end["store"].contains("rateOk")) << "asked again at a later chapter";
       EXPECT_FALSE(Shown(end, RatingPanelView::kPanel));
       EXPECT_TRUE(Shown(end, CompletedPanelView::kNextChapter));
     }},
    {"ChallengePanel_Close", Player::Level40, "--country ir --offline --now " + std::to_string(kNow),
     "wait 3\nuntil " + std::string(ChallengeButtonView::kButton) + " 5\n" + Tap(ChallengeButtonView::kButton) +
         "wait 0.5\n{mid}" + Tap(ChallengePanelView::kClose) + "wait 1\n",
     [](const json& mid, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       EXPECT_TRUE(Shown(mid, ChallengePanelView::kPanel));
       EXPECT_FALSE(Shown(end, ChallengePanelView::kPanel));
       // Looking at the panel and leaving it costs nothing: the fee belongs to the start, not to
       // the opening.
       EXPECT_EQ(end["coins"], mid["coins"]);
     }},
    {"ChallengePanel_Video", Player::Level40, "--country ir --now " + std::to_string(kNow),
     "wait 3\nuntil " + std::string(ChallengeButtonView::kButton) + " 5\n" + Tap(ChallengeButtonView::kButton) +
         "wait 0.5\n{mid}" + Tap(ChallengePanelView::kVideo) + "answer ok\n" + WatchVideo(),
     [](const json& mid, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       // The flag is what tells that the challenge was entered; the coins are compared with the
       // dump taken on the panel, before the video was chosen.
       EXPECT_EQ(end["challenge"]["flag"], true) << "the video is the entry";
       EXPECT_EQ(end["coins"], mid["coins"]) << "and no fee is taken";
       EXPECT_EQ(end["ads"]["videosWatched"], 1);
     }},
    {"ChallengePanel_StartFree", Player::Level40, "--country ir --now " + std::to_string(kNow),
     "wait 3\nuntil " + std::string(ChallengeButtonView::kButton) + " 5\n" + Tap(ChallengeButtonView::kButton) +
         "wait 0.5\n{mid}" + Tap(ChallengePanelView::kStartFree) + "wait 3\n",
     [](const json& mid, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       // Shows that the configuration came from the test's host. If the program had fallen back to
       // another source, the day would not be free and the failure would point at the wrong place.
       EXPECT_EQ(mid["config"]["source"], "primary");
       EXPECT_EQ(end["challenge"]["flag"], true);
       EXPECT_EQ(end["coins"], mid["coins"]) << "a free day takes no fee";
     },
     Setting::FreeChallengeHost},
    {"ChallengePlay_SpecialWords", Player::Level40, "--country ir --offline --now " + std::to_string(kNow),
     "wait 3\nuntil " + std::string(ChallengeButtonView::kButton) + " 5\n" + Tap(ChallengeButtonView::kButton) +
         "wait 0.5\n" + Tap(ChallengePanelView::kStart) + "wait 3\n" + Tap(ChallengePlayView::kSpecialWords) +
         "wait 1\n{mid}" + Tap(ChallengePlayView::kSpecialWordsClose) + "wait 1\n",
     [](const json& mid, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       EXPECT_TRUE(Shown(mid, ChallengePlayView::kSpecialWordsPanel));
       // An open panel alone could be an empty one, so the round must also have special words to
       // list.
       EXPECT_FALSE(mid["challenge"]["specials"].empty());
       EXPECT_FALSE(Shown(end, ChallengePlayView::kSpecialWordsPanel));
     }},
    {"ChallengeResult_Replay", Player::Level40, "--country ir --offline --now " + std::to_string(kNow),
     LostRound() + "{mid}" + Tap(ChallengePlayView::kReplay) + "wait 3\n",
     [](const json& mid, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       EXPECT_EQ(mid["challenge"]["result"], "lost");
       EXPECT_EQ(end["challenge"]["flag"], true);
       EXPECT_EQ(end["challenge"]["half"], 1) << "a new round";
       EXPECT_EQ(end["challenge"]["result"], "");
       // The fee of the first round was paid before the middle dump, so just the replay's fee lies
       // between the two snapshots: a player with 200 coins on the result panel must have 170 in
       // the new round.
       EXPECT_EQ(end["coins"], mid["coins"].get<int>() - kChallengeFee);
     }},
    {"ChallengeResult_ReplayVideo", Player::Level40, "--country ir --now " + std::to_string(kNow),
     LostRound() + "{mid}" + Tap(ChallengePlayView::kReplayVideo) + "answer ok\n" + WatchVideo(),
     [](const json& mid, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       EXPECT_EQ(end["challenge"]["half"], 1);
       EXPECT_EQ(end["challenge"]["result"], "");
       EXPECT_EQ(end["coins"], mid["coins"]) << "the video pays the fee";
       // The count is one because the first round was entered with coins; only the replay was paid
       // for with a video.
       EXPECT_EQ(end["ads"]["videosWatched"], 1);
     }},
    {"ChallengeResult_ReplayFree", Player::Level40, "--country ir --now " + std::to_string(kNow),
     std::string("wait 3\nuntil ") + ChallengeButtonView::kButton + " 5\n" + Tap(ChallengeButtonView::kButton) +
         "wait 0.5\n" + Tap(ChallengePanelView::kStartFree) + "wait 3\nwait 91\nuntil " +
         ChallengePlayView::kReplayFree + " 10\n{mid}" + Tap(ChallengePlayView::kReplayFree) + "wait 3\n",
     [](const json& mid, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       // Confirms that the first free round really ran out, so the empty result at the end belongs
       // to a new round and not to the old one.
       EXPECT_EQ(mid["challenge"]["result"], "lost");
       EXPECT_EQ(end["challenge"]["half"], 1);
       EXPECT_EQ(end["challenge"]["result"], "");
       EXPECT_EQ(end["coins"], mid["coins"]);
     },
     Setting::FreeChallengeHost},
    {"ChallengeResult_Menu", Player::Level40, "--country ir --offline --now " + std::to_string(kNow),
     LostRound() + Tap(ChallengePlayView::kMenu) + "wait 3\n",
     [](const json&, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       EXPECT_EQ(end["scene"], "Menu");
       // The script does not press the challenge's button again after leaving the result, so the
       // panel seen here was opened by the return to the menu itself.
       EXPECT_TRUE(Shown(end, ChallengePanelView::kPanel)) << "the menu opens on the challenge";
     }},
    {"ChallengeResult_Share", Player::Level40, "--country ir --offline --now " + std::to_string(kNow),
     LostRound() + Tap(ChallengePlayView::kShare) + "wait 1\n",
     [](const json&, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       EXPECT_NE(end["clipboard"].get<std::string>().find("https://"), std::string::npos) << end["clipboard"];
     }},
    {"Native_CallToAction", Player::Level17, "--country ir",
     "wait 3\nuntil " + std::string(NativeCardView::kCallToAction) + " 5\n" + Tap(NativeCardView::kCallToAction) + "wait 1\n",
     [](const json&, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       EXPECT_EQ(end["links"], json::array({kAdLanding}));
     }},
    {"Native_BigCard", Player::Level17, "--country ir",
     "wait 3\nuntil " + std::string(NativeCardView::kCard) + " 5\n" + Tap(NativeCardView::kCard) + "wait 1\n{mid}" +
         Tap(NativeCardView::kBigCallToAction) + "wait 0.5\n" + Tap(NativeCardView::kClose) + "wait 1\n",
     [](const json& mid, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       EXPECT_TRUE(Shown(mid, NativeCardView::kBigCard)) << "the card opens large";
       // Exactly one link, although the small card was tapped as well: that tap enlarges the card
       // and opens nothing, and the link comes from the large card's button.
       EXPECT_EQ(end["links"], json::array({kAdLanding}));
       EXPECT_FALSE(Shown(end, NativeCardView::kBigCard)) << "and closes";
       EXPECT_TRUE(Shown(end, NativeCardView::kCard));
     }},
    {"Banner_Open", Player::Level9, "--country ir",
     "until " + std::string(BannerPanelView::kButton) + " 20\n{mid}" + Tap(BannerPanelView::kButton) + "wait 1\n" +
         Tap(BannerPanelView::kBanner) + "wait 1\n",
     [](const json& mid, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       const std::string promoted = mid["ads"]["banner"];
       // An empty name would make the loop below pass for nothing, since find of an empty string
       // succeeds in every text.
       ASSERT_FALSE(promoted.empty());
       // The button's tap leaves the panel open, which is what lets the script press the picture
       // next. The count also keeps the loop below from running over an empty list.
       ASSERT_EQ(end["links"].size(), 2u) << "the button and the picture open the promoted app";
       for (const json& link : end["links"]) EXPECT_NE(link.get<std::string>().find(promoted), std::string::npos) << link;
     },
     Setting::ServedHost},
    {"AdsDebug_InterstitialAndVideo", Player::Level9, "--country ir",
     "wait 3\n" + Tap(AdsManagerView::kInterstitial) + "until " + platform::SimAdOverlay::kCloseName + " 5\n" +
         Tap(platform::SimAdOverlay::kCloseName) + "wait 1\n" + Tap(AdsManagerView::kVideo) + WatchVideo(),
     [](const json&, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       EXPECT_EQ(end["ads"]["interstitials"], 1);
       EXPECT_EQ(end["ads"]["videosWatched"], 1);
       // The overlay's log tells what the networks did.
       const std::string log = end["ads"]["debugLog"];
       // Every line is searched for by itself, so their order in the log is not checked. Some are
       // just beginnings, such as "[Interstitial] filled: ", which leaves open what follows.
       for (const char* line : {"[Interstitial] request zone-interstitial-page", "[Interstitial] filled: ",
                                "[Interstitial] opened", "[Interstitial] closed", "[Video] request zone-video-bazaar",
                                "[Video] opened", "[Video] rewarded", "Video Status: Confirm"})
         EXPECT_NE(log.find(line), std::string::npos) << line << " is not in\n" << log;
     },
     Setting::AdsDebug},
    {"AdsDebug_Clear", Player::Level9, "--country ir", "wait 3\n{mid}" + Tap(AdsManagerView::kClear) + "wait 0.1\n",
     [](const json& mid, const json& end, const niso_test::Result& run) {
       ASSERT_EQ(run.status, 0) << run.output;
       // Proves that there was something to clear; an overlay that had logged nothing would
       // satisfy the check below without any press.
       EXPECT_NE(mid["ads"]["debugLog"].get<std::string>().find("[Video] filled: "), std::string::npos)
           << "the start-up's video preload is logged: " << mid["ads"]["debugLog"];
       // The script waits just 0.1 after the tap, which leaves little time for a new ad event to
       // write into the emptied log before the dump.
       EXPECT_EQ(end["ads"]["debugLog"], "");
     },
     Setting::AdsDebug},
};

// Tests come out under names such as EveryPanel/ButtonsFlow.DoesWhatItsLabelSays/Rating_Later, so
// a single case can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(EveryPanel, ButtonsFlow, ::testing::ValuesIn(kButtons),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

// A panel that opened by itself, and an interstitial that comes due over it.
struct PanelThenAd {
  const char* name;
  // Has no default, unlike in the other tables: both panels open because of what a host answers.
  Setting setting;
  std::string toThePanel;  // the way to the panel, for a player at running level 9
  std::string panel;
  std::string leave;  // the way out of it
};

void PrintTo(const PanelThenAd& c, std::ostream* os) { *os << c.name; }

class PanelOrder : public ScreenFlow, public ::testing::WithParamInterface<PanelThenAd> {};

// The ad is last in the order of what opens: it waits for the panel to close, then shows.
TEST_P(PanelOrder, AnInterstitialDueOverAPanelWaitsForItToClose) {
  const PanelThenAd& c = GetParam();
  Stand(Player::Level9);
  const std::string ad = platform::SimAdOverlay::kRootName;
  // Away for longer than the settings' pause time and back: the return's interstitial is due.
  const std::string awayAndBack = "pause\nwait 31\nresume\nwait 2\n";
  // The middle dump falls after the return and before the panel is left, when the ad is due but
  // held back. The script then waits for the ad's root object, so the final dump is taken as soon
  // as it is up and before anything closes it.
  const niso_test::Result run = Play(c.toThePanel + awayAndBack + "{mid}" + c.leave + "until " + ad + " 5\n",
                                     "--headless --seed 3 --country ir" + FlagsOf(c.setting));
  ASSERT_EQ(run.status, 0) << run.output;
  const json mid = niso_test::LoadJson(dir / "mid.json");
  const json end = niso_test::LoadJson(dir / "end.json");
  EXPECT_TRUE(Shown(mid, c.panel));
  EXPECT_FALSE(Shown(mid, ad)) << "no interstitial over the panel";
  EXPECT_FALSE(Shown(end, c.panel));
  EXPECT_TRUE(Shown(end, ad)) << "the interstitial once the panel is closed";
  // The ad held back is counted once: the wait neither loses it nor adds a second one when the
  // panel closes.
  EXPECT_EQ(end["ads"]["interstitials"], 1);
}

// Neither row presses a button to open its panel; both just wait for it. The wheel needs
// PlayButton tapped before the late answer comes, and takes three steps to leave, while the banner
// closes with one tap.
const PanelThenAd kPanelsThenAds[] = {
    // Spun, its reward taken and the offer of another spin declined: the wheel is left.
    {"PrizeWheel", Setting::BonusDueLateHost,
     "wait 2.2\ntap PlayButton\nuntil " + std::string(PrizeWheelView::kStart) + " 10\n", PrizeWheelView::kPanel,
     Tap(PrizeWheelView::kStart) + "until " + MessagePanelView::kOk + " 10\nwait 1\nanswer ok\nwait 1\nanswer cancel\n"},
    {"Banner", Setting::ServedHost, "until " + std::string(BannerPanelView::kClose) + " 20\n", BannerPanelView::kPanel,
     Tap(BannerPanelView::kClose)},
};

INSTANTIATE_TEST_SUITE_P(ThenAnAd, PanelOrder, ::testing::ValuesIn(kPanelsThenAds),
                         [](const ::testing::TestParamInfo<PanelThenAd>& info) { return std::string(info.param.name); });

// A screen state: where the player stands and the way there, and what the state shows.
struct ScreenState {
  const char* name;
  Player player;
  std::string flags;
  std::string script;  // "{solve}" as ScreenFlow::Play says
  // Names that must be active at the end. They show that the script reached the intended state,
  // without which the check of the controls would pass on some other screen.
  std::vector<std::string> shows;
  Setting setting = Setting::Shipped;
};

void PrintTo(const ScreenState& c, std::ostream* os) { *os << c.name; }

class ScreenControls : public ScreenFlow, public ::testing::WithParamInterface<ScreenState> {};

// Every control the state shows takes a press where the driver presses it, unless a panel open over
// the whole screen holds the screen under it; and none lies outside the screen. The level screen's
// title lies clear of the coin counter and of every control.
TEST_P(ScreenControls, NoControlLiesUnderAnotherOrOffTheScreen) {
  const ScreenState& c = GetParam();
  Stand(c.player);
  // scripts/screens: each state's picture and snapshot into NISO_SCREENS_DIR, in a window when NISO_SCREENS_WINDOW is set.
  const char* screens = std::getenv("NISO_SCREENS_DIR");
  const fs::path shot = dir / "screen.png";  // a replay writes only beside its script
  // The picture is taken by the last command before Play adds its dump, so picture and snapshot
  // show the same state. Without the directory variable nothing is added.
  const std::string picture = screens ? "screenshot " + shot.string() + "\n" : "";
  // Only whether the variable is set counts, not its value. The mode carries its own trailing
  // space, so leaving it out does not disturb the flags after it.
  const std::string mode = std::getenv("NISO_SCREENS_WINDOW") ? "" : "--headless ";
  const niso_test::Result run = Play(c.script + picture, mode + "--seed 3 " + c.flags + FlagsOf(c.setting));
  // The copies are made before the status is asserted, so a failed run still leaves what it
  // managed to write; the file is checked first because it may have stopped before that.
  // Overwriting lets the same directory be filled again.
  if (screens && fs::exists(shot))
    fs::copy_file(shot, fs::path(screens) / (std::string(c.name) + ".png"), fs::copy_options::overwrite_existing);
  if (screens && fs::exists(dir / "end.json"))
    fs::copy_file(dir / "end.json", fs::path(screens) / (std::string(c.name) + ".json"),
                  fs::copy_options::overwrite_existing);
  ASSERT_EQ(run.status, 0) << run.output;
  const json end = niso_test::LoadJson(dir / "end.json");
  for (const std::string& shown : c.shows) EXPECT_TRUE(Shown(end, shown)) << shown;
  // An empty list would let both loops below pass without checking a single control.
  ASSERT_FALSE(end["controls"].empty());
  for (const json& control : end["controls"]) {
    const std::string cover = control["coveredBy"];
    // A free control has an empty cover. One covered by a panel passes only if it is marked as
    // behind that panel, and "off-screen" fails even then: cover "SomePanel" with behindPanel true
    // is accepted, cover "off-screen" with behindPanel true is not.
    EXPECT_TRUE(cover.empty() || (cover != "off-screen" && control["behindPanel"].get<bool>()))
        << control["name"] << " at " << control["rect"] << " is covered by " << cover;
  }
  // The level screen's title has its own room in the top row.
  const json& title = end["topBar"]["titleRect"];
  // A screen without a title has null here, and the rest of the test does not apply to it. The
  // snapshot must still hold the key, as the indexed json is const.
  if (title.is_null()) return;
  if (!end["topBar"]["coinsRect"].is_null())
    EXPECT_FALSE(Overlap(title, end["topBar"]["coinsRect"])) << end["topBar"]["title"] << " at " << title;
  // No exception is made for controls behind a panel: the title must be clear of them as well.
  for (const json& control : end["controls"])
    EXPECT_FALSE(Overlap(title, control["rect"])) << end["topBar"]["title"] << " over " << control["name"];
}

// The same steps that Play uses to read the level for "{solve}", so the level solved is the one
// entered.
std::string ToTheLevel() { return "wait 3\ntap PlayButton\nwait 3\n"; }
// Begins like LostRound but stops in the running round, before the clock is left to run out. It
// needs a player and a date that give the menu its challenge button, Level40 with kOnTheDay in the
// table below.
std::string Challenge() {
  return std::string("wait 3\nuntil ") + ChallengeButtonView::kButton + " 5\n" + Tap(ChallengeButtonView::kButton) +
         "wait 0.5\n" + Tap(ChallengePanelView::kStart) + "wait 3\n";
}
// Both strings are defined above the table on purpose: objects of one source file are initialised
// in the order of their definitions, and kScreens copies these.
const std::string kOffline = "--country ir --offline";
const std::string kOnTheDay = "--country ir --offline --now " + std::to_string(kNow);

// The player is chosen for what the state must show: Level17 for the native card, Level40 for the
// challenge, the chapter ends for the chest and the rating. States with ads or a host leave out
// "--offline". A new screen gets its layout checked by adding a row here.
const ScreenState kScreens[] = {
    {"Consent", Player::New, "--country us --offline", "wait 2\n", {ConsentScene::kStart}},
    {"LanguageChoice", Player::New, "--country us --offline --market 1",
     "wait 2\ntap ConsentAccept\nwait 0.3\ntap ConsentStart\nwait 2\n", {LanguageChoiceScene::kPersian}},
    {"NoLanguageRecord", Player::New, "--country ir --offline --market 3", "wait 8\n", {LanguageOverlayView::kQuit}},
    {"Menu", Player::Level9, kOffline, "wait 3\n", {ChapterListView::kPlay, FreeCoinsView::kButton}},
    {"Menu_NativeCard", Player::Level17, "--country ir", "wait 3\n", {NativeCardView::kCard}},
    {"Menu_BigNativeCard", Player::Level17, "--country ir", "wait 3\n" + Tap(NativeCardView::kCard) + "wait 1\n",
     {NativeCardView::kBigCard}},
    {"Menu_Challenge", Player::Level40, kOnTheDay, "wait 3\n", {ChallengeButtonView::kButton, FreeCoinsView::kButton}},
    {"Menu_UpdateAndNativeCard", Player::Level17, "--country ir", "until " + std::string(UpdateButtonView::kButton) + " 10\nwait 1\n",
     {UpdateButtonView::kButton, NativeCardView::kCard}, Setting::NewerVersionHost},
    {"Menu_Banner", Player::Level9, "--country ir", "until " + std::string(BannerPanelView::kClose) + " 20\n",
     {BannerPanelView::kPanel}, Setting::ServedHost},
    {"Menu_DailyChests", Player::Level9, "--country ir", "until DailyChest_0 15\n", {DailyBonusView::kPanel},
     Setting::BonusDueHost},
    // The native card under what opens over the menu by itself.
    {"Menu_DailyChests_NativeCard", Player::Level17, "--country ir", "until DailyChest_0 15\nwait 1\n",
     {DailyBonusView::kPanel, NativeCardView::kCard}, Setting::BonusDueHost},
    {"Menu_Banner_NativeCard", Player::Level17, "--country ir", "until " + std::string(BannerPanelView::kClose) + " 20\n",
     {BannerPanelView::kPanel, NativeCardView::kCard}, Setting::ServedHost},
    {"Menu_DailyChestOpened", Player::Level9, "--country ir", "until DailyChest_0 15\ntap DailyChest_0\nwait 4\n",
     {DailyBonusView::kOk, DailyBonusView::kAgain}, Setting::BonusDueHost},
    {"Menu_FreeCoins", Player::Level9, kOffline, "wait 3\n" + Tap(FreeCoinsView::kButton) + "wait 1\n", {FreeCoinsView::kPanel}},
    {"Menu_ChallengePanel", Player::Level40, kOnTheDay, "wait 3\n" + Tap(ChallengeButtonView::kButton) + "wait 1\n",
     {ChallengePanelView::kPanel}},
    {"Menu_Chapters", Player::Level9, kOffline, "wait 3\n" + Tap(ChapterListView::kChapters) + "wait 1\n", {"Chapter_1"}},
    {"Menu_Levels", Player::Level9, kOffline,
     "wait 3\n" + Tap(ChapterListView::kChapters) + "wait 1\ntap Chapter_1\nwait 1\n", {"Level_1"}},
    {"Menu_Dialog", Player::Level9, kOffline, "wait 3\n" + Tap(SupportButtonsView::kSupport) + "wait 1\n",
     {MessagePanelView::kOk}},
    {"Level_FirstTutorial", Player::New, kOffline, "wait 3\n", {"Tutorial_0"}},
    {"Level", Player::Level9, kOffline, ToTheLevel(), {LevelHudView::kMenuButton, LevelHudView::kChaptersButton,
                                                      ShareButtonsView::kLevel, HintButtonsView::kHint}},
    {"Level_Interstitial", Player::Level9, "--country ir",
     ToTheLevel() + "pause\nwait 31\nresume\nuntil " + platform::SimAdOverlay::kRootName + " 5\n",
     {platform::SimAdOverlay::kCloseName}},
    {"Level_Book", Player::Level9, kOffline, ToTheLevel() + Tap(WordBookView::kButton) + "wait 1\n", {WordBookView::kPanel}},
    {"Level_PrizeWheel", Player::Level9, "--country ir", "wait 2.2\ntap PlayButton\nuntil " + std::string(PrizeWheelView::kStart) + " 10\n",
     {PrizeWheelView::kStart}, Setting::BonusDueLateHost},
    {"Level_Completed", Player::Level9, kOffline, ToTheLevel() + "{solve}until " + std::string(CompletedPanelView::kNextLevel) + " 10\n",
     {CompletedPanelView::kNextLevel, ShareButtonsView::kNextLevel}},
    {"Level_ChapterCompleted", Player::ChapterEnd, kOffline,
     ToTheLevel() + "{solve}until " + std::string(CompletedPanelView::kChapterChest) + " 10\n",
     {CompletedPanelView::kChapterChest, CompletedPanelView::kNextChapter}},
    {"Level_Rating", Player::SecondChapterEnd, kOffline, ToTheLevel() + "{solve}until " + std::string(RatingPanelView::kRate) + " 10\n",
     {RatingPanelView::kRate, RatingPanelView::kLater}},
    {"Challenge", Player::Level40, kOnTheDay, Challenge(), {ChallengePlayView::kSpecialWords}},
    {"Challenge_SpecialWords", Player::Level40, kOnTheDay, Challenge() + Tap(ChallengePlayView::kSpecialWords) + "wait 1\n",
     {ChallengePlayView::kSpecialWordsClose}},
    {"Challenge_Result", Player::Level40, kOnTheDay, LostRound(), {ChallengePlayView::kReplay, ChallengePlayView::kShare}},
};

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenControls, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenState>& info) { return std::string(info.param.name); });

}  // namespace

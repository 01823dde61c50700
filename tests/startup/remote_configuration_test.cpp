/*
 * Tests the game's load of its server settings from start to end: a coroutine asks the primary
 * host, then the mirror, then falls back on a built-in copy, and the tests read the outcome from
 * static game state, the update button and the server's dialog. Scripted cases step frames against
 * a fake HTTP client; the NetworkFault cases use curl and loopback servers instead. Because the
 * state is static, SetUp resets it, and a test that wants a second full load clears FirstLoad and
 * loadMessageData itself. Load returns once settings are applied, while the dialog part may still
 * be running; Settle waits for that part.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/core/message_panel_view.h"
#include "app/startup/update_button_view.h"
#include "core/content_json.h"
#include "core/message_script.h"
#include "core/text_limits.h"
#include "core/utf8_text.h"
#include "framework/ui_factory.h"
#include "platform/curl/curl_http_client.h"
#include "platform/doubles/fake_device.h"
#include "platform/doubles/fake_http_client.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/http_client.h"
#include "platform/settings.h"
#include "screen/game_manager.h"
#include "startup/get_com.h"
#include "startup/remote_settings.h"
#include "startup/services.h"
#include "support/loopback_server.h"
#include "support/scripted_hosts_fixture.h"

namespace {

using GameServer::Services;
using nlohmann::json;

// Has no leading slash, because the tests append it straight to a host constant; the loopback test
// spells out its own path with one.
constexpr const char* kFile = "server/niso/niso_bazaar.json";

// The default version is the one at which the load takes the new record and hides the update
// button. A higher one, such as "Version 1.1", makes an online load take the old record instead.
json Record(int hintGame, const std::string& version = "Version 1.0") {
  return {{"last_version", version}, {"hint_game", hintGame}};
}
// With the old record left empty, an expected hint value can only have come from the new one.
std::string File(const json& newMessage, const json& oldMessage = json::object()) {
  return json{{"old_message", oldMessage}, {"new_message", newMessage}}.dump();
}

// The menu of the game with a scripted network, a device and the game's clock; each test starts
// one load by hand, as the menu does.
class RemoteConfigurationTest : public ScriptedHostsFixture {
 protected:
  // The flags below are statics that outlive a test, so a load finished by one test would
  // otherwise look finished to the next one in the same process.
  void SetUp() override {
    ScriptedHostsFixture::SetUp();
    Services::FirstLoad = false;
    Services::loadMessageData = false;
    Services::startupServerTime = false;
    Services::lastLoad = {};
    // A known starting value: most cases serve another number, such as 150 or 170, so their checks
    // cannot pass on what was there before.
    GameCenter::hint_org = 120;
    RemoteSettings::offer_store.reset();
    MessageScript::openMessage = false;
    savedRoot = engine::Resources::Root();
  }
  void TearDown() override {
    // The comparison matters: unless BuiltIn has switched the root, it still names the original
    // resource folder, and remove_all would delete that. The deletion also has to come before
    // SetRoot, after which Root() no longer names the temporary folder.
    if (engine::Resources::Root() != savedRoot) std::filesystem::remove_all(engine::Resources::Root());
    engine::Resources::SetRoot(savedRoot);
    MessageScript::openMessage = false;
    ScriptedHostsFixture::TearDown();
  }

  // Hides the base's Serve, so the call inside has to name the base; unqualified, the lookup would
  // stop at this three-argument version.
  void Serve(const std::string& host, const std::string& path, const std::string& body) {
    ScriptedHostsFixture::Serve(host + path, body);
  }
  // Starts a load and runs frames until its settings are applied (or `seconds` of game time pass).
  void Load(double seconds = 10) {
    // The limit is counted in frames, 60 to a second, so Load(5.5) runs at most 330. If
    // loadMessageData is still true from an earlier load, the loop ends before its first frame and
    // the caller would see old settings, which is why tests reset it before a repeat.
    GameManager::Core->StartCoroutine(Services::ServerMessageUpdate());
    for (int i = 0; i < seconds * 60 && !Services::loadMessageData; ++i) Frame();
  }
  // Runs frames until the load, its dialog part included, has ended.
  void Settle() {
    // The cap of 1200 frames turns a load that hangs into a failed assertion. That assertion
    // leaves only this helper, so the calling test still runs on.
    for (int i = 0; i < 20 * 60 && Services::Loading(); ++i) Frame();
    ASSERT_FALSE(Services::Loading());
    Frames(1);
  }
  // A resource folder that holds the built-in copy of a market.
  void BuiltIn(const std::string& text, const std::string& market = "bazaar") {
    // One folder per process: ctest runs the tests of this file side by side.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("niso_builtin_" + std::to_string(::getpid()));
    // Accepts a folder that already exists, so a test can call BuiltIn once for each market and
    // keep both copies under one root.
    std::filesystem::create_directories(root);
    // The stream is a temporary: it is closed at the end of this statement, so the text is on disk
    // before a load reads it.
    std::ofstream(root / ("UIMessages_" + market + ".json")) << text;
    engine::Resources::SetRoot(root);
  }
  // A missing button counts as not shown, so a false result does not prove that the button object
  // exists.
  bool UpdateShown() {
    engine::GameObject* button = GameManager::Core->levelStartUp.updateButton;
    return button && button->activeSelf();
  }
  std::filesystem::path savedRoot;
};

TEST_F(RemoteConfigurationTest, ThePrimaryHostsFileIsAppliedAndItsDateBecomesTheGamesClock) {
  Serve(kPrimary, kFile, File(Record(150)));
  Load();
  ASSERT_TRUE(Services::loadMessageData);
  EXPECT_EQ(Services::lastLoad.source, "primary");
  EXPECT_EQ(Services::lastLoad.serverDate, "2026-12-23T10:00:00Z");
  EXPECT_TRUE(Services::startupServerTime);
  // Compares bare tick counts, so the game's clock has to hold the parsed header value in the same
  // unit.
  EXPECT_EQ(GameCenter::global_date.time_since_epoch().count(), *platform::ParseHttpDate(kServerDate));
  EXPECT_EQ(GameCenter::hint_org, 150);
  EXPECT_EQ(GameManager::Core->hints.hintCoins(), 150);
  EXPECT_FALSE(UpdateShown());
  // A usable primary answer ends the search, so the mirror must not even be asked.
  EXPECT_EQ(http.RequestsFor(std::string(kMirror) + kFile), 0);
}

TEST_F(RemoteConfigurationTest, ASecondLoadStartedDuringTheFirstEndsAtOnce) {
  // The request stays blocked until ReleaseBlocking, which keeps the first load waiting while the
  // second one starts.
  http.HoldBlocking(std::string(kPrimary) + kFile);
  Serve(kPrimary, kFile, File(Record(150)));
  // Started by hand rather than with Load, so that one frame can set the first load going before
  // the second begins.
  GameManager::Core->StartCoroutine(Services::ServerMessageUpdate());
  Frame();
  Load(1);  // the menu's start while the boot's load waits on the primary
  http.ReleaseBlocking(std::string(kPrimary) + kFile);
  Settle();
  // One request for two started loads shows that the second ended without asking the host. Its 60
  // frames stay well below the six seconds after which the primary would be given up.
  EXPECT_EQ(http.RequestsFor(std::string(kPrimary) + kFile), 1);
  EXPECT_EQ(GameCenter::hint_org, 150);
}

TEST_F(RemoteConfigurationTest, AnEmptyOrUnusableAnswerOfThePrimaryFallsToTheMirror) {
  // The last body is valid JSON but its new record names no version, so it is refused whole and
  // its hint value of 5 must not get through.
  const std::string primaryAnswers[] = {"", "<html>oops</html>", R"({"new_message": {"hint_game": 5}})"};
  for (const std::string& answer : primaryAnswers) {
    SCOPED_TRACE(answer);
    http.ClearScripts();
    // Both flags go back to false, or Load would return at once on the result of the round before.
    Services::FirstLoad = Services::loadMessageData = false;
    // The empty entry stands for a 404 status, not for a served empty body.
    if (answer.empty())
      http.Script(std::string(kPrimary) + kFile, Status(404));
    else
      Serve(kPrimary, kFile, answer);
    Serve(kMirror, kFile, File(Record(170)));
    Load();
    EXPECT_EQ(Services::lastLoad.source, "mirror");
    EXPECT_EQ(GameCenter::hint_org, 170);
  }
}

// Two loads of 5.5 and 2 seconds bracket the six-second limit: at 5.5 the primary is still being
// waited for, and at 7.5 the mirror's record has been applied.
TEST_F(RemoteConfigurationTest, ASilentPrimaryIsLeftAfterSixSecondsAndTheLoadCountsAsOffline) {
  http.HoldBlocking(std::string(kPrimary) + kFile);
  json mirror = Record(180, "Version 2.0");  // a newer version and a dialog: neither is shown offline
  mirror["enabled"] = true;
  mirror["message_file"] = "message_welcome.txt";
  Serve(kMirror, kFile, File(mirror, Record(190)));
  Serve(kPrimary, "server/niso/message_welcome.txt", "سلام");
  Load(5.5);
  EXPECT_FALSE(Services::loadMessageData) << "still waiting on the primary";
  // The load started here ends at once, as the first is still under way; its frames are what carry
  // the first one past the limit.
  Load(2);
  ASSERT_TRUE(Services::loadMessageData);
  EXPECT_EQ(Services::lastLoad.source, "mirror");
  EXPECT_EQ(GameCenter::hint_org, 180) << "offline: the new record, whatever version it names";
  EXPECT_FALSE(UpdateShown());
  // The dialog part has to be over before the flag is read, or false could just mean that the
  // dialog had not come up yet.
  Settle();
  EXPECT_FALSE(MessageScript::openMessage);
  http.ReleaseBlocking(std::string(kPrimary) + kFile);
}

// Covers two ways to the built-in copy: a device without network, where no request may be sent,
// and a reachable network whose two hosts both give unusable bodies.
TEST_F(RemoteConfigurationTest, WithoutNetworkOrAnswersTheBuiltInCopyIsUsed) {
  BuiltIn(File(Record(130)));
  device.reachable = false;
  Load();
  EXPECT_EQ(Services::lastLoad.source, "builtin");
  EXPECT_EQ(GameCenter::hint_org, 130);
  EXPECT_TRUE(http.Requests().empty());

  device.reachable = true;
  Services::FirstLoad = Services::loadMessageData = false;
  Serve(kPrimary, kFile, "garbage");
  Serve(kMirror, kFile, "");
  // Without this reset, the 130 left by the first half would satisfy the last check even if the
  // second load applied nothing.
  GameCenter::hint_org = 120;
  Load();
  EXPECT_EQ(Services::lastLoad.source, "builtin");
  EXPECT_EQ(GameCenter::hint_org, 130);
}

// An offline load of a Myket build reads the Myket copy, which keeps the build on its own file and
// link for the loads that follow.
TEST_F(RemoteConfigurationTest, EachMarketHasItsOwnBuiltInCopy) {
  // The differing hint values and links tell which file was read: 130 means the bazaar copy and
  // 140 the Myket one.
  json bazaar = Record(130), myket = Record(140);
  bazaar["ShareURL"] = "https://niso.example.com/get/bazaar";
  myket.update({{"ShareURL", "https://niso.example.com/get/myket"}, {"myket_billing_support", true}});
  BuiltIn(File(bazaar));
  BuiltIn(File(myket), "myket");
  // This flag alone selects the market before the load; the record then has to keep it set through
  // myket_billing_support, or ConfigFile would name another market's file afterwards.
  GameCenter::MyketAccess = true;
  device.reachable = false;
  Load();
  EXPECT_EQ(GameCenter::hint_org, 140);
  EXPECT_EQ(GameCenter::ShareURL, "https://niso.example.com/get/myket");
  EXPECT_TRUE(GameCenter::MyketAccess);
  EXPECT_EQ(Services::ConfigFile(), "server/niso/niso_myket.json");
  // The flag is static and RemoteConfigurationTest::SetUp does not set it, so the test puts it
  // back for the cases that follow.
  GameCenter::MyketAccess = false;
}

TEST_F(RemoteConfigurationTest, AMissingBuiltInCopyLeavesTheSettingsAsTheyAre) {
  // Called only to point the resource root at a folder that exists; the file it writes is removed
  // on the next line, which leaves the root without a copy for this market.
  BuiltIn("");
  std::filesystem::remove(engine::Resources::Root() / "UIMessages_bazaar.json");
  device.reachable = false;
  GameCenter::hint_org = 125;
  // Load would wait on loadMessageData, but this test follows the end of the load through
  // FirstLoad, so it steps a few frames by hand.
  GameManager::Core->StartCoroutine(Services::ServerMessageUpdate());
  Frames(5);
  EXPECT_TRUE(Services::FirstLoad);
  EXPECT_EQ(GameCenter::hint_org, 125);
}

TEST_F(RemoteConfigurationTest, AnOlderBuildTakesTheOldRecordAndShowsTheUpdateButton) {
  // The server's 1.1 is above the running build's version, so the load must take 110 from the old
  // record and not 200 from the new one.
  Serve(kPrimary, kFile, File(Record(200, "Version 1.1"), Record(110)));
  Load();
  EXPECT_EQ(GameCenter::hint_org, 110);
  EXPECT_TRUE(UpdateShown());
  EXPECT_TRUE(Services::updateButton);
}

// Follows one offer through three loads: saved at first, kept on the second because its id is
// unchanged, and removed on the third.
TEST_F(RemoteConfigurationTest, TheHintOfferIsSavedWithItsDiscountClamped) {
  json m = Record(100);
  m.update({{"hint_offer_active", true},
            {"hint_offer_id", "winter"},
            {"hint_offer_discount", 150},
            {"hint_offer_time", 3600}});
  Serve(kPrimary, kFile, File(m));
  Load();
  const std::optional<storeT> offer = ContentJson::FromJson<storeT>(GameCenter::LoadGame("offst", ""));
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->id, "winter");
  // The served discount of 150 is clamped to 100 before the offer is saved.
  EXPECT_EQ(offer->count, 100);
  EXPECT_EQ(offer->type, "windows");
  EXPECT_FALSE(offer->endTime);
  // The offer's end is counted from the server's clock: 10:00:00 plus the 3600 seconds of
  // hint_offer_time gives 11:00:00.
  EXPECT_EQ(offer->date, "2026-12-23T11:00:00Z");
  EXPECT_GE(GameManager::Core->hints.hintCoins(), 0) << "a hint never pays coins";

  // The same offer again is left alone; an inactive one removes it.
  GameCenter::SaveGame("offst", ContentJson::ToJson(storeT{"windows", false, "winter", 60, 10, "x"}));
  Services::FirstLoad = Services::loadMessageData = false;
  Load();
  // The copy saved above has the same id but a count of 10; a load that wrote the offer anew would
  // have brought it back to 100.
  EXPECT_EQ(ContentJson::FromJson<storeT>(GameCenter::LoadGame("offst", ""))->count, 10);
  http.ClearScripts();
  // This record has no hint_offer_active field at all, and that counts as an inactive offer, so
  // both the saved text and offer_store have to go.
  Serve(kPrimary, kFile, File(Record(100)));
  Services::FirstLoad = Services::loadMessageData = false;
  Load();
  EXPECT_EQ(GameCenter::LoadGame("offst", ""), "");
  EXPECT_FALSE(RemoteSettings::offer_store);
}

TEST_F(RemoteConfigurationTest, AnInstallRewardAndItsMarkAreOneWriteAndABadPackageNamesNoKey) {
  // A saved 10 marks a game whose install is awaited and 12 one that has been paid, so a reward is
  // due only on the step from 10 to 12.
  GameCenter::SaveGame("pelOk", 10);
  GameCenter::SaveGame("com.maker.other", 10);
  const int coins = GameCenter::w_coins();
  Services::PelkoInstalled();
  EXPECT_EQ(GameCenter::w_coins(), coins) << "not installed yet";
  // The key gogc is listed as installed too, so that nothing but the check of the name itself can
  // stop the payment tried at the end.
  device.installed = {"com.nodo3.pelko", "com.maker.other", "gogc"};
  Services::PelkoInstalled();
  EXPECT_EQ(GameCenter::LoadGame("pelOk", 0), 12);
  EXPECT_EQ(GameCenter::w_coins(), coins + GameCenter::hint_org);
  // The mark and the coin balance must land in one transaction. Written apart, an interruption
  // between them could leave a reward paid but unmarked, and so paid again, or marked but unpaid.
  EXPECT_EQ(store.lastTransaction, (std::vector<std::string>{"pelOk", "gogc"}));
  Services::PelkoInstalled();
  EXPECT_EQ(GameCenter::w_coins(), coins + GameCenter::hint_org) << "paid once";

  Services::OtherGamesInstalled("com.maker.other", "دیگری");
  EXPECT_EQ(GameCenter::LoadGame("com.maker.other", 0), 12);
  EXPECT_EQ(GameCenter::w_coins(), coins + 2 * GameCenter::hint_org);
  // The balance is stored encrypted under this very key. If the name passed as a package, the
  // install mark would be written over the coins, so the balance has to read 5 afterwards.
  GameCenter::SaveGame("gogc", GameCenter::SetEncrypt("5"));
  Services::OtherGamesInstalled("gogc", "سکه");
  EXPECT_EQ(GameCenter::w_coins(), 5) << "the balance's own key is no package";
}

struct DialogCase {
  // Becomes the last part of the generated test name, so it may hold only letters, digits and
  // underscores and must differ between cases.
  std::string name;
  // These go into message_id, message_file and button_event of the served record; shownId differs
  // from id where the load replaces an id it does not accept.
  std::string id, file, link;
  std::string shownId;      // empty: no dialog
  std::string openedLink;   // empty: nothing opened on OK
};

class ServerDialog : public RemoteConfigurationTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(ServerDialog, ShowsTheMessageFileAndAnswersOnlyAsAServerDialogMay) {
  const DialogCase& c = GetParam();
  json m = Record(120);
  m.update({{"enabled", true},
            {"replay", 2},
            {"message_id", c.id},
            {"message_title", "خبر"},
            {"message_text", "سلام"},
            {"message_file", c.file},
            {"message_button", "باشه"},
            {"button_event", c.link}});
  Serve(kPrimary, kFile, File(m));
  Serve(kPrimary, "server/niso/" + c.file, "متن پیام");
  Load();
  Settle();
  // A refused file name must stop the load before it asks for the file, so both the dialog and the
  // request are checked.
  if (c.shownId.empty()) {
    EXPECT_FALSE(MessageScript::openMessage);
    EXPECT_EQ(http.RequestsFor(std::string(kPrimary) + "server/niso/" + c.file), 0) << "no address built from it";
    return;
  }
  ASSERT_TRUE(MessageScript::openMessage);
  EXPECT_EQ(MessageScript::Core->MainDialog->EventId, c.shownId);
  EXPECT_EQ(MessageScript::Core->MainDialog->Title, "خبر");
  // The body text comes from the fetched message file, not from the record's message_text.
  EXPECT_EQ(MessageScript::Core->MainDialog->NewText, "متن پیام");
  MessageScript::Core->Button_Ok(*MessageScript::Core->messagePanel);
  Frames(2);
  EXPECT_EQ(device.openedLinks, c.openedLink.empty() ? std::vector<std::string>{}
                                                      : std::vector<std::string>{c.openedLink});
  // Quitting is checked both in the engine and on the device, so an OK that ended the game by
  // either way would fail here.
  EXPECT_FALSE(engine->quitRequested());
  EXPECT_EQ(device.quits, 0);
}

// An id outside the accepted set still shows its dialog, but as CustomOpen, whose OK opens
// nothing. A link of a refused scheme likewise leaves the dialog in place and only drops the
// opening. A file name with a path in it is the one case here that suppresses the dialog
// altogether.
INSTANTIATE_TEST_SUITE_P(
    RemoteConfiguration, ServerDialog,
    ::testing::Values(
        DialogCase{"OpenUrl", "open_url", "message_welcome.txt", "https://niso.example.com/news", "open_url",
                   "https://niso.example.com/news"},
        DialogCase{"OpenUrlRefusesOtherSchemes", "open_url", "message_welcome.txt", "file:///etc/passwd", "open_url",
                   ""},
        DialogCase{"AnIdThatWouldQuitIsPlain", "QuitGame", "message_welcome.txt", "", "CustomOpen", ""},
        DialogCase{"AnIdThatWouldPayIsPlain", "Hints_VideoAds_Open", "message_welcome.txt", "", "CustomOpen", ""},
        DialogCase{"StartGame", "StartGame", "message_welcome.txt", "", "StartGame", ""},
        DialogCase{"OpenChallenge", "OpenChallenge", "message_welcome.txt", "", "OpenChallenge", ""},
        DialogCase{"NextLevel", "VideoAds_CompletedLevel", "message_welcome.txt", "", "VideoAds_CompletedLevel", ""},
        DialogCase{"AFileNameThatLeavesTheFolder", "open_url", "../niso.db", "", "", ""}),
    [](const auto& info) { return info.param.name; });

// A dialog record of the server: `id`, its message file served, shown on every load.
json DialogRecord(const std::string& id) {
  // 120 is also what SetUp gives hint_org, so this record changes nothing but the dialog.
  json m = Record(120);
  m.update({{"enabled", true}, {"message_id", id}, {"message_file", "message_welcome.txt"}});
  return m;
}

TEST_F(RemoteConfigurationTest, AServerDialogOpenChaptersOpensTheChapterListOnOk) {
  Serve(kPrimary, kFile, File(DialogRecord("OpenChapters")));
  Serve(kPrimary, "server/niso/message_welcome.txt", "متن");
  Load();
  Settle();
  ASSERT_TRUE(MessageScript::openMessage);
  EXPECT_EQ(MessageScript::Core->MainDialog->EventId, "OpenChapters");
  MessageScript::Core->Button_Ok(*MessageScript::Core->messagePanel);
  // The chapter list may need several frames to open, so the loop polls for up to 300 and leaves
  // as soon as the list is active; the check after it decides the result.
  for (int i = 0; i < 300 && !GameManager::Core->chapterMenu.chapterManager.chapterRoot->activeInHierarchy(); ++i)
    Frames(1);
  EXPECT_TRUE(GameManager::Core->chapterMenu.chapterManager.chapterRoot->activeInHierarchy());
}

// The dialog waits while a panel holds the screen (the daily prize wheel, say), and shows once it
// has closed.
TEST_F(RemoteConfigurationTest, AServerDialogWaitsForAPanelOpenOverTheScreen) {
  // The panel has to stand before the load starts, so that it is already open when the dialog is
  // ready to show.
  engine::GameObject& wheel = UiFactory::DimmedPanel(UiFactory::Canvas(*engine->scenes().active()), "Wheel");
  Serve(kPrimary, kFile, File(DialogRecord("CustomOpen")));
  Serve(kPrimary, "server/niso/message_welcome.txt", "متن");
  Load();
  for (int i = 0; i < 4 * 60; ++i) Frame();
  // The message file is fetched although the panel is open, so only the showing waits, and the
  // four seconds of frames were enough for the dialog to be ready.
  EXPECT_EQ(http.RequestsFor(std::string(kPrimary) + "server/niso/message_welcome.txt"), 1);
  EXPECT_FALSE(MessageScript::openMessage) << "not over the panel";
  EXPECT_TRUE(Services::Loading()) << "the dialog still waits";
  wheel.SetActive(false);
  Frames(2);
  EXPECT_TRUE(MessageScript::openMessage);
}

// A message file that takes its time holds neither the next load back nor shows over the newer
// load's settings once it arrives.
TEST_F(RemoteConfigurationTest, ASlowMessageFileDoesNotHoldTheNextLoadBack) {
  const std::string message = std::string(kPrimary) + "server/niso/message_welcome.txt";
  // Only the message file is held; the configuration file answers at once, so the settings are
  // applied while the dialog part is still waiting.
  http.HoldBlocking(message);
  Serve(kPrimary, kFile, File(DialogRecord("CustomOpen")));
  Serve(kPrimary, "server/niso/message_welcome.txt", "متن");
  Load();
  ASSERT_TRUE(Services::loadMessageData);
  Frames(30);
  ASSERT_TRUE(Services::Loading()) << "the message file is on its way";

  http.ClearScripts();
  Serve(kPrimary, kFile, File(Record(175)));
  Serve(kPrimary, "server/niso/message_welcome.txt", "متن");
  Services::FirstLoad = false;  // a level screen opened; the menu comes next
  Services::loadMessageData = false;
  // Unlike a load started while the first still waits for its settings, this one runs in full even
  // though the earlier dialog part has not ended.
  Load();
  EXPECT_TRUE(Services::loadMessageData);
  EXPECT_EQ(GameCenter::hint_org, 175);
  http.ReleaseBlocking(message);
  // Gives the first load's late file time to arrive, so the next check shows that its dialog was
  // dropped and not merely delayed.
  Settle();
  EXPECT_FALSE(MessageScript::openMessage) << "the newer load shows no dialog";
}

// Once a start that never ended: the number pass recursed once a level of a field no record reads.
TEST_F(RemoteConfigurationTest, AFileNestedPastAnyRecordGivesWayToTheMirror) {
  // The brackets balance, so the body is well-formed JSON, and its new record names a version; the
  // depth is the only reason to turn to the mirror.
  const std::string nested = std::string(100'000, '[') + std::string(100'000, ']');
  Serve(kPrimary, kFile, R"({"old_message": {"message_title": )" + nested + R"(}, "new_message": {"last_version": "Version 1.0"}})");
  Serve(kMirror, kFile, File(Record(170)));
  Load();
  EXPECT_EQ(Services::lastLoad.source, "mirror");
  EXPECT_EQ(GameCenter::hint_org, 170);
}

// Laying out a 2 MB title and text once took two minutes: the dialog shows what its place holds.
TEST_F(RemoteConfigurationTest, TheDialogsLongTextsAreCutToTheirPlaces) {
  std::string letters;
  // Each letter takes two bytes in UTF-8, so the string is 200,000 bytes long.
  for (int i = 0; i < 100'000; ++i) letters += "پ";
  json m = Record(120);
  m.update({{"enabled", true},
            {"message_id", "CustomOpen"},
            {"message_title", letters},
            {"message_text", letters},
            {"message_file", "message_long.txt"},
            {"message_button", letters}});
  Serve(kPrimary, kFile, File(m));
  // The single leading byte moves the letters to odd offsets, so a cut at an even limit would
  // split one.
  Serve(kPrimary, "server/niso/message_long.txt", "x" + letters);
  Load();
  Settle();
  ASSERT_TRUE(MessageScript::openMessage);
  const DialogBox& shown = *MessageScript::Core->MainDialog;
  const struct {
    const char* part;
    // A reference into the live dialog, not a copy, so the table reads what the dialog holds.
    const std::string& text;
    std::size_t limit;
  } parts[] = {{"title", shown.Title, TextLimits::kDialogTitle},
               {"heading", shown.NewTitle, TextLimits::kDialogHeading},
               {"text", shown.NewText, TextLimits::kDialogText},
               {"button", shown.VerifyText, TextLimits::kDialogButton}};
  for (const auto& p : parts) {
    SCOPED_TRACE(p.part);
    EXPECT_LE(p.text.size(), p.limit);
    // A cut at a letter boundary loses at most one byte, because the letters are two bytes long. A
    // shorter text would mean that more was cut than needed.
    EXPECT_GE(p.text.size(), p.limit - 1);
    EXPECT_TRUE(IsUtf8Text(p.text));
  }
}

TEST_F(RemoteConfigurationTest, ReplayTwoShowsAnAnsweredDialogOnTwoLoadsAndNotOnTheThird) {
  json m = Record(120);
  m.update({{"enabled", true},
            {"replay", 2},
            {"message_id", "CustomOpen"},
            {"message_file", "message_welcome.txt"},
            {"start_date", "2026-12-01T00:00:00Z"},
            {"end_date", "2027-01-01T00:00:00Z"}});
  Serve(kPrimary, kFile, File(m));
  Serve(kPrimary, "server/niso/message_welcome.txt", "متن");
  const bool shown[] = {true, true, false};  // the second load clears the answered mark
  // Loads one and two each show the dialog and have it answered; by the third, both showings that
  // replay allows are used up. The server's date lies between start_date and end_date throughout,
  // so the dates do not hide it.
  for (int load = 0; load < 3; ++load) {
    SCOPED_TRACE(load + 1);
    Services::FirstLoad = Services::loadMessageData = false;
    // The flag would otherwise stay true from the round before and hide a dialog that failed to
    // show.
    MessageScript::openMessage = false;
    Load();
    Settle();
    EXPECT_EQ(MessageScript::openMessage, shown[load]);
    if (MessageScript::openMessage) {
      MessageScript::Core->Button_Ok(*MessageScript::Core->messagePanel);
      Frames(2);
      // The answered mark is the record's start_date, not its message_id.
      EXPECT_EQ(GameCenter::LoadGame("DialogServer", ""), "2026-12-01T00:00:00Z") << "answered";
    }
  }
}

// --- the same load over a real network path: the curl client and loopback hosts ---

struct NetworkCase {
  std::string name;
  // How the primary host answers the configuration file; "closed" for a port nobody listens on.
  std::string primary;
  std::string source;  // where the settings came from
  bool offline;        // the load counted as offline (no update button although the mirror names 9.9)
};

class NetworkFault : public RemoteConfigurationTest, public ::testing::WithParamInterface<NetworkCase> {};

TEST_P(NetworkFault, TheMirrorOrTheBuiltInCopyStandsInAndTheGamePlaysOn) {
  const NetworkCase& c = GetParam();
  const std::string file = "/server/niso/niso_bazaar.json";
  // Both records hold 160, so the number names the primary as the source whichever of them is
  // taken.
  const std::string good = File(Record(160), Record(160));
  // A byte every 200 ms, for longer than any limit of the load (the client's own is 30 s).
  const auto trickle = [](LoopbackServer& host, httplib::Response& res) {
    res.set_chunked_content_provider("application/json", [&host](std::size_t offset, httplib::DataSink& sink) {
      // The offset grows by one with each byte sent, so the body ends after 200 bytes, which is
      // 200 times 200 ms or 40 seconds.
      if (offset >= 200) {
        sink.done();
        return true;
      }
      host.Hold(std::chrono::milliseconds(200));
      return sink.write(" ", 1);
    });
  };
  // The handler uses primary inside its own initializer; that works because it captures by
  // reference and only runs once a request arrives.
  LoopbackServer primary([&](httplib::Server& s) {
    s.Get(file, [&](const httplib::Request&, httplib::Response& res) {
      if (c.primary == "both trickle") return trickle(primary, res);
      // Seven seconds is one more than the load waits for a host, so this good answer comes too
      // late to count.
      if (c.primary == "late") primary.Hold(std::chrono::milliseconds(7000));
      if (c.primary != "no date") res.set_header("Date", kServerDate);
      res.set_content(good, "application/json");
      if (c.primary == "404") res.status = 404;
      if (c.primary == "garbage") res.set_content("\x89PNG\r\n garbage", "application/json");
      // Leading spaces are legal JSON, so this body would parse if it were read whole; the
      // client's cap of 1 MiB is what turns it down.
      if (c.primary == "too big") res.set_content(std::string(2 * 1024 * 1024, ' ') + good, "application/json");
      if (c.primary == "utf-16") {
        std::string bytes = "\xFF\xFE";
        // Adds a zero byte after each character, which is little-endian UTF-16 for plain ASCII
        // text. The braces matter: with parentheses the character would be taken as a repeat
        // count.
        for (char ch : good) bytes += std::string{ch, '\0'};
        res.set_content(bytes, "application/json");
      }
    });
  });
  LoopbackServer mirror([&](httplib::Server& s) {
    s.Get(file, [&](const httplib::Request&, httplib::Response& res) {
      res.set_header("Date", kServerDate);
      if (c.primary == "both trickle") return trickle(mirror, res);
      // Version 9.9 is newer than the build, so an online load takes 175 from the old record,
      // while an offline one ignores the version and takes 170.
      res.set_content(File(Record(170, "Version 9.9"), Record(175)), "application/json");
    });
  });
  platform::CurlHttpClient curl;
  curl.SetMaxBodyBytes(1024 * 1024);
  platform::ServiceHub::Get().http = &curl;
  settings.Set("primary_host", c.primary == "closed" ? "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/"
                                                     : primary.Url("/"));
  settings.Set("mirror_host", c.primary == "both down" ? "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/"
                                                       : mirror.Url("/"));
  // Both hosts get the same closed port, which leaves the built-in copy as the only source.
  if (c.primary == "both down") settings.Set("primary_host", settings.GetString("mirror_host"));
  BuiltIn(File(Record(130)));

  // When both hosts trickle, the load spends six seconds on each, 12 in all, so 15 leaves room for
  // the built-in copy to be applied.
  Load(15);
  ASSERT_TRUE(Services::loadMessageData);
  EXPECT_EQ(Services::lastLoad.source, c.source);
  // The number alone tells the path: 160 the primary, 130 the built-in copy, 170 the mirror
  // offline and 175 the mirror online.
  const int expected = c.source == "primary" ? 160 : c.source == "builtin" ? 130 : c.offline ? 170 : 175;
  EXPECT_EQ(GameCenter::hint_org, expected);
  EXPECT_EQ(UpdateShown(), c.source == "mirror" && !c.offline);
  if (c.primary == "late") {
    EXPECT_LT(engine::Time::unscaledTime, 7.f) << "left at the 6-second limit";
  }
  if (c.primary == "both trickle") {
    // Two limits of six seconds make 12, and the remaining second is slack; waiting for the whole
    // bodies would take far longer.
    EXPECT_LT(engine::Time::unscaledTime, 13.f) << "left at each host's 6-second limit";
  }
  primary.Release();
  mirror.Release();
  platform::ServiceHub::Get().http = &http;
}

// A primary that fails quickly, by a closed port, a 404 or a bad body, leaves the load online, so
// the mirror's version still counts. One given up at its time limit makes the load offline even
// though the mirror then answers.
INSTANTIATE_TEST_SUITE_P(
    RemoteConfiguration, NetworkFault,
    ::testing::Values(NetworkCase{"Answers", "ok", "primary", false},
                      NetworkCase{"Utf16WithAByteOrderMark", "utf-16", "primary", false},
                      NetworkCase{"PortClosed", "closed", "mirror", false},
                      NetworkCase{"AnswersAfterSevenSeconds", "late", "mirror", true},
                      NetworkCase{"NoDateHeader", "no date", "mirror", false},
                      NetworkCase{"NotFound", "404", "mirror", false},
                      NetworkCase{"BodyOverTheCap", "too big", "mirror", false},
                      NetworkCase{"Garbage", "garbage", "mirror", false},
                      NetworkCase{"BothHostsDown", "both down", "builtin", true},
                      NetworkCase{"BothHostsTrickle", "both trickle", "builtin", true}),
    [](const auto& info) { return info.param.name; });

}  // namespace

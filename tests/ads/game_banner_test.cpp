// The promotion banner against two loopback hosts: when it is due, which app it promotes, and every
// way the hosts or their files can let it down.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/level/chapter_list_view.h"
#include "app/scenes/scene_list.h"
#include "core/game_center.h"
#include "framework/panel_turns.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/software_renderer.h"
#include "support/banner_screen_fixture.h"
#include "support/loopback_server.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
namespace fs = std::filesystem;

// Document writes this name into the Package field of its entry, and that match makes the entry
// count. The case that puts another package there ends with "no entry for this app".
constexpr const char* kOwnPackage = "com.nodo3.niso";

// A file that cannot be opened gives an empty string, not an error. The host would then serve that
// picture as an empty body with a good status, since Answer tests only for a null pointer, so a
// wrong path shows up as a failed download.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A PNG wider than any banner needs (the hosts send it under a .jpg name: the bytes decide).
std::string WidePicture() {
  // Only the width passes the limit. With the 2048 named in the expected log line the picture is
  // 2048 + 52 = 2100 wide, while a height of 8 keeps the file small.
  engine::SoftwareRenderer renderer(ServerBanner::kMaxPictureSide + 52, 8);
  renderer.Render(engine::DrawList{});
  // The process id keeps test programs that run at the same time from writing or removing each
  // other's file. Within one process the hosts are built one after another, and each removes the
  // file before the next one writes it.
  const fs::path file = fs::temp_directory_path() / ("niso-wide-" + std::to_string(::getpid()) + ".png");
  renderer.WritePng(file.string());
  std::string bytes = ReadFile(file);
  fs::remove(file);
  return bytes;
}

json Promoted(const std::string& package, std::vector<std::string> sprites, bool button = false) {
  return {{"Show", true},
          {"Button", button},
          {"Install", package},
          {"Url", "market://details?id=" + package},
          {"Sprite", sprites}};
}

// The promotion file with one entry for this game, promoting `banners`.
json Document(int replay, json banners) {
  // The extra pair of braces around the entry makes Content an array of one object, so tests reach
  // the entry as Content[0]. Button is likewise an array, here with a single label.
  return {{"Enabled", true},
          {"Content", {{{"Enabled", true}, {"Package", kOwnPackage}, {"Replay", replay}, {"Banner", banners}}}},
          {"Button", {"نصب"}}};
}

// A host of the maker: the promotion file (none: 404) and pictures by name, each request counted.
class PromotionHost {
 public:
  // Members are built before this body runs, server_ included. The map is filled without the lock
  // because nobody can have asked for Url() before the constructor returns; after that only the
  // handlers read it.
  PromotionHost() {
    pictures_["pelko_1"] = ReadFile(fs::path(NISO_SOURCE_DIR) / "server/banners/contents/pelko_1.jpg");
    pictures_["rangineh_1"] = ReadFile(fs::path(NISO_SOURCE_DIR) / "server/banners/contents/rangineh_1.jpg");
    pictures_["jadvaneh_1"] = ReadFile(fs::path(NISO_SOURCE_DIR) / "server/banners/contents/jadvaneh_1.jpg");
    // Served under a .jpg name with a good status, so the download itself succeeds and only the
    // decoding can fail.
    pictures_["text"] = "this is no picture";
    pictures_["wide"] = WidePicture();
  }

  // An empty document means the host has no promotion file and answers 404, which is also the
  // state of a new host. The lock is needed because the handlers read document_ on the server's
  // threads.
  void Serve(const std::string& document) {
    std::lock_guard lock(mutex_);
    document_ = document;
  }
  // Requests of the file or of pictures wait (until the host goes) instead of being answered.
  void Hold(bool documents, bool pictures) {
    // A handler reads its flag once, as the request comes in, so a change here affects later
    // requests and releases none that already wait.
    holdDocuments_ = documents;
    holdPictures_ = pictures;
  }
  // Counts arrivals, not answers: a request that is held or ends in a 404 is included, because the
  // handler adds it before doing anything else.
  int documents() const { return documents_; }
  int pictureRequests() const { return pictureRequests_; }
  // Every path asked for, in order.
  std::vector<std::string> paths() const {
    // Returns a copy, so a caller can walk the list while requests still come in. A held request
    // is missing here until its wait ends, although the counters already include it.
    std::lock_guard lock(mutex_);
    return paths_;
  }
  std::string Url() const { return server_.Url("/"); }

 private:
  // A null body stands for a missing file. The handlers call this with mutex_ held, since `body`
  // points into document_ or pictures_, which Serve could otherwise replace while the text is
  // copied into the response.
  void Answer(const httplib::Request& request, httplib::Response& response, const std::string* body) {
    if (body) {
      response.set_content(*body, "application/octet-stream");
    } else {
      response.status = 404;
      response.set_content("not here", "text/plain");
    }
  }

  // Guards document_, pictures_ and paths_ between the test's thread and the server's threads. The
  // counters and the hold flags are atomics instead, so a test can poll them on every frame
  // without the lock.
  mutable std::mutex mutex_;
  std::string document_;
  std::map<std::string, std::string> pictures_;
  std::vector<std::string> paths_;
  std::atomic<int> documents_{0}, pictureRequests_{0};
  std::atomic<bool> holdDocuments_{false}, holdPictures_{false};
  // Declared last on purpose of order: members are built from top to bottom and destroyed in
  // reverse, so the handlers, which capture `this`, find the mutex, the maps and the counters
  // alive from the server's start to its end.
  LoopbackServer server_{[this](httplib::Server& s) {
    // One request a connection, so that stopping the host waits for no idle connection.
    s.set_keep_alive_max_count(1);
    s.Get("/server/banners/banner.json", [this](const httplib::Request& request, httplib::Response& response) {
      ++documents_;
      // The wait comes after the count and before the lock. A test can therefore see that the
      // request arrived while it is still unanswered, and Serve and paths() are not blocked for up
      // to 20 seconds.
      if (holdDocuments_) server_.Hold(20s);
      std::lock_guard lock(mutex_);
      paths_.push_back(request.path);
      Answer(request, response, document_.empty() ? nullptr : &document_);
    });
    // The capture is the bare picture name: "/server/banners/contents/pelko_1.jpg" looks up
    // "pelko_1". A name that is not in the map is answered with 404.
    s.Get(R"(/server/banners/contents/(.+)\.jpg)", [this](const httplib::Request& request, httplib::Response& response) {
      ++pictureRequests_;
      if (holdPictures_) server_.Hold(20s);
      std::lock_guard lock(mutex_);
      paths_.push_back(request.path);
      const auto it = pictures_.find(request.matches[1].str());
      Answer(request, response, it == pictures_.end() ? nullptr : &it->second);
    });
    // Must stay the last route, because the server takes the first pattern that matches and this
    // one matches every path. It records stray requests in paths_ without counting them, so a test
    // can notice a request outside the promotion folder.
    s.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      paths_.push_back(request.path);
      Answer(request, response, nullptr);
    });
  }};
};

// Every test gets two new hosts of its own, and neither has a promotion file until the test calls
// Serve. Visits then run the banner against them, while the fixture's store, clock, device and log
// show what it kept and did.
class GameBannerTest : public BannerScreenFixture {
 protected:
  void SetUp() override {
    BannerScreenFixture::SetUp();
    Hosts(primary.Url(), mirror.Url());
  }

  // A new run of the game on a new install: nothing kept, nothing saved.
  void NewInstall() {
    // These two are static and outlive a screen. Left in place, the next case would reuse the
    // previous case's file, or take the hosts as already asked, and never see the document it
    // serves.
    GameBanner::Nodo3Banner.reset();
    GameBanner::fetched = false;
    // Without the first-run time and the visit counter the next visit is a first visit again. The
    // device's country and installed apps are not touched here; cases that depend on them set them
    // after this call.
    store.DeleteKey(GameBanner::kTimeKey);
    store.DeleteKey(GameBanner::kReplayKey);
    clock.Set(static_cast<double>(*platform::ParseTimeOption(kFirstRun)));
    // A new capture for each case, so that a line logged by an earlier case cannot satisfy a later
    // case's check.
    log = std::make_unique<LogCapture>(4096);
  }

  // The package of the app the banner on show promotes, or "" when none shows.
  std::string ShownPackage() const {
    if (!Shown()) return "";
    const std::string prefix = "market://details?id=";
    // rfind with position 0 only tests whether the link starts with the prefix. A link of another
    // form comes back whole, so a comparison with a package name fails and prints the link.
    return banner->Url.rfind(prefix, 0) == 0 ? banner->Url.substr(prefix.size()) : banner->Url;
  }

  PromotionHost primary, mirror;
};

// With a Replay of 3 the banner shows on visit 1 and then on every third visit after it: 1, 4, 7.
// The kept counter is back at 0 after a visit that showed it, and visit 8 raises it to 1.
TEST_F(GameBannerTest, ShowsOnTheFirstVisitThenOnEveryReplaythVisit) {
  primary.Serve(Document(3, {Promoted("com.nodo3.pelko", {"pelko_1"})}).dump());
  std::vector<int> shownOn;
  for (int visit = 1; visit <= 7; ++visit) {
    Visit();
    if (Shown()) shownOn.push_back(visit);
  }
  EXPECT_EQ(shownOn, (std::vector<int>{1, 4, 7}));
  EXPECT_EQ(store.GetInt(GameBanner::kReplayKey, -1), 0);
  // Fetched once in the run, and one picture each time it showed.
  EXPECT_EQ(primary.documents(), 1);
  // The file is kept for the run but the picture is not: visits 1, 4 and 7 each download it again,
  // and the four visits between them download nothing.
  EXPECT_EQ(primary.pictureRequests(), 3);
  EXPECT_EQ(mirror.documents(), 0);

  Visit();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(store.GetInt(GameBanner::kReplayKey, -1), 1);
}

// Each case makes two visits, one at the first run and one `later` seconds after it. In the
// region, in either letter case, both show. Elsewhere, and with no country known, the second shows
// only from exactly three days on: one second less is still too early.
TEST_F(GameBannerTest, OutsideTheRegionTheBannerWaitsThreeDaysAfterTheFirstRun) {
  primary.Serve(Document(1, {Promoted("com.nodo3.pelko", {"pelko_1"})}).dump());
  struct Case {
    const char* country;
    double later;  // seconds after the first run of the second visit
    bool firstVisit, secondVisit;
  };
  const Case cases[] = {
      {"ir", 0, true, true},
      {"IR", 0, true, true},
      {"de", 0, false, false},
      {"de", 3 * kDay - 1, false, false},
      {"de", 3 * kDay, false, true},
      {"", 3 * kDay, false, true},
      // A clock set back before the first run is no waiting time.
      {"de", -5 * kDay, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.country) + " after " + std::to_string(c.later) + " s");
    NewInstall();
    device.country = c.country;
    // The host lives through all cases and its counter is never reset, so each case compares
    // against the count it started with.
    const int fetchedBefore = primary.documents();
    Visit();
    EXPECT_EQ(Shown(), c.firstVisit);
    const std::string firstRun = store.GetString(GameBanner::kTimeKey, "");
    EXPECT_EQ(firstRun, kFirstRun);
    // The file is fetched only by a visit that may show the banner.
    EXPECT_EQ(primary.documents() - fetchedBefore, c.firstVisit ? 1 : 0);

    // Replay is 1 here, so the visit counter never holds the banner back and the country and the
    // waiting time alone decide the second visit.
    clock.Set(*platform::ParseTimeOption(kFirstRun) + c.later);
    Visit();
    EXPECT_EQ(Shown(), c.secondVisit);
    EXPECT_EQ(store.GetString(GameBanner::kTimeKey, ""), firstRun) << "written once";
  }
}

// With Replay 1 each of the 24 visits is due, so every app that is not installed has many chances
// to come up. The set must hold all of those apps and none of the installed ones.
TEST_F(GameBannerTest, AnInstalledAppIsNeverPromoted) {
  primary.Serve(Document(1, {Promoted("com.nodo3.pelko", {"pelko_1"}), Promoted("com.nodo3.rangineh", {"rangineh_1"}),
                             Promoted("com.nodo3.jadvaneh", {"jadvaneh_1"})})
                    .dump());
  struct Case {
    std::set<std::string> installed;
    std::set<std::string> promoted;
  };
  const Case cases[] = {
      {{}, {"com.nodo3.pelko", "com.nodo3.rangineh", "com.nodo3.jadvaneh"}},
      {{"com.nodo3.pelko"}, {"com.nodo3.rangineh", "com.nodo3.jadvaneh"}},
      {{"com.nodo3.pelko", "com.nodo3.jadvaneh", "com.other.app"}, {"com.nodo3.rangineh"}},
      {{"com.nodo3.pelko", "com.nodo3.rangineh", "com.nodo3.jadvaneh"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.installed.size()) + " installed");
    NewInstall();
    device.installed = c.installed;
    const int picturesBefore = primary.pictureRequests();
    std::set<std::string> promoted;
    for (int visit = 0; visit < 24; ++visit) {
      Visit();
      if (Shown()) promoted.insert(ShownPackage());
    }
    EXPECT_EQ(promoted, c.promoted);
    // The kept file lost the installed apps' banners for the rest of the run.
    ASSERT_TRUE(GameBanner::Nodo3Banner);
    // com.other.app has no banner in the file, so it is taken out of the number of removed
    // banners. In the third case three apps are installed, one of them that one: 3 - (3 - 1) = 1
    // banner is left.
    EXPECT_EQ(GameBanner::Nodo3Banner->Content[0].Banner.size(), 3 - (c.installed.size() - c.installed.count("com.other.app")));
    if (c.promoted.empty()) {
      EXPECT_EQ(primary.pictureRequests(), picturesBefore) << "no picture of an installed app is downloaded";
      // A Replay of 1 makes every visit due, so the counter stands at 0 after each of them even
      // though nothing could be shown.
      EXPECT_EQ(store.GetInt(GameBanner::kReplayKey, -1), 0) << "the visit was counted all the same";
      EXPECT_GT(LogCount("no banner left to show"), 0);
    }
  }
}

// Each case changes one thing in a good document, and both hosts serve the result, so the mirror
// cannot make up for the primary. Faults in the file or the picture leave no banner; a bad Replay
// is replaced and the banner still shows.
TEST_F(GameBannerTest, WhatTheHostsGetWrongShowsNoBanner) {
  const json good = Document(1, {Promoted("com.nodo3.pelko", {"pelko_1"})});
  // Works on a copy, so changes do not add up from case to case and each case fails for its own
  // reason only.
  auto with = [&good](const std::function<void(json&)>& change) {
    json document = good;
    change(document);
    return document.dump();
  };
  // Returns a reference into the document, so that an assignment through it changes the document
  // itself. Without the explicit json& the lambda would return a copy and the case would serve the
  // good document.
  auto banner = [](json& d) -> json& { return d["Content"][0]["Banner"][0]; };
  struct Case {
    const char* name;
    std::string document;
    std::string logged;
    bool shown;
  };
  const Case cases[] = {
      {"text that is no JSON", "{\"Enabled\": tru", "is not a JSON object", false},
      {"a JSON array", "[1, 2]", "is not a JSON object", false},
      {"the promotion switched off", with([](json& d) { d["Enabled"] = false; }), "the promotion is off", false},
      {"a switch that is no bool", with([](json& d) { d["Enabled"] = "yes"; }),
       "Enabled is string, not true or false", false},
      {"entries that are no array", with([](json& d) { d["Content"] = "all"; }), "Content is string, not an array",
       false},
      {"an entry that is no object", with([](json& d) { d["Content"] = {5}; }), "Content[0] is number, not an object",
       false},
      {"only another app's entry", with([](json& d) { d["Content"][0]["Package"] = "com.nodo3.pelko"; }),
       "no entry for this app", false},
      {"this app's entry switched off", with([](json& d) { d["Content"][0]["Enabled"] = false; }),
       "no entry for this app", false},
      {"no picture names", with([&](json& d) { banner(d)["Sprite"] = json::array(); }), "has no picture", false},
      {"a picture name where a list belongs", with([&](json& d) { banner(d)["Sprite"] = "pelko_1"; }),
       "Sprite is string, not an array of texts", false},
      {"a list of picture names with a number", with([&](json& d) { banner(d)["Sprite"] = {"pelko_1", 2}; }),
       "Sprite is array, not an array of texts", false},
      {"no button labels", with([](json& d) { d["Button"] = json::array(); }), "has no button label", false},
      {"a picture name that climbs out", with([&](json& d) { banner(d)["Sprite"] = {"../../niso/niso_bazaar"}; }),
       "is not a plain file name", false},
      {"a picture name with a folder", with([&](json& d) { banner(d)["Sprite"] = {"contents/pelko_1"}; }),
       "is not a plain file name", false},
      {"a picture that is no picture", with([&](json& d) { banner(d)["Sprite"] = {"text"}; }), "Download nothing!",
       false},
      {"a missing picture", with([&](json& d) { banner(d)["Sprite"] = {"absent"}; }), "Download nothing!", false},
      {"a picture too large", with([&](json& d) { banner(d)["Sprite"] = {"wide"}; }), "larger than 2048 on a side",
       false},
      {"a Replay that is no number keeps its default", with([](json& d) { d["Content"][0]["Replay"] = "3"; }),
       "Replay is string, not a whole number", true},
      {"a Replay below one counts as one", with([](json& d) { d["Content"][0]["Replay"] = -5; }),
       "Replay = -5 is outside 1..10000", true},
      {"a Replay beyond any int is the largest", with([](json& d) { d["Content"][0]["Replay"] = 18446744073709551615u; }),
       "is outside 1..10000: 10000 is used", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewInstall();
    primary.Serve(c.document);
    mirror.Serve(c.document);
    // The lists of both hosts grow over all cases, so the number before the visit is kept to tell
    // how many requests this case added.
    const auto asked = primary.paths().size() + mirror.paths().size();
    Visit();
    EXPECT_EQ(Shown(), c.shown);
    // Shown() being false is not enough: the panel itself must stay inactive, or the player would
    // face an empty frame.
    EXPECT_FALSE(!c.shown && Panel().activeSelf()) << "a banner without its picture";
    EXPECT_GT(LogCount(c.logged), 0) << "no log line with: " << c.logged;
    // Nothing else than the promotion folder is ever asked for.
    std::vector<std::string> paths = primary.paths();
    const std::vector<std::string> mirrored = mirror.paths();
    paths.insert(paths.end(), mirrored.begin(), mirrored.end());
    for (const std::string& path : paths) EXPECT_EQ(path.rfind("/server/banners/", 0), 0u) << path;
    // Four is one promotion file and one picture from each of the two hosts. More would mean that
    // a host was asked twice for the same thing.
    EXPECT_LE(paths.size() - asked, 4u);
  }
}

// The file is answered at once and the picture is held for 20 seconds, longer than the banner
// waits and longer than the 10-second bound of the loop. If the time-out is never logged, the loop
// still ends and the limits below fail.
TEST_F(GameBannerTest, APictureLaterThanSixSecondsIsGivenUp) {
  primary.Serve(Document(1, {Promoted("com.nodo3.pelko", {"pelko_1"})}).dump());
  primary.Hold(false, true);
  engine->scenes().LoadScene(kScene);
  Frame();
  const float start = engine::Time::unscaledTime;
  while (LogCount("Nodo3 Banner Timeout!") == 0 && engine::Time::unscaledTime - start < 10) Frame();
  const float gaveUp = engine::Time::unscaledTime - start;
  EXPECT_GT(gaveUp, GameBanner::kPictureSeconds);
  EXPECT_LT(gaveUp, GameBanner::kPictureSeconds + 0.5f);
  // The download is aborted then, and nothing shows later.
  Run(0.5f);
  // An idle client while the host still holds the request shows that the download was aborted, not
  // merely ignored.
  EXPECT_FALSE(http.Busy());
  Run(2);
  EXPECT_FALSE(Panel().activeSelf());
  // That line belongs to a picture that failed to arrive or to decode. Giving up on time has its
  // own message and must not be reported as both.
  EXPECT_EQ(LogCount("Download nothing!"), 0);
}

// An ad comes after the banner in the order of what opens: it waits while a banner due on the visit
// fetches its picture, and no longer once the banner has given up.
TEST_F(GameBannerTest, AnAdWaitsWhileADueBannerFetchesItsPicture) {
  primary.Serve(Document(1, {Promoted("com.nodo3.pelko", {"pelko_1"})}).dump());
  primary.Hold(false, true);
  engine->scenes().LoadScene(kScene);
  Run(1);
  // The request proves that the file was read and the banner found due, so the refusal below comes
  // from a picture on its way and not from a banner that has yet to decide.
  ASSERT_EQ(primary.pictureRequests(), 1);
  EXPECT_FALSE(PanelTurns::MayOpen(PanelTurns::Kind::Ad));
  const float start = engine::Time::unscaledTime;
  while (LogCount("Nodo3 Banner Timeout!") == 0 && engine::Time::unscaledTime - start < 10) Frame();
  EXPECT_TRUE(PanelTurns::MayOpen(PanelTurns::Kind::Ad));
}

TEST_F(GameBannerTest, TheMirrorAnswersForAPrimaryThatCannot) {
  const std::string document = Document(1, {Promoted("com.nodo3.pelko", {"pelko_1"})}).dump();
  // A port on which nothing listens, so the connection fails at once. This is a different failure
  // from a host that answers 404.
  const std::string closed = "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/";
  struct Case {
    const char* name;
    std::string primaryHost;
    std::string primaryDocument;
  };
  const Case cases[] = {
      {"a primary that is down", closed, ""},
      {"a primary without the file", primary.Url(), ""},
      {"a primary whose file is no promotion file", primary.Url(), "<html>maintenance</html>"},
      {"no primary in the build", "", ""},
  };
  mirror.Serve(document);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewInstall();
    // An empty host name stands for a build without that host. In that case and in the closed-port
    // case the primary object still runs, but the game is not given its address.
    Hosts(c.primaryHost, mirror.Url());
    primary.Serve(c.primaryDocument);
    Visit();
    EXPECT_TRUE(Shown());
  }
}

// Two 404 answers still count as having asked. The second visit finds a file on the primary but
// does not fetch it, and logs the null callback once more, hence 2.
TEST_F(GameBannerTest, WithoutAnAnswerTheHostsAreNotAskedAgainInTheRun) {
  Visit();
  EXPECT_FALSE(Panel().activeSelf());
  EXPECT_EQ(LogCount("My Games callback null"), 1);
  EXPECT_EQ(primary.documents(), 1);
  EXPECT_EQ(mirror.documents(), 1);

  primary.Serve(Document(1, {Promoted("com.nodo3.pelko", {"pelko_1"})}).dump());
  Visit();
  EXPECT_FALSE(Panel().activeSelf());
  EXPECT_EQ(primary.documents(), 1);
  EXPECT_EQ(LogCount("My Games callback null"), 2);
}

// While the file is held, `fetched` stays false, so the next screen asks again: 2 files, 0
// pictures. Once the file has come it is kept, so the next screen asks only for the picture: 1
// file, 2 pictures.
TEST_F(GameBannerTest, LeavingTheScreenGivesUpItsRequestsAndOnlyAFileThatCameIsKept) {
  struct Case {
    const char* name;
    bool holdDocument;
    int documentsAfter, picturesAfter;
  };
  const Case cases[] = {
      {"while the file is on its way", true, 2, 0},
      {"while the picture is on its way", false, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new host for each case starts its counters at zero, and with no mirror every request of
    // the case is counted in one place.
    PromotionHost host;
    host.Serve(Document(1, {Promoted("com.nodo3.pelko", {"pelko_1"})}).dump());
    host.Hold(c.holdDocument, true);
    Hosts(host.Url(), "");
    NewInstall();
    engine->scenes().LoadScene(kScene);
    Frame();
    // Waits for the request that will be held: the first one when the file is held, the second
    // (file, then picture) otherwise. The limit of 600 frames, about ten seconds at 60 a second,
    // keeps a missing request from hanging the test.
    for (int i = 0; i < 600 && host.documents() + host.pictureRequests() < (c.holdDocument ? 1 : 2); ++i) Frame();
    EXPECT_EQ(GameBanner::fetched, !c.holdDocument);
    engine->scenes().LoadScene(kScene);
    Run(0.5f);
    EXPECT_EQ(host.documents(), c.documentsAfter);
    EXPECT_EQ(host.pictureRequests(), c.picturesAfter);
    // Two screens have each left a request that the host never answered. Only the one of the
    // screen now open may still be pending.
    EXPECT_EQ(http.PendingCount(), 1u) << "the request of the screen that went is aborted";
    EXPECT_EQ(GameBanner::fetched, !c.holdDocument) << "a request given up is no answer";
  }
}

// The picture follows the panel, the button follows the picture, and the close control comes last.
// NewInstall in the loop matters: with the first pass's file still kept, the second would not see
// the changed Button value.
TEST_F(GameBannerTest, RevealsThePictureThenTheButtonThenTheCloseControl) {
  for (const bool buttonAtOnce : {false, true}) {
    SCOPED_TRACE(buttonAtOnce ? "button at once" : "button later");
    NewInstall();
    primary.Serve(Document(1, {Promoted("com.nodo3.pelko", {"pelko_1"}, buttonAtOnce)}).dump());
    engine->scenes().LoadScene(kScene);
    Frame();
    float panel = -1, picture = -1, button = -1, close = -1;
    // Keeps only the first time a part is seen active. -1 means not seen yet, which is also why
    // the loop can end as soon as `close` is no longer negative.
    auto mark = [](float& when, bool active) {
      if (active && when < 0) when = engine::Time::time;
    };
    for (const float end = engine::Time::unscaledTime + 10; engine::Time::unscaledTime < end && close < 0;) {
      Frame();
      mark(panel, Panel().activeSelf());
      mark(picture, banner->Panels.Banner->gameObject().activeInHierarchy());
      mark(button, banner->Panels.Button->activeInHierarchy());
      mark(close, banner->Panels.Close->activeInHierarchy());
    }
    ASSERT_GE(close, 0);
    // Each wait ends on the first frame past it.
    const float frame = 1.f / 60 + 1e-4f;
    // A centre of half a frame past the delay with half a frame of tolerance accepts exactly the
    // delay up to one frame more, and never a part that comes early.
    EXPECT_NEAR(picture - panel, GameBanner::kPictureDelay + frame / 2, frame / 2);
    if (buttonAtOnce)
      EXPECT_EQ(button, panel);
    else
      EXPECT_NEAR(button - picture, GameBanner::kButtonDelay + frame / 2, frame / 2);
    // Two waits follow each other here and each may overrun by up to a frame, so the accepted
    // range is the sum of the delays up to two frames more. It is the same when the button shows
    // at once.
    EXPECT_NEAR(close - picture, GameBanner::kButtonDelay + GameBanner::kCloseDelay + frame, frame);
    EXPECT_EQ(banner->Panels.ButtonText->text(), "نصب");
  }
}

// The button and the picture both lead to the link, and each is pressed once. An accepted link is
// therefore opened twice and a refused one recorded twice, with nothing opened.
TEST_F(GameBannerTest, TheBannerOpensItsLinkOnlyThroughTheLinkFilter) {
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"market://details?id=com.nodo3.pelko", true},
      {"https://nodo3.example.com/pelko", true},
      {"intent://details#Intent;end", false},
      {"file:///etc/passwd", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    NewInstall();
    // The device lasts through all cases and NewInstall does not clear its lists, so the counts
    // below need them emptied here.
    device.openedLinks.clear();
    device.refusedLinks.clear();
    json promoted = Promoted("com.nodo3.pelko", {"pelko_1"});
    promoted["Url"] = c.url;
    primary.Serve(Document(1, {promoted}).dump());
    Visit();
    ASSERT_TRUE(Shown());
    banner->Panels.Button->GetComponent<engine::Button>()->Press();
    banner->Panels.Banner->gameObject().GetComponent<engine::Button>()->Press();
    EXPECT_EQ(device.openedLinks, c.opens ? std::vector<std::string>(2, c.url) : std::vector<std::string>{});
    EXPECT_EQ(device.refusedLinks.size(), c.opens ? 0u : 2u);
  }
}

// Closing lowers the alpha over several frames, then hides the panel and puts alpha and
// interactable back. Without that reset, a panel shown again would be invisible and take no
// presses.
TEST_F(GameBannerTest, CloseFadesTheBannerOutAndLeavesItWholeForTheNextVisit) {
  primary.Serve(Document(1, {Promoted("com.nodo3.pelko", {"pelko_1"})}).dump());
  Visit();
  ASSERT_TRUE(Shown());
  engine::FadeGroup& fade = *banner->Panels.Panel;
  banner->Panels.Close->GetComponent<engine::Button>()->Press();
  Frame();
  EXPECT_LT(fade.alpha, 1);
  EXPECT_FALSE(fade.interactable) << "a fading banner takes no presses";
  banner->Close();  // a second press while it fades changes nothing
  // An alpha of 1 falling by kFadeSpeed a second needs 1 / kFadeSpeed seconds; the extra 0.05
  // leaves about three frames at 60 a second.
  Run(1.f / GameBanner::kFadeSpeed + 0.05f);
  EXPECT_FALSE(Panel().activeSelf());
  EXPECT_EQ(fade.alpha, 1);
  EXPECT_TRUE(fade.interactable);

  Visit();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(banner->Panels.Panel->alpha, 1);
}

// The menu, as the game builds it, with the banner over it.
class MenuBannerTest : public GameBannerTest {
 protected:
  void SetUp() override {
    // The base comes first, as it sets up the engine whose scene list is filled here. The scenes
    // must be registered before the test can load "Menu" by name.
    GameBannerTest::SetUp();
    GameCenter::other_language = true;
    SceneList::Register(engine->scenes());
  }
};

// Waits until the close control shows, so the banner is fully revealed, then asks what lies on top
// at the play button's position. It must be part of the banner's panel, and once the banner has
// closed nothing may cover the button.
TEST_F(MenuBannerTest, TheMenuHoldsTheBannerAboveItsButtons) {
  primary.Serve(Document(1, {Promoted("com.nodo3.pelko", {"pelko_1"})}).dump());
  engine->scenes().LoadScene("Menu");
  Frame();
  engine::Scene& menu = *engine->scenes().active();
  engine::GameObject* play = menu.FindByName(ChapterListView::kPlay);
  ASSERT_NE(play, nullptr);
  // The menu builds a banner of its own, so the test takes it from the menu's objects instead of
  // using the fixture's `banner`.
  GameBanner* shown = menu.root().FindInChildren("GameBanner")->GetComponent<GameBanner>();
  ASSERT_NE(shown, nullptr);
  for (const float end = engine::Time::unscaledTime + 10; engine::Time::unscaledTime < end;) {
    Frame();
    if (shown->Panels.Close->activeInHierarchy()) break;
  }
  ASSERT_TRUE(shown->Panels.Close->activeInHierarchy());
  const engine::GameObject* cover = engine->CoverAt(*play, play->WorldPosition());
  ASSERT_NE(cover, nullptr);
  EXPECT_NE(cover->Path().find(BannerPanelView::kPanel), std::string::npos) << cover->Path();

  shown->Close();
  Run(0.5f);
  cover = engine->CoverAt(*play, play->WorldPosition());
  EXPECT_EQ(cover, nullptr) << (cover ? cover->Path() : "");
}

}  // namespace

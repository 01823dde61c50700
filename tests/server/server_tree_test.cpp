// The maker's server tree: what it holds, the game's built-in copy of it, and the same tree served by
// nginx as the primary and the mirror host, fetched with the game's own HTTP client.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "ads/banner_json.h"
#include "ads/server_banner.h"
#include "app/ads/banner_panel_view.h"
#include "core/game_center.h"
#include "platform/curl/curl_http_client.h"
#include "platform/engine/resources.h"
#include "platform/device.h"
#include "platform/settings.h"
#include "platform/sim/desktop_device.h"
#include "startup/services.h"
#include "support/nginx_server.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Points into the source tree, so the tests judge the files that are to be served; ServedTree
// copies them before it changes anything.
const fs::path kTree = fs::path(NISO_SOURCE_DIR) / "server";
// The part between "niso_" and ".json" also names the market's built-in copy, so a new market
// needs both files.
const char* const kMarketFiles[] = {"niso_bazaar.json", "niso_googleplay.json", "niso_myket.json", "niso_iphone.json",
                                    "niso_ios.json"};

// A file that can't be opened reads as an empty string; the checks for a message file or a picture
// count on that to fail. Binary mode keeps the bytes comparable with an HTTP body.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// With exceptions off, malformed JSON comes back as a discarded value. Its is_object() is false,
// so the caller's ASSERT reports the file and nothing is thrown.
json ParseFile(const fs::path& path) { return json::parse(ReadFile(path), nullptr, /*allow_exceptions=*/false); }

std::string AppVersion() {
  return platform::BuildSettings::LoadFolder(platform::RunOptions().settingsDir).GetString("app_version");
}

// Each key of a record ("AdsSupport.PrimaryNativeAd" for a nested one) with the type of its value.
std::map<std::string, std::string> Shape(const json& record) {
  // A nested record adds its own key as well as its members: {"a": {"b": 1}} gives "a" as object
  // and "a.b" as number. Arrays are not entered, and whole and fractional numbers share one type
  // name, so neither a changed element nor 1 against 1.5 counts as a difference.
  std::map<std::string, std::string> shape;
  for (auto it = record.begin(); it != record.end(); ++it) {
    shape[it.key()] = it.value().type_name();
    if (it.value().is_object())
      for (const auto& [key, type] : Shape(it.value())) shape[it.key() + "." + key] = type;
  }
  return shape;
}

// The keys whose presence or type differ, one "key: type here / type there" each.
std::string ShapeDifference(const std::map<std::string, std::string>& here,
                            const std::map<std::string, std::string>& there) {
  // Merging both sides under one key finds differences either way in one pass. A type left empty
  // means the key is missing there, as a JSON type name is not empty. For a number against a
  // string under "a", the line reads "a: number / string"; a "b" only there reads "b: missing /
  // boolean".
  std::map<std::string, std::pair<std::string, std::string>> both;
  for (const auto& [key, type] : here) both[key].first = type;
  for (const auto& [key, type] : there) both[key].second = type;
  std::string out;
  for (const auto& [key, types] : both)
    if (types.first != types.second)
      out += key + ": " + (types.first.empty() ? "missing" : types.first) + " / " +
             (types.second.empty() ? "missing" : types.second) + "\n";
  return out;
}

TEST(BuiltInConfiguration, EachMarketsCopyIsItsServedFileByteForByte) {
  // The resource root is shared by the whole process, so it is put back at the end. The loop uses
  // EXPECT, not ASSERT, because an early return would skip that and leave later tests with this
  // root.
  const fs::path previous = engine::Resources::Root();
  engine::Resources::SetRoot(platform::RunOptions().assetsDir);
  for (const char* name : kMarketFiles) {
    SCOPED_TRACE(name);
    // "niso_googleplay.json" has the stem "niso_googleplay"; without its first five characters it
    // is "googleplay", and the copy is looked up as "UIMessages_googleplay".
    const std::string market = fs::path(name).stem().string().substr(std::string("niso_").size());
    const std::optional<std::string> builtIn = GameCenter::GetRoots("UIMessages_" + market);
    // The substitute text can't equal a served file, so a missing copy fails here and the output
    // names the folder searched.
    EXPECT_EQ(builtIn.value_or("none in " + platform::RunOptions().assetsDir), ReadFile(kTree / "niso" / name));
  }
  engine::Resources::SetRoot(previous);
}

TEST(ServerTree, EveryMarketFileIsForThisBuildAndHasTheWholeRecord) {
  const std::string label = "Version " + AppVersion();
  // An empty version would leave only the prefix, and files with an equally empty version would
  // then match it.
  ASSERT_NE(label, "Version ");
  const json reference = ParseFile(kTree / "niso" / "niso_bazaar.json");
  ASSERT_TRUE(reference.is_object() && reference["new_message"].is_object());
  // The new_message of this one file is the yardstick for both records of all five files. A
  // setting added, renamed or given another type therefore has to change in ten records together.
  const auto shape = Shape(reference["new_message"]);

  for (const char* name : kMarketFiles) {
    SCOPED_TRACE(name);
    const json file = ParseFile(kTree / "niso" / name);
    ASSERT_TRUE(file.is_object());
    for (const char* member : {"old_message", "new_message"}) {
      SCOPED_TRACE(member);
      const json& record = file[member];
      ASSERT_TRUE(record.is_object());
      // A key spelled wrong, missing or of another type would silently keep the game's default.
      EXPECT_EQ(ShapeDifference(Shape(record), shape), "");
      // A dialog may name only a file that is there to be fetched.
      const std::string messageFile = record.value("message_file", "");
      // An empty name means that the record has no message file. A name that is given must lie
      // directly in the niso folder and have content.
      if (!messageFile.empty()) {
        EXPECT_EQ(messageFile.find_first_of("/\\"), std::string::npos) << messageFile;
        EXPECT_FALSE(ReadFile(kTree / "niso" / messageFile).empty()) << messageFile;
      }
    }
    // A new_message for another version would send every current player the old settings and the
    // new-version button.
    EXPECT_EQ(file["new_message"].value("last_version", ""), label);
  }

  // Here the version stands bare, without the "Version " prefix that last_version carries.
  const json language = ParseFile(kTree / "niso" / "niso_lan.json");
  ASSERT_TRUE(language.is_object());
  EXPECT_EQ(language.value("publish_version", ""), AppVersion());
  EXPECT_TRUE(language["device_location"].is_string());
}

TEST(ServerTree, ThePromotionFileNamesOnlyPicturesOfTheTreeAndAppsOfOtherPackages) {
  // Read with the game's own parser, so the checks below see the entries as the game would.
  const std::optional<Nodo3Banner> file = BannerJson::Parse(ReadFile(kTree / "banners" / "banner.json"));
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->Enabled);
  EXPECT_FALSE(file->Button.empty());
  for (const std::string& label : file->Button) EXPECT_FALSE(label.empty());

  // Both sets fill during the loop: packages catches repeated entries, and named is compared with
  // the picture folder at the end.
  std::set<std::string> named, packages;
  for (const ContentBanner& entry : file->Content) {
    SCOPED_TRACE(entry.Package);
    EXPECT_TRUE(GameServer::Services::IsPackageId(entry.Package));
    EXPECT_TRUE(packages.insert(entry.Package).second) << "a second entry would never be read";
    EXPECT_FALSE(entry.Banner.empty());
    for (const UrlBanner& banner : entry.Banner) {
      SCOPED_TRACE(banner.Install);
      EXPECT_TRUE(GameServer::Services::IsPackageId(banner.Install));
      EXPECT_NE(banner.Install, entry.Package) << "an app that promotes itself is always installed";
      EXPECT_TRUE(platform::IsAllowedLink(banner.Url)) << banner.Url;
      EXPECT_FALSE(banner.Sprite.empty());
      for (const std::string& name : banner.Sprite) {
        SCOPED_TRACE(name);
        // An ASSERT, so a name that is not a plain file name stops the test before it is joined to
        // a path.
        ASSERT_TRUE(GameServer::Services::IsPlainFileName(name));
        // The banner lists the name without its extension, so the file has to be a .jpg. It is
        // decoded under the same side limit that ServerBanner declares.
        const auto picture = engine::Resources::DecodeImage(ReadFile(kTree / "banners" / "contents" / (name + ".jpg")),
                                                              ServerBanner::kMaxPictureSide);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), static_cast<int>(BannerPanelView::kPictureWidth));
        EXPECT_EQ(picture->height(), static_cast<int>(BannerPanelView::kPictureHeight));
        named.insert(name + ".jpg");
      }
    }
  }
  // The default desktop configuration stands for this game here, so the promotion file needs an
  // entry for its package.
  EXPECT_TRUE(packages.count(platform::DesktopDevice::Config{}.packageName)) << "no banner for this game";
  // A picture no banner names is only weight on the hosts.
  for (const auto& entry : fs::directory_iterator(kTree / "banners" / "contents"))
    EXPECT_TRUE(named.count(entry.path().filename().string())) << entry.path();
}

// A fresh copy of the tree per test, served on two free ports.
class ServedTree : public ::testing::Test {
 protected:
  // The process id keeps test processes running at once apart, and the counter does so for tests
  // within one process. Removing the folder first clears what an earlier process with the same id
  // may have left.
  static fs::path FreshFolder() {
    static std::atomic<int> counter{0};
    fs::path folder =
        fs::temp_directory_path() / ("niso-server-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
  }

  // The server is not started here: each test first changes its copy and then starts its own.
  // Tests may add or delete files, since the source tree is only read.
  ServedTree() : folder_(FreshFolder()) { fs::copy(kTree, root(), fs::copy_options::recursive); }
  ~ServedTree() override {
    // The error code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  fs::path root() const { return folder_ / "server"; }

  platform::HttpResponse Get(const std::string& url) { return http_.GetBlocking(platform::HttpRequest(url, {}, 20)); }

  fs::path folder_;
  platform::CurlHttpClient http_;
};

TEST_F(ServedTree, BothHostsServeEveryFileWithTheirClockAndUtf8) {
  // A file only the copy holds: the hosts serve the tree they were given.
  const std::string note = "پیام آزمایشی\n";
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // server starts.
  std::ofstream(root() / "niso" / "message_test.txt", std::ios::binary) << note;
  // Local to the test, so it is destroyed before the fixture removes the folder it serves.
  niso_test::NginxServer server(root());

  enum class Kind { Configuration, Language, Country, Text, Promotion, Picture };
  struct File {
    std::string path;
    std::string contentType;
    Kind kind;
  };
  std::vector<File> files;
  for (const char* name : kMarketFiles)
    files.push_back({std::string("niso/") + name, "application/json; charset=utf-8", Kind::Configuration});
  files.push_back({"niso/niso_lan.json", "application/json; charset=utf-8", Kind::Language});
  files.push_back({"geo/country.json", "application/json; charset=utf-8", Kind::Country});
  files.push_back({"niso/message_welcome.txt", "text/plain; charset=utf-8", Kind::Text});
  files.push_back({"niso/message_test.txt", "text/plain; charset=utf-8", Kind::Text});
  files.push_back({"banners/banner.json", "application/json; charset=utf-8", Kind::Promotion});
  for (const auto& picture : fs::directory_iterator(root() / "banners" / "contents"))
    files.push_back({"banners/contents/" + picture.path().filename().string(), "image/jpeg", Kind::Picture});

  for (const std::string& host : {server.primary(), server.mirror()}) {
    for (const File& file : files) {
      const std::string url = host + "server/" + file.path;
      SCOPED_TRACE(url);
      const platform::HttpResponse answer = Get(url);
      ASSERT_EQ(answer.status, 200) << answer.error;
      EXPECT_EQ(answer.headers.Find("Content-Type"), file.contentType);
      // Compared with the copy on disk, byte for byte, which also shows that both hosts serve the
      // same content.
      EXPECT_EQ(answer.body, ReadFile(root() / file.path));

      const std::optional<std::string> date = answer.headers.Find("Date");
      ASSERT_TRUE(date);
      const std::optional<std::int64_t> serverTime = platform::ParseHttpDate(*date);
      ASSERT_TRUE(serverTime) << *date;
      const auto now =
          std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
      // A minute of slack allows for a slow request while still catching a fixed or stale date.
      EXPECT_LE(std::llabs(*serverTime - now), 60) << *date;

      // Pictures and texts are parsed too and give a discarded value, which their branches below
      // don't use.
      const json body = json::parse(answer.body, nullptr, false);
      switch (file.kind) {
        case Kind::Configuration:
          ASSERT_TRUE(body.is_object());
          EXPECT_TRUE(body["old_message"].is_object());
          EXPECT_TRUE(body["new_message"].is_object());
          break;
        case Kind::Language:
          ASSERT_TRUE(body.is_object());
          EXPECT_TRUE(body["device_location"].is_string());
          break;
        case Kind::Country:
          ASSERT_TRUE(body.is_object());
          // A missing code reads as empty and fails here as well.
          EXPECT_EQ(body.value("countryCode", "").size(), 2u);
          break;
        case Kind::Promotion:
          ASSERT_TRUE(body.is_object());
          EXPECT_TRUE(body["Content"].is_array());
          break;
        case Kind::Picture:
          EXPECT_TRUE(engine::Resources::DecodeImage(answer.body, ServerBanner::kMaxPictureSide));
          break;
        case Kind::Text:
          break;
      }
    }
  }
}

TEST_F(ServedTree, MissingFilesAndPathsOutsideTheTreeAre404) {
  // Deleted from the copy before the server starts; the source tree keeps its file.
  fs::remove(root() / "niso" / "niso_ios.json");
  niso_test::NginxServer server(root());
  for (const std::string& host : {server.primary(), server.mirror()}) {
    // In order: a file taken away, one that never was there, an existing file asked for without
    // the "server/" prefix, and the root of the host.
    for (const char* path : {"server/niso/niso_ios.json", "server/niso/nothing.json", "niso/niso_bazaar.json", ""}) {
      SCOPED_TRACE(host + path);
      const platform::HttpResponse answer = Get(host + path);
      EXPECT_EQ(answer.status, 404);
      EXPECT_FALSE(answer.ok);
    }
  }
}

TEST_F(ServedTree, StoppingLeavesNothingRunning) {
  niso_test::NginxServer server(root());
  // Shows that the server did answer, without which the silence checked below would prove nothing.
  ASSERT_EQ(Get(server.primary() + "server/niso/niso_bazaar.json").status, 200);
  // An nginx that outlived the script would hold its ports until the machine restarts.
  EXPECT_TRUE(server.Stop()) << "scripts/serve left a process behind";
  // Status 0 means that no HTTP answer came at all; a 404 would show a server still running.
  for (const std::string& host : {server.primary(), server.mirror()})
    EXPECT_EQ(Get(host + "server/niso/niso_bazaar.json").status, 0) << host;
}

}  // namespace

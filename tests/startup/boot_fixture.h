// The game from its first screen on the headless platform: in-memory store, a scripted device, recorded
// analytics, build settings of the test's own and, when a test writes one, a tiny content folder.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "app/scenes/scene_list.h"
#include "app/driver/script_driver.h"
#include "core/asset_crypto.h"
#include "core/content_assets.h"
#include "core/content_json.h"
#include "core/game_center.h"
#include "platform/doubles/fake_device.h"
#include "platform/doubles/memory_store.h"
#include "platform/doubles/recording_analytics.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "startup/startup_game.h"
#include "startup/terms_of_service.h"

// A test sets its market, country and store values after SetUp and before Launch(), then moves the
// game on with Frames(), Seconds() or Play() and looks at the scene, the store or the log. No time
// passes between those calls, because the engine moves only when it is ticked.
class BootFixture : public ::testing::Test {
 protected:
  // SetUp gives this key to the game as MyPassLock and WriteContent encrypts the chapters with it.
  // The two must stay the same for the game to read them.
  static constexpr const char* kPassLock = "Test-pass-lock-of-the-boot-tests-0123456789";

  void SetUp() override {
    platform::ServiceHub& hub = platform::ServiceHub::Get();
    // The hub outlives each test and holds plain pointers to this fixture's members, so it is
    // emptied here and again in TearDown.
    hub = {};
    hub.store = &store;
    hub.device = &device;
    hub.analytics = &analytics;
    // One recorder takes both roles, so analytics and attribution calls end up in the same record.
    hub.attribution = &analytics;
    hub.settings = &settings;
    settings.Set("MyPassLock", kPassLock);
    settings.Set("attribution_app_id", "abcdefghijklmno");
    settings.Set("terms_conditions_url", "https://example.com/terms");
    settings.Set("privacy_policy_url", "https://example.com/privacy");
    // These statics keep their values from one test to the next; without the reset a result could
    // depend on the order of the tests.
    GameCenter::other_language = false;
    GameCenter::passLock.clear();
    GameCenter::extraWords.clear();
    GameCenter::wordsList.clear();
    TermsOfService::IsPersian = false;
    // Keeps the last 512 messages. LogCount cannot see anything older.
    log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512);
    spdlog::default_logger()->sinks().push_back(log);
    folder = std::filesystem::path(::testing::TempDir()) /
             ("boot_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // The folder is only cleared here; WriteContent creates it, so a test that does not call that
    // has none. A parameterized test has a slash in its name, which makes the path one level
    // deeper.
    std::filesystem::remove_all(folder);
  }

  void TearDown() override {
    // The engine goes first, while the services, the hub and the log that its scenes may use still
    // exist.
    engine.reset();
    auto& sinks = spdlog::default_logger()->sinks();
    // Only this fixture's sink is taken out; the logger keeps the others.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), log), sinks.end());
    ContentAssets::SetCurrent(nullptr);
    GameCenter::passLock.clear();
    platform::ServiceHub::Get() = {};
    std::filesystem::remove_all(folder);
  }

  // The run begins on the first scene of the build order, as the program does.
  void Launch() {
    // A second Launch() in one test replaces the engine but keeps the store, settings and device,
    // like a restart of the program.
    engine = std::make_unique<engine::Engine>(backend);
    SceneList::Register(engine->scenes());
    engine->scenes().LoadScene(0);
    Frames(2);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Tick(1.f / 60);
  }
  // The extra frame makes up for the fraction that the cast drops: 0.2 s gives 12 + 1 = 13 frames,
  // 1 s gives 61.
  void Seconds(float s) { Frames(static_cast<int>(s * 60) + 1); }

  std::string SceneName() const {
    const engine::Scene* scene = engine->scenes().active();
    return scene ? scene->name() : "";
  }

  // Driver lines (taps go through the pointer like a player's); the error text, empty when all ran.
  std::string Play(const std::string& script) {
    // The driver waits by calling back into the engine, with its own frame length and not the 1/60
    // of Frames().
    ScriptDriver driver(*engine, [this] { engine->Tick(ScriptDriver::kFrame); });
    std::istringstream in(script);
    std::string error;
    driver.Run(in, "test.txt", error);
    return error;
  }

  // False when there is no scene, no object of that name, or when the object or one of its parents
  // is inactive.
  bool ActiveObject(const std::string& name) const {
    const engine::Scene* scene = engine->scenes().active();
    const engine::GameObject* o = scene ? scene->FindByName(name) : nullptr;
    return o && o->activeInHierarchy();
  }

  void ClearStore() {
    for (const auto& [key, value] : store.Entries()) store.DeleteKey(key);
  }

  // Counts the lines that contain the text, once per line. For an event in one part of a test,
  // take the count before and after and compare.
  int LogCount(const std::string& text) const {
    const auto lines = log->last_formatted();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    }));
  }

  // A content folder holding the extra-word list and chapters (plain JSON, encrypted here), used by the
  // next Launch().
  void WriteContent(const std::string& allwords, const std::vector<chapterM>& chapters = {}) {
    std::filesystem::create_directories(folder);
    nlohmann::json manifest = {{"allwords", "allwords.txt"}, {"allchapters", "allchapters.txt"}};
    std::ofstream(folder / "allwords.txt", std::ios::binary) << allwords;
    std::string counts;
    // Files are numbered from 1, and the level counts are joined by commas: two chapters of 3 and
    // 5 levels give chapter1.txt, chapter2.txt and "3,5". Without chapters the manifest has no
    // "chapters" key and the counts file is empty.
    for (std::size_t c = 0; c < chapters.size(); ++c) {
      const std::string name = "chapter" + std::to_string(c + 1) + ".txt";
      std::ofstream(folder / name) << AssetCrypto::Encrypt(ContentJson::ToJson(chapters[c]), kPassLock);
      manifest["chapters"].push_back(name);
      counts += (c ? "," : "") + std::to_string(chapters[c].levels.size());
    }
    std::ofstream(folder / "allchapters.txt") << counts;
    std::ofstream(folder / "manifest.json") << manifest.dump();
    settings.Set("content_dir", folder.string());
  }

  platform::BuildSettings settings;
  platform::MemoryStore store;
  platform::FakeDevice device;
  platform::RecordingAnalytics analytics;
  // Declared before the engine that is built on it, so it is also destroyed after it.
  engine::HeadlessBackend backend;
  std::unique_ptr<engine::Engine> engine;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log;
  std::filesystem::path folder;
};

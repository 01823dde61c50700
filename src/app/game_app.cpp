#include "app/game_app.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <vector>
#include <thread>

#include <spdlog/spdlog.h>

#include "app/scenes/scene_list.h"
#include "app/driver/recorder.h"
#include "app/driver/script_driver.h"
#include "app/core/toast_overlay.h"
#include "app/engagement/desktop_reminders.h"
#include "core/screen_text.h"
#include "platform/curl/curl_http_client.h"
#include "platform/data_folder_lock.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_pacer.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/regular_file.h"
#include "platform/service_hub.h"
#include "platform/sim/desktop_app_rate.h"
#include "platform/sim/desktop_device.h"
#include "platform/sim/desktop_notifications.h"
#include "platform/sim/desktop_push.h"
#include "platform/sim/desktop_share_sheet.h"
#include "platform/sim/sim_ad_overlay.h"
#include "platform/sim/sim_ad_placement_network.h"
#include "platform/sim/sim_ad_player.h"
#include "platform/sim/sim_ad_settings.h"
#include "platform/sim/sim_ad_zone_network.h"
#include "platform/sim/file_analytics.h"
#include "platform/sqlite/sqlite_store.h"
#include "startup/get_com.h"

namespace {

// Everything one run owns, torn down in reverse order.
struct Platform {
  platform::BuildSettings settings;
  std::unique_ptr<platform::Clock> clock;
  std::unique_ptr<engine::Backend> backend;
  std::unique_ptr<platform::SqliteStore> store;
  std::unique_ptr<platform::CurlHttpClient> http;
  std::unique_ptr<platform::FileAnalytics> analytics;
  std::unique_ptr<platform::DesktopNotifications> notifications;
  std::unique_ptr<platform::DesktopPush> push;
  std::unique_ptr<platform::DesktopShareSheet> share;
  platform::DesktopAppRate appRate;
  std::unique_ptr<platform::DesktopDevice> device;
  std::unique_ptr<platform::SimAdPlayer> adPlayer;
  std::unique_ptr<platform::SimAdZoneNetwork> primaryAds;
  std::unique_ptr<platform::SimAdPlacementNetwork> secondaryAds;
  std::unique_ptr<engine::Engine> engine;
};

void Wire(Platform& p, const platform::RunOptions& options) {
  p.settings = platform::BuildSettings::LoadFolder(options.settingsDir);
  p.settings.Set("content_dir", platform::DefaultDataFolder("content", NISO_CONTENT_DIR));
  options.ApplyTo(p.settings);
  const std::filesystem::path data = platform::UserDataFolder(options);
  spdlog::info("data folder: {}", data.string());
  spdlog::info("settings: {}, assets: {}, content: {}", options.settingsDir, options.assetsDir,
               p.settings.GetString("content_dir"));
  p.settings.Set("data_dir", data.string());
  p.clock = platform::MakeClock(options);
  engine::Resources::SetRoot(options.assetsDir);
  if (options.headless)
    p.backend = std::make_unique<engine::HeadlessBackend>();
  else
    p.backend = std::make_unique<engine::SdlBackend>("نیسو");
  engine::Backend& backend = *p.backend;
  p.engine = std::make_unique<engine::Engine>(backend);
  engine::Engine& engine = *p.engine;
  ToastOverlay& toast = ToastOverlay::Create();
  auto showToast = [&toast](const std::string& text) {
    spdlog::info("toast: {}", text);
    toast.Show(text);
  };

  p.store = std::make_unique<platform::SqliteStore>(data / "niso.db");
  p.store->OnCannotSave([showToast] { showToast("بازی نمی‌تواند پیشرفت شما را ذخیره کند"); });
  p.http = std::make_unique<platform::CurlHttpClient>(platform::CurlHttpClient::OptionsFrom(p.settings));
  p.analytics = std::make_unique<platform::FileAnalytics>(data / "analytics.jsonl", *p.clock);
  p.notifications = std::make_unique<platform::DesktopNotifications>(data / "notifications.json", *p.clock);
  DesktopReminders::Create(*p.notifications, showToast);
  p.push = std::make_unique<platform::DesktopPush>();
  p.share = std::make_unique<platform::DesktopShareSheet>(
      [&backend](const std::string& text) {
        backend.SetClipboardText(text);
        return true;
      },
      [showToast](const platform::ShareRequest& shared) {
        const std::string picture = std::filesystem::path(shared.imagePath).filename().string();
        showToast(picture.empty() ? ScreenText::Of("متن اشتراک کپی شد")
                                  : ScreenText::Format("متن کپی شد، تصویر: {}", picture));
      });
  p.device = std::make_unique<platform::DesktopDevice>(
      platform::DesktopDevice::ConfigFrom(p.settings),
      platform::DesktopDevice::Hooks{[&backend](const std::string& url) { return backend.OpenUrl(url); },
                                     showToast,
                                     [&engine] { engine.Quit(); },
                                     [&p] { return p.http->HostsReachable(); }});

  const platform::SimAdSettings ads = platform::SimAdSettings::From(p.settings);
  p.adPlayer = std::make_unique<platform::SimAdPlayer>();
  p.primaryAds = std::make_unique<platform::SimAdZoneNetwork>(ads, *p.adPlayer);
  p.secondaryAds = std::make_unique<platform::SimAdPlacementNetwork>(ads, *p.adPlayer);
  platform::SimAdOverlay::Create(*p.adPlayer, ads.ad);

  platform::ServiceHub& hub = platform::ServiceHub::Get();
  hub.store = p.store.get();
  hub.http = p.http.get();
  hub.events = p.analytics.get();
  hub.analytics = p.analytics.get();
  hub.attribution = p.analytics.get();
  hub.channelNotifications = &p.notifications->Channel();
  hub.simpleNotifications = &p.notifications->Simple();
  hub.nativeNotifications = &p.notifications->Native();
  hub.pendingNotifications = p.notifications.get();
  hub.push = p.push.get();
  hub.share = p.share.get();
  hub.appRate = &p.appRate;
  hub.device = p.device.get();
  hub.primaryAds = p.primaryAds.get();
  hub.secondaryAds = p.secondaryAds.get();
  hub.settings = &p.settings;
  hub.clock = p.clock.get();

  engine::Random::Seed(options.seed ? *options.seed : std::random_device{}());
}

void Frame(Platform& p, float seconds, bool afterIdleWait) {
  p.engine->Tick(seconds, afterIdleWait);
  p.clock->Advance(seconds);
  p.http->Poll();
}

bool NetworkBusy(const Platform& p) { return get_com::Running() > 0 || p.http->Busy(); }

int RunRealtime(Platform& p, Recorder* recorder) {
  engine::FramePacer pacer(*p.engine, *p.backend);
  while (!p.engine->quitRequested()) {
    const float dt = pacer.BeginFrame();
    Frame(p, dt, pacer.afterIdleWait());
    if (recorder) recorder->EndFrame(dt, pacer.afterIdleWait());
    pacer.EndFrame(NetworkBusy(p));
  }
  return 0;
}

// A script is a text file; a folder, a device or a huge file is refused before it runs.
constexpr std::uintmax_t kMaxScriptBytes = 256u * 1024 * 1024;

int RunScript(Platform& p, const std::string& path, const std::string& text, Recorder* recorder) {
  std::istringstream script(text);
  // While a request is in flight a frame takes its real length, so that the game's time limits and
  // a script's waits cover real network time; otherwise frames run as fast as they can.
  auto step = [&p, recorder](float seconds, bool afterIdleWait) {
    const auto start = std::chrono::steady_clock::now();
    Frame(p, seconds, afterIdleWait);
    if (recorder) recorder->EndFrame(seconds, afterIdleWait);
    if (NetworkBusy(p))
      std::this_thread::sleep_until(start + std::chrono::duration<float>(seconds));
  };
  ScriptDriver driver(*p.engine, [&step] { step(ScriptDriver::kFrame, false); }, step);
  std::string error;
  const int status = driver.Run(script, path, error);
  if (status != 0) std::cerr << "niso: " << error << "\n";
  return status;
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The "#!" header of a recorded script: the flags that fixed the run. Paths in it are relative to
// the script's folder.
std::optional<platform::RunOptions> RecordedFlags(const std::string& script, const std::string& text,
                                                  std::string& error) {
  std::istringstream in(text);
  std::vector<std::string> args{"niso"};
  for (std::string line; std::getline(in, line) && !line.empty() && line.front() == '#';) {
    if (line.rfind("#!", 0) != 0) continue;
    std::istringstream words(line.substr(2));
    for (std::string word; words >> word;) args.push_back(word);
  }
  int code = 0;
  std::optional<platform::RunOptions> recorded = platform::RunOptions::Parse(args, code, error);
  if (recorded && !recorded->dataFrom.empty() && fs::path(recorded->dataFrom).is_relative())
    recorded->dataFrom = (fs::absolute(script).parent_path() / recorded->dataFrom).string();
  return recorded;
}

// Copies the data folder `from` over a fresh one (the given --data-dir, else a new temporary one),
// so that a replay never touches the recording or the player's own data.
bool StartFromCopy(platform::RunOptions& options, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(options.dataFrom, ec)) {
    error = "--data-from: no folder '" + options.dataFrom + "'";
    return false;
  }
  if (options.dataDir.empty()) {
    std::string pattern = (fs::temp_directory_path() / "niso_replay_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      error = "cannot make a data folder for the replay";
      return false;
    }
    options.dataDir = pattern;
  }
  fs::create_directories(options.dataDir, ec);
  fs::copy(options.dataFrom, options.dataDir, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec) {
    error = "cannot copy '" + options.dataFrom + "': " + ec.message();
    return false;
  }
  spdlog::info("[Replay] started from a copy of {}", options.dataFrom);
  return true;
}

// Fixes what would differ between the run and its replay (the seed, the clock's start), copies the
// data folder beside the recording, and starts it with the header.
std::unique_ptr<Recorder> StartRecording(platform::RunOptions& options, std::string& error) {
  if (!options.seed) options.seed = std::random_device{}();
  if (!options.now)
    options.now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                      .count();
  const fs::path file = fs::absolute(options.record);
  const fs::path copy = file.string() + ".data";
  std::error_code ec;
  fs::remove_all(copy, ec);
  fs::create_directories(copy, ec);
  fs::copy(platform::UserDataFolder(options), copy, fs::copy_options::recursive, ec);
  if (ec) {
    error = "cannot copy the data folder beside the recording: " + ec.message();
    return nullptr;
  }
  std::vector<std::string> flags{"--seed", std::to_string(*options.seed), "--now", std::to_string(*options.now),
                                 "--data-from", copy.filename().string()};
  auto add = [&flags](const char* flag, const std::string& value) {
    if (!value.empty()) flags.insert(flags.end(), {flag, value});
  };
  if (options.market) add("--market", std::to_string(*options.market));
  add("--country", options.country);
  add("--content", options.contentDir);
  add("--host", options.host);
  add("--mirror-host", options.mirrorHost);
  if (options.settingsDir != platform::RunOptions().settingsDir) add("--settings", options.settingsDir);
  if (options.offline) flags.push_back("--offline");
  return Recorder::Create(file, flags, error);
}

}  // namespace

int GameApp::Run(const platform::RunOptions& given) {
  platform::RunOptions options = given;
  if (options.headless && options.script.empty()) {
    std::cerr << "niso: --headless needs --script FILE\n";
    return 1;
  }
  std::string error;
  std::string scriptText;
  if (!options.script.empty()) {
    // Before anything is touched: a folder, a device or a huge file is no script.
    std::optional<std::string> text = platform::ReadRegularFile(options.script, kMaxScriptBytes, &error);
    if (!text) {
      std::cerr << "niso: cannot read the script '" << options.script << "': " << error << "\n";
      return 1;
    }
    scriptText = std::move(*text);
    const std::optional<platform::RunOptions> recorded = RecordedFlags(options.script, scriptText, error);
    if (!recorded) {
      std::cerr << "niso: " << options.script << ": bad recorded flags: " << error << "\n";
      return 1;
    }
    options.TakeRecordedFlags(*recorded);
  }
  if (!options.dataFrom.empty() && !StartFromCopy(options, error)) {
    std::cerr << "niso: " << error << "\n";
    return 1;
  }
  // Held until the run ends; the kernel lets go of it however the process ends.
  const std::unique_ptr<platform::DataFolderLock> lock = platform::DataFolderLock::Take(platform::UserDataFolder(options));
  if (!lock) {
    const std::string text = "نیسو همین حالا باز است. Niso is already running on this data folder.";
    std::cerr << "niso: another game is running on the data folder " << platform::UserDataFolder(options).string()
              << "; it is left as it is\n";
    if (!options.headless) engine::SdlBackend::ShowError("نیسو", text);
    return 3;
  }
  std::unique_ptr<Recorder> recorder;
  if (!options.record.empty() && !(recorder = StartRecording(options, error))) {
    std::cerr << "niso: " << error << "\n";
    return 1;
  }
  Platform p;
  Wire(p, options);
  if (recorder) p.engine->inputObserver = [&recorder](const engine::InputEvent& e) { recorder->Input(e); };
  engine::SceneManager& scenes = p.engine->scenes();
  SceneList::Register(scenes);
  scenes.LoadScene(0);
  // The first frame builds the first scene.
  Frame(p, 0, false);
  const int status =
      options.script.empty() ? RunRealtime(p, recorder.get()) : RunScript(p, options.script, scriptText, recorder.get());
  platform::ServiceHub::Get() = {};
  return status;
}

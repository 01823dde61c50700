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
#include "app/driver/recording_header.h"
#include "app/driver/script_driver.h"
#include "app/driver/temporary_folder.h"
#include "app/core/toast_overlay.h"
#include "app/engagement/desktop_reminders.h"
#include "core/game_center.h"
#include "core/screen_text.h"
#include "platform/curl/curl_http_client.h"
#include "platform/data_folder_lock.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_pacer.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/text_layout.h"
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
  // Analytics and notifications are built with a reference to this clock, so it is declared before
  // them and outlives them.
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
  // Both ad networks and the ad overlay are given a reference to this player.
  std::unique_ptr<platform::SimAdPlayer> adPlayer;
  std::unique_ptr<platform::SimAdZoneNetwork> primaryAds;
  std::unique_ptr<platform::SimAdPlacementNetwork> secondaryAds;
  // Last, so destroyed first: scene components such as DesktopReminders still use the services
  // above while they are torn down.
  std::unique_ptr<engine::Engine> engine;
};

// A replay's links are another's: it records them, as the headless platform does, and opens none.
void Wire(Platform& p, const platform::RunOptions& options, bool replay) {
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
      platform::DesktopDevice::Hooks{[&backend, replay](const std::string& url) {
                                       if (!replay) return backend.OpenUrl(url);
                                       spdlog::info("[Replay] not opened: {}", url);
                                       return true;
                                     },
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
  // The mode can change on any frame (the language choice, a configuration from the server).
  engine::TextLayout::SetPersianDigits(GameCenter::other_language);
  p.engine->Tick(seconds, afterIdleWait);
  p.clock->Advance(seconds);
  p.http->Poll();
}

// Both loops pace themselves by this: the real-time one passes it to the pacer, the scripted one
// sleeps out the frame.
bool NetworkBusy(const Platform& p) { return get_com::Running() > 0 || p.http->Busy(); }

int RunRealtime(Platform& p, Recorder* recorder) {
  engine::FramePacer pacer(*p.engine, *p.backend);
  while (!p.engine->quitRequested()) {
    const float dt = pacer.BeginFrame();
    Frame(p, dt, pacer.afterIdleWait());
    // The recorder gets the same length and idle flag as the game, since a replay has to repeat
    // both.
    if (recorder) recorder->EndFrame(dt, pacer.afterIdleWait());
    pacer.EndFrame(NetworkBusy(p));
  }
  return 0;
}

// A script is a text file; a folder, a device or a huge file is refused before it runs.
constexpr std::uintmax_t kMaxScriptBytes = 256u * 1024 * 1024;

int RunScript(Platform& p, const std::string& path, const std::string& text,
              const std::vector<std::filesystem::path>& outputFolders, Recorder* recorder) {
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
  driver.ConfineOutputTo(outputFolders);
  std::string error;
  const int status = driver.Run(script, path, error);
  if (status != 0) std::cerr << "niso: " << error << "\n";
  return status;
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// Copies the data folder `from` into `to` file by file. Links are not followed, nor copied: a link in a
// stranger's folder could name any file of the player's. Nor are FIFOs or devices.
bool CopyDataFolder(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  fs::recursive_directory_iterator it(from, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::path inside = it->path().lexically_relative(from);
    // The lock belongs to the process that runs on a folder, never to a copy.
    if (inside == "niso.lock") continue;
    const fs::path target = to / inside;
    const fs::file_status status = it->symlink_status(ec);
    if (ec) break;
    if (fs::is_directory(status)) {
      fs::create_directory(target, ec);
    } else if (fs::is_regular_file(status)) {
      fs::copy_file(it->path(), target, ec);
    } else {
      spdlog::warn("[Replay] {} is a link or not a regular file; not copied", it->path().string());
    }
    if (ec) break;
  }
  if (ec) error = "cannot copy '" + from.string() + "': " + ec.message();
  return !ec;
}

// Starts the locked data folder from a copy of `options.dataFrom`, so that a replay never touches
// the recording. A folder that holds anything of a game already (a store, its journal) is refused:
// the copy over it would mix two games' files into a broken store.
bool StartFromCopy(const platform::RunOptions& options, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(options.dataFrom, ec)) {
    error = "--data-from: no folder '" + options.dataFrom + "'";
    return false;
  }
  const fs::path data = platform::UserDataFolder(options);
  for (const fs::directory_entry& entry : fs::directory_iterator(data, ec))
    if (entry.path().filename() != "niso.lock") {
      error = "--data-from: the data folder " + data.string() + " already holds a game (" +
              entry.path().filename().string() + "); give an empty or a new --data-dir";
      return false;
    }
  if (!CopyDataFolder(options.dataFrom, data, error)) return false;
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
  if (fs::exists(fs::symlink_status(copy, ec))) {
    error = "the recording's data folder " + copy.string() + " exists already; remove it or record to another name";
    return nullptr;
  }
  fs::create_directories(copy, ec);
  if (ec) {
    error = "cannot make the data folder beside the recording: " + ec.message();
    return nullptr;
  }
  if (!CopyDataFolder(platform::UserDataFolder(options), copy, error)) return nullptr;
  std::vector<std::string> flags{"--seed", std::to_string(*options.seed), "--now", std::to_string(*options.now),
                                 "--data-from", RecordingHeader::Word(copy.filename().string())};
  auto add = [&flags](const char* flag, const std::string& value) {
    if (!value.empty()) flags.insert(flags.end(), {flag, RecordingHeader::Word(value)});
  };
  if (options.market) add("--market", std::to_string(*options.market));
  add("--country", options.country);
  if (!options.contentDir.empty()) add("--content", RecordingHeader::Path(options.contentDir, file.parent_path()));
  add("--host", options.host);
  add("--mirror-host", options.mirrorHost);
  if (options.settingsDir != platform::RunOptions().settingsDir)
    add("--settings", RecordingHeader::Path(options.settingsDir, file.parent_path()));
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
  bool replay = false;
  if (!options.script.empty()) {
    // Before anything is touched: a folder, a device or a huge file is no script.
    std::optional<std::string> text = platform::ReadRegularFile(options.script, kMaxScriptBytes, &error);
    if (!text) {
      std::cerr << "niso: cannot read the script '" << options.script << "': " << error << "\n";
      return 1;
    }
    scriptText = std::move(*text);
    const std::optional<RecordingHeader> header = RecordingHeader::Read(options.script, scriptText, options, error);
    if (!header) {
      std::cerr << "niso: " << options.script << ": bad recorded flags: " << error << "\n";
      return 1;
    }
    options.TakeRecordedFlags(header->flags);
    replay = header->present;
  }
  // A script, or a start from a copy, never plays on the player's own data: a fresh folder, gone
  // at the end, unless the command line names one.
  std::unique_ptr<TemporaryFolder> temporary;
  if (options.dataDir.empty() && (!options.script.empty() || !options.dataFrom.empty())) {
    if (!(temporary = TemporaryFolder::Make(error))) {
      std::cerr << "niso: " << error << "\n";
      return 1;
    }
    options.dataDir = temporary->path().string();
  }
  const fs::path data = platform::UserDataFolder(options);
  // Held until the run ends; the kernel lets go of it however the process ends. Taken before
  // anything is copied in, so that a running game's files are never written under it.
  const std::unique_ptr<platform::DataFolderLock> lock = platform::DataFolderLock::Take(data, error);
  if (!lock) {
    const std::string text = "نیسو همین حالا باز است. Niso is already running on this data folder.";
    std::cerr << "niso: " << error << "; it is left as it is\n";
    if (!options.headless) engine::SdlBackend::ShowError("نیسو", text);
    return 3;
  }
  if (!options.dataFrom.empty() && !StartFromCopy(options, error)) {
    std::cerr << "niso: " << error << "\n";
    return 1;
  }
  std::unique_ptr<Recorder> recorder;
  if (!options.record.empty() && !(recorder = StartRecording(options, error))) {
    std::cerr << "niso: " << error << "\n";
    return 1;
  }
  Platform p;
  Wire(p, options, replay);
  if (recorder) p.engine->inputObserver = [&recorder](const engine::InputEvent& e) { recorder->Input(e); };
  engine::SceneManager& scenes = p.engine->scenes();
  SceneList::Register(scenes);
  scenes.LoadScene(0);
  // The first frame builds the first scene.
  Frame(p, 0, false);
  // What a script writes stays beside it or in the data folder.
  const int status = options.script.empty()
                         ? RunRealtime(p, recorder.get())
                         : RunScript(p, options.script, scriptText, {fs::absolute(options.script).parent_path(), data},
                                     recorder.get());
  platform::ServiceHub::Get() = {};
  return status;
}

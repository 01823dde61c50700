/*
 * Puts a PNG into the data folder and hands it to the share sheet: a level share captures the
 * screen, a game share copies a bundled logo. Both entries set sharing_ and start a coroutine that
 * writes the file, waits kWriteDelay, asks ShareApp.NewShare to share it and ends in Report.
 * Report counts a success, sends the analytics event and clears sharing_. The key-value store
 * keeps the number of the last screenshot, so the next one gets a new name and the old one can be
 * removed.
 */
#include "engagement/game_shared.h"

#include <fstream>

#include <spdlog/spdlog.h>

#include "core/game_center.h"
#include "platform/engine/backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/key_value_store.h"
#include "platform/regular_file.h"
#include "platform/service_hub.h"
#include "platform/settings.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxLogoBytes = 8u * 1024 * 1024;

fs::path Screenshot(int number) { return GameShared::Folder() / ("GameLogo" + std::to_string(number) + ".png"); }

// The flush comes before the stream is tested: a write error still sitting in the buffer, such as
// a full disk, would otherwise surface only in the destructor, after the result is decided. A
// failed open gives false too.
bool WriteFile(const fs::path& path, const std::string& bytes) {
  if (!platform::MayWriteFile(path)) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

void GameShared::Awake() { Core = this; }

void GameShared::OnDestroy() {
  // Another instance may have taken Core in its own Awake, so only the current holder clears it.
  if (Core == this) Core = nullptr;
}

fs::path GameShared::Folder() {
  const platform::BuildSettings* settings = platform::ServiceHub::Get().settings;
  return settings ? fs::path(settings->GetString("data_dir")) : fs::path();
}

void GameShared::ShareLevel(Target target) {
  if (sharing_) return;
  // Set here and not in the routine, so a second press is refused however soon the routine first
  // runs.
  sharing_ = true;
  StartCoroutine(LevelRoutine(target));
}

void GameShared::ShareGame(Target target) {
  if (sharing_) return;
  sharing_ = true;
  StartCoroutine(GameRoutine(target));
}

void GameShared::AddShare() { GameCenter::SaveGame(kSharesKey, GameCenter::LoadGame(kSharesKey, 0) + 1); }

engine::Routine GameShared::LevelRoutine(Target target) {
  ShareApp.PrepareText();
  ShareApp.NewShare.Target = target;
  platform::KeyValueStore* store = platform::ServiceHub::Get().store;
  // Without a store the counter stays 0: each capture goes to GameLogo1.png and no older file is
  // removed.
  const int counter = store ? store->GetInt(kCounterKey, 0) : 0;
  const fs::path file = Screenshot(counter + 1);
  spdlog::info("Took screenshot to: {}", file.string());
  // The old picture goes and the counter moves only once the new one is written: a failed capture
  // leaves the last share as it was.
  const bool written = platform::MayWriteFile(file) && engine::Engine::current().backend().Capture(file.string());
  if (written) {
    std::error_code ec;
    // With counter 4, GameLogo5.png is now written, GameLogo4.png goes and 5 is stored. The
    // error_code overload keeps a failed removal from throwing, so the share goes on.
    if (counter > 0) fs::remove(Screenshot(counter), ec);
    if (store) store->SetInt(kCounterKey, counter + 1);
    ShareApp.NewShare.IsCounter = counter + 1;
  } else {
    spdlog::error("[Share] the screenshot {} was not written", file.string());
  }
  co_await engine::WaitSeconds{kWriteDelay};
  ShareApp.NewShare.Path = file.string();
  // A failed capture skips the share sheet but still reaches Report, which sends the failure event
  // and clears sharing_.
  const bool shared = written && ShareApp.NewShare.Share(ShareApp.NewShare.Path, ShareApp.NewShare.Description,
                                                         ShareApp.NewShare.Subject, ShareApp.NewShare.Name, target);
  Report(shared, "SHARE_LEVEL", "SHARE_LEVEL_ERROR");
}

engine::Routine GameShared::GameRoutine(Target target) {
  ShareApp.PrepareText();
  ShareApp.NewShare.Target = target;
  const fs::path logo = engine::Resources::Root() / "images" / (ShareApp.NewShare.Logo + ".png");
  const fs::path file = Folder() / (ShareApp.FileName + ".png");
  std::string why;
  const std::optional<std::string> bytes = platform::ReadRegularFile(logo, kMaxLogoBytes, &why);
  // The copy is tried only when the logo was read; `why` holds the reason for a failed read, not
  // for a failed write.
  const bool written = bytes && WriteFile(file, *bytes);
  if (written)
    spdlog::info("Took screenshot to: {}", file.string());
  else
    spdlog::error("[Share] the logo {} was not copied to {} ({})", logo.string(), file.string(),
                  bytes ? "cannot write" : why);
  co_await engine::WaitSeconds{kWriteDelay};
  const bool shared = written && ShareApp.NewShare.Share(file.string(), ShareApp.NewShare.Description,
                                                         ShareApp.NewShare.Subject, ShareApp.NewShare.Name, target);
  Report(shared, "SHARE_GAME", "SHARE_GAME_ERROR");
}

// Both routines must end here, since nothing else clears sharing_ and a set flag refuses further
// shares.
void GameShared::Report(bool shared, const char* success, const char* failure) {
  spdlog::info("Ready screen capture = {}", shared);
  if (shared) AddShare();
  GameCenter::SendEvents(GameCenter::AnalyticsEventType::Share, shared ? success : failure);
  sharing_ = false;
}

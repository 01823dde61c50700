/*
 * Shows one promotion banner on a due visit, as a single coroutine that Start begins and that ends
 * at the first test to fail. The tests run in a fixed order: region or days since the first run,
 * the promotion file, an entry for this app, the visit count, a banner whose app is not installed,
 * and its picture. The promotion file is static and shared by the banner screens of a run, while
 * the first-run time and the visit count sit in the key-value store; without a store no banner
 * shows.
 */
#include "ads/game_banner.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <spdlog/spdlog.h>

#include "core/game_center.h"
#include "framework/panel_turns.h"
#include "platform/device.h"
#include "platform/engine/fade_group.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/key_value_store.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "startup/services.h"
#include "startup/terms_of_service.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

platform::KeyValueStore* Store() { return platform::ServiceHub::Get().store; }

std::int64_t Now() { return static_cast<std::int64_t>(GameCenter::NowSeconds()); }

template <typename Part>
engine::GameObject* ObjectOf(Part* part) {
  return part ? &part->gameObject() : nullptr;
}

// `items` must not be empty: the callers test for that first. The size is passed as the upper
// bound and the result is used as an index, so Range has to leave that bound out: three items give
// 0, 1 or 2.
template <typename T>
const T& AnyOf(const std::vector<T>& items) {
  return items[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
}

}  // namespace

void GameBanner::Start() { StartCoroutine(ShowBanner()); }

bool GameBanner::IsPersian() { return TermsOfService::InPersianRegion(); }

void GameBanner::SetTime() {
  platform::KeyValueStore* store = Store();
  if (!store) return;
  const std::string saved = store->GetString(kTimeKey, "");
  if (!saved.empty() && platform::ParseTimeOption(saved)) return;
  // A time that does not read is no start to count from: the count starts again now.
  if (!saved.empty()) spdlog::warn("[Banner] {} '{}' is no time: now is saved instead", kTimeKey, saved);
  store->SetString(kTimeKey, platform::FormatIsoUtc(Now()));
}

bool GameBanner::GetTime() {
  platform::KeyValueStore* store = Store();
  const std::optional<std::int64_t> since = platform::ParseTimeOption(store ? store->GetString(kTimeKey, "") : "");
  if (!since) return false;
  // Whole days by integer division: 2 days and 23 hours give 2, and 2 > 2 fails, while 72 hours
  // give 3 and pass.
  const std::int64_t elapsed = Now() - *since;
  // A first run in the future (the clock was set back) has not begun yet.
  return elapsed >= 0 && elapsed / kSecondsPerDay > kDaysOutsideRegion - 1;
}

bool GameBanner::IsAppInstalled(std::string_view bundleID) {
  platform::Device* device = platform::ServiceHub::Get().device;
  return device && !bundleID.empty() && device->IsPackageInstalled(bundleID);
}

engine::Task<std::optional<engine::Sprite>> GameBanner::DownloadBanner(const std::string& name) {
  // The name goes into an address on our hosts: nothing but a plain file name may.
  if (!GameServer::Services::IsPlainFileName(name)) {
    spdlog::warn("[Banner] the picture name '{}' is not a plain file name: not downloaded", name);
    return engine::Task<std::optional<engine::Sprite>>::FromResult(std::nullopt);
  }
  return server_.GetSprite(ServerBanner::GetUrl("contents/" + name + ".jpg"));
}

engine::Task<std::optional<::Nodo3Banner>> GameBanner::GetContents() {
  if (fetched) return engine::Task<std::optional<::Nodo3Banner>>::FromResult(Nodo3Banner);
  engine::TaskSource<std::optional<::Nodo3Banner>> source;
  // A fetch given up with its screen answers nothing, and the next screen asks again.
  server_.GetContent().Then([source](const std::optional<::Nodo3Banner>& record) mutable {
    // Set before SetResult, because ShowBanner reads the static record, not the task's result,
    // once it resumes. An empty answer sets fetched as well.
    fetched = true;
    Nodo3Banner = record;
    source.SetResult(record);
  });
  return source.GetTask();
}

// The result points into `record`, so ShowBanner's erasing changes the kept file itself; it holds
// as long as Content is not replaced or resized. With no device the package name is empty and
// matches just an entry whose Package is empty too.
ContentBanner* GameBanner::EntryOfThisApp(::Nodo3Banner& record) {
  platform::Device* device = platform::ServiceHub::Get().device;
  const std::string package = device ? device->PackageName() : std::string();
  const auto it = std::find_if(record.Content.begin(), record.Content.end(), [&package](const ContentBanner& c) {
    return c.Enabled && c.Package == package;
  });
  return it == record.Content.end() ? nullptr : &*it;
}

bool GameBanner::CountVisit(int replay) {
  platform::KeyValueStore* store = Store();
  if (!store) return false;
  // A missing count is due at once, so the banner shows on the first visit; a count out of range
  // (an older file's longer Replay) is held within it.
  const int count = std::clamp(store->GetInt(kReplayKey, replay), 0, replay) + 1;
  store->SetInt(kReplayKey, count);
  spdlog::info("[Banner] visits counted: {}, due at {}", count, replay);
  // With a replay of 3 and no saved count, 3 + 1 = 4 is due and 0 is saved; the next visits count
  // 1, 2 and 3, so the banner comes due again on the third of them.
  if (count < replay) return false;
  store->SetInt(kReplayKey, 0);
  return true;
}

engine::Routine GameBanner::ShowBanner() {
  // Runs ahead of the region test, so the days are counted from the first visit in either region.
  SetTime();
  if (!IsPersian() && !GetTime()) {
    spdlog::info("[Banner] outside the region the banner waits {} days after the first run", kDaysOutsideRegion);
    co_return;
  }
  SetActive(ObjectOf(Panels.Panel), false);
  SetActive(Panels.Close, false);
  SetActive(ObjectOf(Panels.Banner), false);
  SetActive(Panels.Button, false);

  // The kept record itself is read below: banners of installed apps leave it for the rest of the run.
  co_await GetContents();
  if (!Nodo3Banner) {
    spdlog::info("My Games callback null");
    co_return;
  }
  if (!Nodo3Banner->Enabled) {
    spdlog::info("[Banner] the promotion is off");
    co_return;
  }
  ContentBanner* entry = EntryOfThisApp(*Nodo3Banner);
  if (!entry) {
    spdlog::info("[Banner] the promotion file has no entry for this app");
    co_return;
  }
  // The count has gone back to 0 by the time a banner is due, so a visit that ends below without a
  // picture still uses up its turn.
  if (!CountVisit(entry->Replay)) co_return;
  // Due on this visit: an ad, later in the order of what opens, waits until the banner has shown or
  // given up.
  const PanelTurns::Claim claim{PanelTurns::Kind::Banner};

  std::erase_if(entry->Banner, [](const UrlBanner& banner) {
    const bool installed = IsAppInstalled(banner.Install);
    if (installed) spdlog::info("[Banner] {} is installed: its banner is left out", banner.Install);
    return installed;
  });
  if (entry->Banner.empty()) {
    spdlog::info("[Banner] no banner left to show");
    co_return;
  }
  // A copy, since the waits below can let another banner screen erase from the same list.
  const UrlBanner banner = AnyOf(entry->Banner);
  if (banner.Sprite.empty() || Nodo3Banner->Button.empty()) {
    spdlog::warn("[Banner] the banner of {} has no {}: nothing is shown", banner.Install,
                 banner.Sprite.empty() ? "picture" : "button label");
    co_return;
  }
  const std::string label = AnyOf(Nodo3Banner->Button);

  const float sentAt = engine::Time::unscaledTime;
  const engine::Task<std::optional<engine::Sprite>> download = DownloadBanner(AnyOf(banner.Sprite));
  const auto arrived = [download, sentAt] {
    return download.isCompleted() || engine::Time::unscaledTime - sentAt > kPictureSeconds;
  };
  co_await engine::WaitUntil{arrived};
  if (!download.isCompleted()) {
    spdlog::warn("Nodo3 Banner Timeout!");
    server_.Abort();
    co_return;
  }
  const std::optional<engine::Sprite> picture = download.result();
  if (!picture) {
    spdlog::warn("Download nothing!");
    co_return;
  }

  if (Panels.Banner) Panels.Banner->sprite = picture->texture;
  SetActive(Panels.Button, banner.Button);
  if (Panels.ButtonText) Panels.ButtonText->SetText(label);
  // Filled before the panel opens: Open does nothing while Url is empty, so the banner's link has
  // to be there by the first press.
  Url = banner.Url;
  Package = banner.Install;
  co_await engine::WaitUntil([] { return PanelTurns::MayOpen(PanelTurns::Kind::Banner); });
  SetActive(ObjectOf(Panels.Panel), true);
  spdlog::info("[Banner] {} is shown", banner.Install);

  co_await engine::WaitSeconds{kPictureDelay};
  SetActive(ObjectOf(Panels.Banner), true);
  co_await engine::WaitSeconds{kButtonDelay};
  SetActive(Panels.Button, true);
  co_await engine::WaitSeconds{kCloseDelay};
  SetActive(Panels.Close, true);
}

void GameBanner::Open() {
  if (Url.empty()) return;
  platform::Device* device = platform::ServiceHub::Get().device;
  if (!device || !device->OpenLink(Url)) spdlog::warn("[Banner] the link '{}' was not opened", Url);
}

void GameBanner::Close() {
  // A second press during the fade would start a second FadeOut on the same group; closing_ blocks
  // it until the first has ended.
  if (closing_ || !Panels.Panel || !Panels.Panel->gameObject().activeSelf()) return;
  closing_ = true;
  StartCoroutine(FadeOut());
}

engine::Routine GameBanner::FadeOut() {
  engine::FadeGroup& fade = *Panels.Panel;
  // A fading banner takes no more presses.
  fade.interactable = false;
  while (fade.alpha > 0) {
    // At 10 per second a full fade takes about 0.1 s, some six frames at 60 a second. Unscaled
    // time keeps it going when the game's time is stopped.
    fade.alpha = std::max(0.f, fade.alpha - kFadeSpeed * engine::Time::unscaledDeltaTime);
    co_await engine::NextFrame{};
  }
  fade.gameObject().SetActive(false);
  // Put back while the panel is hidden, so its next showing starts opaque and takes presses.
  fade.alpha = 1;
  fade.interactable = true;
  closing_ = false;
}

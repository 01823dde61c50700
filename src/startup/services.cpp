/*
 * Fetches one JSON configuration per market, falling back from the primary host to the mirror and
 * then to the built-in copy, and writes its values into the static settings the rest of the game
 * reads. ServerMessageUpdate drives the path: it picks a text, passes on the server's date, parses
 * and sanitizes both records, hands out the ad switches, waits for a level screen, applies one
 * record and finally awaits ServerDialog if that record is enabled. These routines are spread over
 * many frames and coordinate through loading_, loads_ and dialogs_. The install rewards are a
 * separate path that relies on the level controller's hooks and on the reward amount set by the
 * configuration.
 */
#include "startup/services.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/content_json.h"
#include "core/dialog_box.h"
#include "core/game_center.h"
#include "core/message_script.h"
#include "core/screen_text.h"
#include "core/text_limits.h"
#include "core/utf8_text.h"
#include "framework/panel_turns.h"
#include "platform/device.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/outside_json.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "startup/get_com.h"
#include "startup/language.h"
#include "startup/remote_settings.h"
#include "startup/startup_game.h"

namespace GameServer {
namespace {

// With the mirror's limit below, two silent hosts delay the fall back to the built-in copy by
// about 6 + 6 = 12 seconds.
constexpr double kPrimaryLimitSeconds = 6;
// The mirror has as long: a host that trickles bytes would otherwise hold the start until the HTTP
// client's own limit.
constexpr double kMirrorLimitSeconds = 6;
// Request joins this directly to the host setting, so the host must end with its own slash.
constexpr const char* kFolder = "server/niso/";

// Without registered settings every key reads as empty, which Request then treats as a host that
// is not configured.
std::string ServerBuildSetting(const char* key) {
  const platform::BuildSettings* settings = platform::ServiceHub::Get().settings;
  return settings ? settings->GetString(key) : std::string();
}

// A missing device counts as no network, so the load goes straight to the built-in copy.
bool NetworkReachable() {
  platform::Device* device = platform::ServiceHub::Get().device;
  return device && device->NetworkReachable();
}

// Calling an empty std::function throws, so the hook is tested before it is asked.
bool LevelOnScreen() { return Services::levelOnScreen && Services::levelOnScreen(); }

std::string VersionLabel() { return "Version " + ServerBuildSetting("app_version"); }

// The market part of the configuration's names, from the market flags, each later rule overriding
// the earlier: "niso_<market>.json" on the hosts, "UIMessages_<market>" built in.
std::string ConfigMarket() {
  // For example, a build with both GoogleplaySupport and MyketAccess set ends as "myket", and
  // IphoneSupport overrides both.
  std::string market = "bazaar";
  if (GameCenter::GoogleplaySupport) market = "googleplay";
  if (GameCenter::MyketAccess) market = "myket";
  if (GameCenter::IphoneSupport) {
    // A boot object that does not exist yet counts as IOSMarket::None and gives "iphone"; any
    // named iOS market gives "ios".
    const bool none = !StartupGame::Core || StartupGame::Core->MarketData.IOSType == StartupGame::IOSMarket::None;
    market = none ? "iphone" : "ios";
  }
  return market;
}

std::string BuiltInCopy(const std::string& market) {
  std::optional<std::string> text = GameCenter::GetRoots("UIMessages_" + market);
  if (!text) spdlog::error("[Server] the built-in configuration of market {} is missing", market);
  return text.value_or("");
}

// An http or https link, as the device's link filter reads one: what a share may hand to people.
bool IsWebLink(std::string_view text) {
  // The device's filter can accept other schemes too, so the scheme is compared once more. Only
  // the text's letters are lowered, so the names passed to `is` must be lower case: "HTTPS"
  // matches "https". The four-iterator std::equal also compares lengths, so "http" does not match
  // "https".
  if (!platform::IsAllowedLink(text)) return false;
  const std::string_view scheme = text.substr(0, text.find(':'));
  const auto is = [scheme](std::string_view name) {
    return std::equal(scheme.begin(), scheme.end(), name.begin(), name.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  };
  return is("http") || is("https");
}

// Starts a GET of `path` on a host of the settings; false, asking nobody, when the build has no
// such host.
bool Request(get_com& request, const char* hostKey, const std::string& path) {
  const std::string host = ServerBuildSetting(hostKey);
  if (host.empty()) {
    spdlog::info("[Server] no {} configured", hostKey);
    return false;
  }
  request.SetURL(host + path);
  return true;
}

// Waits for the request to report; `limit` 0 waits as long as the request takes.
engine::Routine WaitFor(get_com& request, double limit, bool& gaveUp) {
  // Polls once per frame. The routine holds references to `request` and `gaveUp`, so both must
  // outlive it; the callers keep them in their own coroutine frames. Giving up only ends the wait:
  // nothing here cancels the request.
  const double start = engine::Time::unscaledTime;
  gaveUp = false;
  while (request.get_response() == 0) {
    if (limit > 0 && engine::Time::unscaledTime - start > limit) {
      gaveUp = true;
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// Any response other than 1 gives an empty text, so callers handle a failed request and an empty
// body alike.
std::string Body(get_com& request) { return request.get_response() == 1 ? request.get_content() : std::string(); }

bool IsZeroDate(std::chrono::sys_seconds date) {
  return date == get_com::kZeroDate;
}

// A text of the server cut to what its place on screen shows, saying so when it was longer.
void HoldLength(std::string& text, std::size_t limit, const char* what) {
  // The limit counts bytes, not letters: a Persian letter takes two bytes in UTF-8, so 60 bytes
  // hold about 30 of them.
  if (text.size() <= limit) return;
  spdlog::warn("[Server] {} has {} bytes, more than its place shows; cut to {}", what, text.size(), limit);
  text = std::string(Utf8Prefix(text, limit));
}

// Copies the record as it is, without range checks, so it must have been through Sanitize first.
void ApplySettings(const sr_msg& m) {
  RemoteSettings::videoProcessLevel = m.video_ads_start;
  RemoteSettings::max_hints_video = m.max_hints_video;
  GameCenter::ShareTEXT = m.ShareTEXT;
  GameCenter::ShareURL = m.ShareURL;
  RemoteSettings::free_replay = m.free_challenge;
  // The invitation is for a player who has not entered today's challenge yet.
  if (m.open_challenge) {
    // The tags are loaded before re_today is read. The flag is only raised here: a record without
    // open_challenge leaves an earlier true in place.
    GameCenter::LoadChallengeTags();
    if (GameCenter::new_chtag.re_today < 1) RemoteSettings::displayChallengeStartup = true;
  }
  // This is also the amount InstallReward pays, which Sanitize has held between 0 and 10000.
  GameCenter::hint_org = m.hint_game;
  GameCenter::push_new_update = m.push_new_update;
  GameCenter::MyketAccess = m.myket_billing_support;
  GameCenter::instagram_support = m.instagram_support;
  GameCenter::pelko_support = m.pelko_support;
  GameCenter::game_support = m.game_support;
  GameCenter::game_support_start = m.game_support_start;
  GameCenter::other_game_support = m.other_game_support;
  GameCenter::other_game_package = m.other_game_package;
  GameCenter::other_game_name = m.other_game_name;
  GameCenter::other_game_dec = m.other_game_dec;
}

// Starts from the saved offer and ends in one of three ways: an active offer with a new id
// replaces it, an active one with the same or an empty id leaves it alone, and an inactive one
// removes it unless its type is "noti".
void ApplyHintOffer(sr_msg& m) {
  RemoteSettings::offer_store = ContentJson::FromJson<storeT>(GameCenter::LoadGame("offst", "{ }"));
  if (m.hint_offer_active) {
    RemoteSettings::hint_show_timer = m.hint_show_timer;
    const storeT stored = RemoteSettings::offer_store.value_or(storeT{});
    // Keeping the stored offer stops a later load from restarting the countdown. An offer of 3600
    // seconds first seen at 1000 ends at 4600, and a load at 2000 with the same id leaves that end
    // unchanged.
    if (m.hint_offer_id.empty() || m.hint_offer_id == stored.id) return;
    storeT offer;
    offer.count = m.hint_offer_discount;
    const auto now = static_cast<std::int64_t>(GameCenter::TrustedNowSeconds());
    const std::optional<std::int64_t> end = platform::ParseTimeOption(m.hint_offer_date);
    spdlog::info("actDate: {}", end ? (now < *end ? -1 : now > *end ? 1 : 0) : 0);
    // An end date that cannot be parsed never counts as over; one equal to the present moment
    // does.
    bool over = m.hint_date_support && end && now >= *end;
    // Without a fixed end date the offer runs for hint_offer_time seconds from this load, so the
    // end is computed here and saved with it.
    if (!m.hint_date_support) {
      m.hint_offer_date = platform::FormatIsoUtc(now + m.hint_offer_time);
      over = false;
    }
    offer.date = m.hint_offer_date;
    offer.time = m.hint_offer_time;
    offer.id = m.hint_offer_id;
    offer.endTime = over;
    // Any type but "noti" lets the branch below delete the offer once the server stops announcing
    // it.
    offer.type = "windows";
    RemoteSettings::offer_store = offer;
    GameCenter::SaveGame("offst", ContentJson::ToJson(offer));
  } else if (!RemoteSettings::offer_store || RemoteSettings::offer_store->type != "noti") {
    RemoteSettings::offer_store.reset();
    GameCenter::DeleteKey("offst");
  }
}

// The install reward of another game of the maker, paid once its app is found installed.
void InstallReward(const std::string& key, const std::string& package, const std::string& text) {
  // Only a mark from 1 to 10 can be paid. An absent key reads as 0, and the 12 saved below lies
  // outside the range, so a second call pays nothing.
  const int mark = GameCenter::LoadGame(key, 0);
  platform::Device* device = platform::ServiceHub::Get().device;
  if (mark < 1 || mark > 10 || !device || !device->IsPackageInstalled(package) || !LevelOnScreen()) return;
  // The mark is saved in the same transaction as the reward, so the two belong together.
  // rewardGameUpdate is called without a test: whoever sets levelOnScreen must set it as well.
  GameCenter::InOneTransaction([&] {
    GameCenter::SaveRewardMark(key, 12);
    Services::rewardGameUpdate(GameCenter::hint_org, ScreenText::Of("دریافت جایزه"), text, "");
  });
}

}  // namespace

// Counts the load against `replay`, fetches the message file and shows the dialog, unless a check
// or a newer load stops it first.
engine::Routine Services::ServerDialog(const sr_msg m, get_com& request, int load) {
  const PanelTurns::Claim claim{PanelTurns::Kind::ServerDialog};
  // Done lowers the count on every way out, including the early co_returns; otherwise Loading()
  // would stay true.
  ++dialogs_;
  struct Done {
    ~Done() { --dialogs_; }
  } done;
  // The one-load slot is already free here, so a newer load may raise loads_ during any wait. That
  // is why this is asked again after the download and after the waits for the screen.
  const auto superseded = [load] { return load != loads_; };

  // With a replay of 3, the first two loads only count up; the third clears the open flag and the
  // DialogServer mark and starts again from 0. A replay of 0 or 1 resets on every load. The count
  // is saved before any check, so loads that show no dialog count too.
  const int count = GameCenter::LoadGame("ServerDialogReplay", 0) + 1;
  GameCenter::SaveGame("ServerDialogReplay", count);
  spdlog::info("ServerDialogReplay = {} of {}", count, m.replay);
  if (count >= 1 && count >= m.replay) {
    MessageScript::openMessage = false;
    GameCenter::DeleteKey("DialogServer");
    GameCenter::SaveGame("ServerDialogReplay", 0);
  }
  if (!IsPlainFileName(m.message_file)) {
    spdlog::warn("[Server] message file '{}' is not a plain file name: no dialog", m.message_file);
    co_return;
  }
  // No time limit is needed, because a slow message file no longer holds back the next load.
  if (!Request(request, "primary_host", kFolder + m.message_file)) co_return;
  bool gaveUp = false;
  co_await WaitFor(request, 0, gaveUp);
  if (superseded()) {
    spdlog::info("[Server] a newer load has begun: the message file {} is not shown", m.message_file);
    co_return;
  }
  const std::string body = CleanText(Body(request), TextLimits::kDialogText, true);
  if (body.empty()) co_return;
  spdlog::info("{}", m.start_date);
  if (MessageScript::openMessage) co_return;

  auto dialog = std::make_shared<DialogBox>();
  if (!m.end_date.empty()) {
    if (GetCompareDate(m.end_date)) co_return;
    if (GetCompareDate(m.start_date)) {
      // A saved value equal to this start date means the dialog was already dealt with. The replay
      // reset above deletes that value, which lets the same dialog appear again.
      if (GameCenter::LoadGame("DialogServer", "") == m.start_date) co_return;
      dialog->button_save_name = "DialogServer";
      dialog->button_save_data = m.start_date;
    }
  }
  // The order matters: the level screen must exist, then it gets 1.5 seconds, and only then does
  // the dialog ask for its turn among the panels.
  co_await engine::WaitUntil{[] { return LevelOnScreen(); }};
  co_await engine::WaitSeconds{1.5f};
  co_await engine::WaitUntil{[] { return PanelTurns::MayOpen(PanelTurns::Kind::ServerDialog); }};
  if (superseded()) co_return;

  spdlog::info("part3");
  MessageScript::openMessage = false;
  // Sanitize has already emptied a link the game may not open.
  message_buttonEvent = m.button_event;
  // The server may name only the dialogs raised for it: any other id could quit the game or pay.
  dialog->EventId = IsServerDialogId(m.message_id) ? m.message_id : "CustomOpen";
  if (dialog->EventId != m.message_id) spdlog::warn("[Server] dialog id '{}' is not a server dialog's", m.message_id);
  dialog->Title = m.message_title;
  dialog->Cancel = false;
  dialog->VerifyText = m.message_button;
  dialog->text_box = false;
  dialog->NewTitle = m.message_text;
  dialog->NewText = body;
  dialog->line_box = true;
  dialog->hand_tutorial = true;
  // A scale of 0 keeps the dialog box's own default.
  if (m.message_scale > 0) dialog->Scale = m.message_scale;
  MessageScript::Open(dialog);
}

// The inner parentheses build a std::string first, since two character pointers cannot be added.
// The bazaar market gives "server/niso/niso_bazaar.json".
std::string Services::ConfigFile() { return kFolder + ("niso_" + ConfigMarket() + ".json"); }

engine::Routine Services::ServerMessageUpdate() {
  // FirstLoad stays set after a load, even one that found nothing to apply, so it must be cleared
  // before another can run. No await stands between this test and taking the slot, so two routines
  // cannot both pass.
  if (FirstLoad || loading_) co_return;
  // One load at a time: a second start (the boot's and the menu's) ends here.
  loading_ = true;
  // Frees the slot on every co_return, or earlier by hand. `held` keeps the destructor from
  // freeing it twice, which would release the slot of a newer load that started while the dialog
  // part was still running.
  struct Slot {
    bool held = true;
    ~Slot() { Release(); }
    void Release() {
      if (held) loading_ = false;
      held = false;
    }
  } slot;

  const int load = ++loads_;
  // Taken once, before any wait, so the file asked for and the built-in fallback belong to the
  // same market even if the flags change meanwhile.
  const std::string market = ConfigMarket();
  const std::string file = ConfigFile();
  get_com request;
  bool offline = false;
  std::string text;
  std::string source = "builtin";
  if (!NetworkReachable()) {
    offline = true;
    text = BuiltInCopy(market);
  } else {
    // The iPhone market decides the mode over the network first. A failed decision ends the wait
    // too: the load must not hold the one-load slot for the rest of the run.
    co_await engine::WaitUntil{[] { return GameCenter::other_language || Language::networdConnected; }};
    if (!GameCenter::other_language) {
      spdlog::info("[Server] no remote configuration outside the Persian mode");
      co_return;
    }
    spdlog::info("Load From Server...");
    // Stays lowered while the hosts are asked, and rises again once the settings are applied or
    // deliberately kept.
    loadMessageData = false;
    bool gaveUp = false;
    if (Request(request, "primary_host", file)) {
      co_await WaitFor(request, kPrimaryLimitSeconds, gaveUp);
      offline = gaveUp;
      text = gaveUp ? std::string() : Body(request);
    }
    source = "primary";
    if (!IsUsable(text)) {
      spdlog::info("[EMPTY CONTENT!]");
      text.clear();
      if (Request(request, "mirror_host", file)) {
        co_await WaitFor(request, kMirrorLimitSeconds, gaveUp);
        text = gaveUp ? std::string() : Body(request);
      }
      source = "mirror";
      if (!IsUsable(text)) {
        offline = true;
        text = BuiltInCopy(market);
        source = "builtin";
      }
    }
  }
  spdlog::info("Message: {}", text);
  const std::chrono::sys_seconds date = request.get_date();
  // The date is passed on before the text is parsed, so a body that cannot be used still delivers
  // it. ApplyHintOffer reads the trusted time later in this routine.
  GameCenter::HearServerDate(date);
  startupServerTime = true;
  lastLoad = {source, file, IsZeroDate(date) ? std::string() : platform::FormatIsoUtc(date.time_since_epoch().count())};
  std::optional<sr_msg_man> parsed = ContentJson::FromJson<sr_msg_man>(text);
  if (!parsed) {
    // Defaults would switch the ads off and announce a new version: keep what the game has.
    spdlog::error("[Server] no configuration to apply: the settings stay as they are");
    FirstLoad = true;
    loadMessageData = true;
    co_return;
  }
  sr_msg_man& man = *parsed;
  // Both records are sanitized, because the version check below may choose either.
  Sanitize(man.old_message);
  Sanitize(man.new_message);

  const std::string label = VersionLabel();
  if (offline) {
    // Offline, no dialog may follow, and naming this build's own label as the last version keeps a
    // new version from being announced.
    man.old_message.enabled = man.new_message.enabled = false;
    man.new_message.last_version = label;
    adsSupport = {.RandomRewardingAd = false, .PrimaryRewardingAd = true, .PrimaryInterstitialAd = true,
                  .PrimaryNativeAd = true};
  } else {
    adsSupport = man.new_message.AdsSupport;
  }
  // Handed over before the wait for a level screen, so the ad manager has its switches even if no
  // level is opened.
  if (SetAdsManager) SetAdsManager(adsSupport);

  co_await engine::NextFrame{};

  sr_msg record = man.new_message;
  // The labels are compared as whole strings, so any difference counts, not just a higher number.
  // Build 2.0 with a last_version of "Version 2.1" takes old_message and turns on the update
  // button.
  const bool newVersion = !offline && label != man.new_message.last_version;
  if (newVersion) record = man.old_message;
  FirstLoad = true;

  // UpdateButton's hook and the settings below concern the level screen, so they wait until its
  // controller reports one.
  co_await engine::WaitUntil{[] { return LevelOnScreen(); }};
  UpdateButton(newVersion);
  ApplySettings(record);
  ApplyHintOffer(record);
  loadMessageData = true;
  // The settings are in: the next menu visit may load again while the message file is on its way.
  slot.Release();

  // This frame stays suspended until the dialog part ends, which keeps the `request` it borrows
  // alive.
  if (record.enabled) co_await ServerDialog(record, request, load);
}

bool Services::GetCompareDate(std::string_view text) {
  if (text.empty() || text == " ") return false;
  const std::optional<std::int64_t> when = platform::ParseTimeOption(text);
  return when && static_cast<double>(*when) < GameCenter::NowSeconds();
}

void Services::UpdateButton(bool act) {
  // Stored even when no hook is set, so a screen created later can still read the state.
  updateButton = act;
  if (showUpdateButton) showUpdateButton(act);
}

void Services::PelkoInstalled() {
  InstallReward("pelOk", "com.nodo3.pelko", ScreenText::Of("تبریک!\nجایزه نصب بازی پلکو"));
}

void Services::OtherGamesInstalled(const std::string& package, const std::string& name) {
  if (package.empty()) return;
  // The package id names a saved key: anything else could overwrite the balance or the progress.
  if (!IsPackageId(package)) {
    spdlog::warn("[Server] '{}' is not a package id: no install reward", package);
    return;
  }
  // The package id serves both as the saved key of the mark and as the app to look for, unlike the
  // call above, which has a key of its own.
  InstallReward(package, package, ScreenText::Format("تبریک!\nجایزه نصب بازی {}", name));
}

bool Services::IsPackageId(std::string_view text) {
  // Two or more dot-separated parts, each a letter followed by letters, digits or underscores.
  int parts = 0;
  // For "a.b" the parts are "a" at 0 and "b" at 2, and start then becomes 4, past the size of 3.
  // The loop runs while start equals the size so that "a." yields an empty last part and is
  // refused, as is an empty text.
  std::size_t start = 0;
  while (start <= text.size()) {
    // A missing dot gives npos, which min turns into the end of the text, so the last part is
    // taken whole.
    const std::size_t dot = std::min(text.find('.', start), text.size());
    const std::string_view part = text.substr(start, dot - start);
    if (part.empty() || !std::isalpha(static_cast<unsigned char>(part.front()))) return false;
    for (char c : part)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    ++parts;
    start = dot + 1;
  }
  return parts >= 2 && text.size() <= 255;
}

bool Services::IsPlainFileName(std::string_view text) {
  // The name is added to the download path. With no slash allowed and no leading dot, "note_1.txt"
  // passes while "../note" is refused, so the request stays within kFolder.
  if (text.empty() || text.size() > 128 || text.front() == '.') return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
  });
}

bool Services::IsServerDialogId(std::string_view id) {
  // Keep the size in step with the list: a larger count would leave empty entries, and an empty id
  // would then match.
  static constexpr std::array<std::string_view, 10> kIds = {
      "open_url",    "StartGame",    "OpenChallenge", "OpenChapters", "VideoAds_CompletedLevel",
      "DokanOpen",   "EmailDetail",  "GoogleSignIn",  "GoogleSignOut", "CustomOpen"};
  return std::find(kIds.begin(), kIds.end(), id) != kIds.end();
}

bool Services::IsUsable(const std::string& body) {
  if (body.empty()) return false;
  const nlohmann::json parsed = platform::ParseOutsideJson(body);
  if (!parsed.is_object()) {
    spdlog::warn("[Server] the configuration is not a JSON object");
    return false;
  }
  const auto record = parsed.find("new_message");
  // The order of these tests matters: the iterator may be used only after the end check, and
  // last_version is looked up in the raw JSON because the converted record no longer shows whether
  // it was present.
  if (record == parsed.end() || !record->is_object() || !record->contains("last_version") ||
      !ContentJson::FromJson<sr_msg_man>(body)) {
    spdlog::warn("[Server] the configuration has no usable new_message with last_version");
    return false;
  }
  return true;
}

void Services::Sanitize(sr_msg& m) {
  m.replay = std::clamp(m.replay, 0, 1000);
  m.video_ads_start = std::clamp(m.video_ads_start, 0, 100000);
  m.max_hints_video = std::clamp(m.max_hints_video, 0, 20);
  m.message_scale = std::clamp(m.message_scale, 0, 1200);
  m.game_support_start = std::clamp(m.game_support_start, 0, 100000);
  m.hint_game = std::clamp(m.hint_game, 0, 10000);
  // The upper bound is 366 days, or 31,622,400 seconds, which still fits an int.
  m.hint_offer_time = std::clamp(m.hint_offer_time, 0, 366 * 24 * 3600);
  m.hint_offer_discount = std::clamp(m.hint_offer_discount, 0, 100);
  HoldLength(m.message_title, TextLimits::kDialogTitle, "message_title");
  HoldLength(m.message_text, TextLimits::kDialogHeading, "message_text");
  HoldLength(m.message_button, TextLimits::kDialogButton, "message_button");
  HoldLength(m.other_game_name, TextLimits::kGameName, "other_game_name");
  HoldLength(m.other_game_dec, TextLimits::kGameDescription, "other_game_dec");
  // An empty package makes OtherGamesInstalled return at once, so clearing it switches that reward
  // off.
  if (!m.other_game_package.empty() && !IsPackageId(m.other_game_package)) {
    spdlog::warn("[Server] other_game_package '{}' is not a package id: ignored", m.other_game_package);
    m.other_game_package.clear();
  }
  m.ShareTEXT = CleanText(m.ShareTEXT, kMaxTextBytes, true);
  for (std::string* text : {&m.message_title, &m.message_text, &m.message_button, &m.other_game_name, &m.other_game_dec})
    *text = CleanText(*text, kMaxTextBytes, false);
  // A link the share would paste for people to follow; the dialog's button also opens store pages.
  if (!m.ShareURL.empty() && (m.ShareURL.size() > kMaxLinkBytes || !IsWebLink(m.ShareURL))) {
    spdlog::warn("[Server] ShareURL '{}' is not an http or https link: the built-in one is shared",
                 CleanText(m.ShareURL, kMaxLinkBytes, false));
    m.ShareURL.clear();
  }
  if (!m.button_event.empty() && (m.button_event.size() > kMaxLinkBytes || !platform::IsAllowedLink(m.button_event))) {
    spdlog::warn("[Server] button_event '{}' is not a link the game opens: ignored",
                 CleanText(m.button_event, kMaxLinkBytes, false));
    m.button_event.clear();
  }
}

}  // namespace GameServer

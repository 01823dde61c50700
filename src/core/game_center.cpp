/*
 * Keeps the player's saved state and coin balance and finds the content of each level. Saved
 * values pass through Store(); without a store, reads give their default and writes are dropped.
 * other_language selects the progress and coin keys, the chapter list and whether SaveGame accepts
 * other keys. LoadLevelRecord goes through LoadChapter to a text in ContentAssets, which is
 * decrypted with passLock if needed and parsed by ContentJson. tryDecrypt must be on before
 * encrypted files are loaded, and SetupEncryptValue turns it on. Chapters, levels and challenges
 * count from 1, the lists behind them from 0.
 */
#include "core/game_center.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

#include <spdlog/spdlog.h>

#include "core/asset_crypto.h"
#include "core/content_assets.h"
#include "core/content_json.h"
#include "core/progress_repair.h"
#include "core/utf8_text.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/analytics.h"
#include "platform/key_value_store.h"
#include "platform/service_hub.h"
#include "platform/settings.h"

namespace {

// May return nullptr, so each caller tests the result before using it.
platform::KeyValueStore* Store() {
  platform::KeyValueStore* store = platform::ServiceHub::Get().store;
  if (!store) spdlog::error("GameCenter: no store is set up; the write or read is dropped");
  return store;
}

// False also when there is no store; w_coins() then gives the balance of a fresh install.
bool HasKey(std::string_view key) {
  auto* store = Store();
  return store && store->HasKey(key);
}

// A balance inside 0..kMaxCoins, saying so when it had to move.
int SaneBalance(long long value, std::string_view why) {
  // Takes long long so that a sum or a saved number beyond int arrives here whole and is clamped
  // instead of wrapping.
  const long long sane = std::clamp<long long>(value, 0, GameCenter::kMaxCoins);
  if (sane != value) spdlog::error("[Coins] {} {} is outside 0..{}; it counts as {}", why, value, GameCenter::kMaxCoins, sane);
  return static_cast<int>(sane);
}

int ParseBalance(std::string_view text, std::string_view key) {
  // from_chars takes a leading '-' but not a '+', so "+250" would otherwise read as 0.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // For a number too large, from_chars still moves end past the digits but leaves value unset.
  // Reaching the end of the text thus means it was all one number: thirty nines become kMaxCoins,
  // the same with a minus becomes 0. "12a" stops early and takes the branch below.
  if (!text.empty() && end == text.data() + text.size() && error == std::errc::result_out_of_range)
    value = text.front() == '-' ? -1 : GameCenter::kMaxCoins + 1LL;  // beyond any number: the nearest end
  else if (text.empty() || end != text.data() + text.size() || error != std::errc()) {
    spdlog::error("[Coins] the balance under \"{}\" is not a decimal number; it reads as 0", key);
    return 0;
  }
  return SaneBalance(value, "the saved balance");
}

// "20,25,30" gives three items, "5," gives "5" and an empty one, and empty text gives one empty
// item, so the result is never empty. The items are views into text, which must outlive them.
std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> items;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // With no comma left, comma - start is larger than what remains and substr stops at the end of
    // the text.
    items.push_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}

// Spaces and line breaks around the number are allowed, so " 25\n" is handed on as "25"; a blank
// item gives none.
std::optional<int> ParseItem(std::string_view item) {
  const auto notSpace = item.find_first_not_of(" \t\r\n");
  if (notSpace == std::string_view::npos) return std::nullopt;
  item = item.substr(notSpace, item.find_last_not_of(" \t\r\n") - notSpace + 1);
  return platform::ParseStoredInt(item);
}

std::string ExtraChapterKey(int chapter) { return "ex_chap_" + std::to_string(chapter); }

// A level count from the content, held to what a chapter can hold.
int SaneLevelCount(int count, int chapter) {
  // A negative count becomes 0 without a log line.
  if (count <= chapterM::kMaxLevels) return std::max(count, 0);
  spdlog::error("[Content] chapter {} is given {} levels, more than a chapter holds; counted as {}", chapter, count,
                chapterM::kMaxLevels);
  return chapterM::kMaxLevels;
}

// Level count of chapter c from the size list; 0 (with a log line) when the list has no number there.
int ChapterSize(int chapter) {
  // The views point into the current set's own string. With "20,25,30", chapter 2 gives 25;
  // chapter 4 or a negative size falls through to the log line and 0.
  const auto items = SplitCommas(ContentAssets::Current().allchapters);
  if (chapter >= 1 && chapter <= static_cast<int>(items.size()))
    if (auto size = ParseItem(items[chapter - 1]); size && *size >= 0) return SaneLevelCount(*size, chapter);
  spdlog::error("[Content] the chapter size list has no level count for chapter {}", chapter);
  return 0;
}

// number counts from 1. The view points into list, so it is valid only while that string stays
// unchanged.
std::optional<std::string_view> Item(const std::vector<std::string>& list, int number) {
  if (number < 1 || number > static_cast<int>(list.size())) return std::nullopt;
  return list[number - 1];
}

}  // namespace

// ---- saved state ---------------------------------------------------------------------------------------

void GameCenter::InOneTransaction(const std::function<void()>& writes) {
  // Reads the hub directly instead of through Store(). Without a store the writes still run, so
  // whatever else they change takes effect, while each save in them is dropped and logged by
  // Store().
  if (platform::KeyValueStore* store = platform::ServiceHub::Get().store)
    store->RunTransaction(writes);
  else
    writes();
}

// With other_language off, only progress and coins in their "_e" keys are written. Any other key
// given to SaveGame, such as "ch_tag", is dropped without a log line.
bool GameCenter::SaveAllowed(std::string_view key) {
  return other_language || key == "gjs_e" || key == "gogc_e";
}

void GameCenter::SaveGame(std::string_view key, int value) {
  if (!SaveAllowed(key)) return;
  if (auto* store = Store()) store->SetInt(key, value);
}

void GameCenter::SaveGame(std::string_view key, std::string_view value) {
  if (!SaveAllowed(key)) return;
  if (auto* store = Store()) store->SetString(key, value);
}

// Leaves out the SaveAllowed check, so a mark is written whatever other_language says. Through
// SaveGame the same key could be dropped without notice.
void GameCenter::SaveRewardMark(std::string_view key, int value) {
  if (auto* store = Store()) store->SetInt(key, value);
}

void GameCenter::SaveRewardMark(std::string_view key, std::string_view value) {
  if (auto* store = Store()) store->SetString(key, value);
}

// Reading and deleting do not ask SaveAllowed: with other_language off, a value saved earlier
// under another key can still be read or deleted, though SaveGame will not change it.
int GameCenter::LoadGame(std::string_view key, int defaultValue) {
  auto* store = Store();
  return store ? store->GetInt(key, defaultValue) : defaultValue;
}

std::string GameCenter::LoadGame(std::string_view key, std::string_view defaultValue) {
  auto* store = Store();
  return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

void GameCenter::DeleteKey(std::string_view key) {
  if (auto* store = Store()) store->DeleteKey(key);
}

store GameCenter::LoadProgress() {
  // The two settings keep separate progress. An unset key reads as an empty object and gives the
  // default record, as unreadable text does, but only the latter is logged.
  const std::string text = LoadGame(other_language ? "gjs" : "gjs_e", std::string_view("{ }"));
  return ContentJson::FromJson<store>(text).value_or(store{});
}

// Replaces new_chtag as a whole, so changes not yet passed to SaveChallengeTags are lost.
void GameCenter::LoadChallengeTags() {
  new_chtag = ContentJson::FromJson<chtag>(LoadGame("ch_tag", std::string_view("{ }"))).value_or(chtag{});
}

void GameCenter::SaveChallengeTags() { SaveGame("ch_tag", ContentJson::ToJson(new_chtag)); }

void GameCenter::RepairProgress() {
  const store record = LoadProgress();
  // The record and the level counts both follow other_language, so progress is compared with the
  // chapter list it belongs to. When Repaired returns none, the saved text is not touched.
  const std::optional<store> repaired = ProgressRepair::Repaired(record, ChapterLevelCounts());
  if (!repaired) return;
  spdlog::error("[Progress] {} lies outside the content; moved to the nearest playable level",
                ContentJson::ToJson(record));
  SaveProgress(*repaired);
}

void GameCenter::SaveProgress(const store& record) {
  const std::string text = ContentJson::ToJson(record);
  SaveGame(other_language ? "gjs" : "gjs_e", text);
  spdlog::info("[Progress] {}", text);
}

// ---- coins ---------------------------------------------------------------------------------------------

int GameCenter::w_coins() {
  if (!other_language) return ParseBalance(LoadGame("gogc_e", std::string_view("500")), "gogc_e");
  // A fresh install reads the starting balance without writing it.
  const std::string fallback = HasKey("gogc") ? "0" : SetEncrypt("300");
  // The fallback is encoded because it passes through the same decoding as a saved value: "300" is
  // encoded, decoded and parsed back to 300.
  const std::optional<std::string> decoded = TryDecrypt(LoadGame("gogc", std::string_view(fallback)));
  // Text that does not decode, or decodes to nothing, counts as 0.
  return ParseBalance(decoded && !decoded->empty() ? *decoded : "0", "gogc");
}

void GameCenter::w_coins(int value) {
  const std::string text = std::to_string(SaneBalance(value, "a new balance"));
  if (other_language)
    SaveGame("gogc", SetEncrypt(text));
  else
    SaveGame("gogc_e", text);
}

// The sum is made in long long, so it cannot overflow int. The result is what was handed on for
// saving, not always balance plus delta: 30 coins with a delta of -50 give 0, so a caller has to
// compare the price with the balance beforehand.
int GameCenter::ChangeCoins(int delta) {
  const int balance = SaneBalance(static_cast<long long>(w_coins()) + delta, "a new balance");
  w_coins(balance);
  return balance;
}

void GameCenter::SetupEncryptValue() {
  tryDecrypt = true;
  // The amount under "xoi" replaces the balance and is not added to it. Once the key is gone,
  // later calls only set tryDecrypt.
  if (!HasKey("xoi")) return;
  const int coins = LoadGame("xoi", 0);
  spdlog::info("Coins: {}", coins);
  // Written before the old key goes, so a kill in between only repeats the same move.
  w_coins(coins);
  DeleteKey("xoi");
}

// Plain Base64, which takes no key: "300" becomes "MzAw". passLock is used by TryDecrypt_2V, not
// here.
std::string GameCenter::SetEncrypt(std::string_view text) { return AssetCrypto::Base64Encode(text); }

std::optional<std::string> GameCenter::TryDecrypt(std::string_view text) { return AssetCrypto::Base64Decode(text); }

std::string GameCenter::GetPassLock() { return passLock; }

// Returns the setting without storing it in passLock, the field that GetPassLock and TryDecrypt_2V
// read.
std::string GameCenter::MyPassLock() {
  const platform::BuildSettings* settings = platform::ServiceHub::Get().settings;
  if (!settings || !settings->Has("MyPassLock")) {
    spdlog::error("[Content] the build settings hold no level pass lock; chapter files will not decrypt");
    return {};
  }
  return settings->GetString("MyPassLock");
}

// Either hook may be unset, which gives false. unlockedFeature is called last, only when a video
// is ready and CurrentLevel is at least 2.
bool GameCenter::VideoFullAccess() {
  return rewardedVideoReady && rewardedVideoReady() && CurrentLevel > 1 && unlockedFeature && unlockedFeature();
}

// An unset hook gives a finished task holding false, so callers need not test for the hook
// themselves.
engine::Task<bool> GameCenter::PlayRewardedVideo() {
  return playRewardedVideo ? playRewardedVideo() : engine::Task<bool>::FromResult(false);
}

void GameCenter::SendEvents(AnalyticsEventType type, std::string_view name) {
  if (name.empty()) return;
  platform::EventReportService* events = platform::ServiceHub::Get().events;
  if (!events) return;
  // Indexed by the value of AnalyticsEventType: the order must match the enum, and a new
  // enumerator needs a name here or the index runs past the end.
  static constexpr std::string_view kTypeNames[] = {"Share", "Hint", "ExtraWords", "VideoAds", "App", "Ads"};
  const std::string level = CurrentLevel <= 0 ? "Menu" : std::to_string(CurrentLevel);
  events->Event(kTypeNames[static_cast<int>(type)], nlohmann::json{{std::string(name), level}});
}

// ---- content -------------------------------------------------------------------------------------------

std::string GameCenter::TryDecrypt_2V(std::string_view text) { return AssetCrypto::Decrypt(text, passLock); }

std::optional<std::string_view> GameCenter::GetAssets(int chapterNumber) {
  const ContentAssets& assets = ContentAssets::Current();
  return Item(other_language ? assets.chapters : assets.englishChapter, chapterNumber);
}

// LoadChapter asks this first, so for these chapters the extra variants take the place of the file
// in chapters.
bool GameCenter::GetExistExtraChapter(int chapterNumber) {
  return chapterNumber >= 1 && other_language &&
         chapterNumber <= static_cast<int>(ContentAssets::Current().extraChapters.size());
}

std::optional<chapterM> GameCenter::GetExtraChapter(int chapter, int level) {
  const auto& extras = ContentAssets::Current().extraChapters;
  if (chapter < 1 || chapter > static_cast<int>(extras.size())) return std::nullopt;
  // Has to come before the read below: it draws a variant for each level on first use and leaves a
  // saved draw alone, so a level keeps its variant on later visits.
  SetExtraChapterStore(chapter);
  const int variant = GetExtraChapterStore(chapter, level);
  spdlog::info("[CHAPTER {} EXTRA CHAPTER {}]", chapter, variant);
  const auto text = Item(extras[chapter - 1].chapters, variant + 1);
  if (!text) {
    spdlog::error("[Content] extra chapter {} has no variant {}", chapter, variant);
    return std::nullopt;
  }
  // Parsed as it stands; extra chapters do not go through TryDecrypt_2V.
  return ContentJson::FromJson<chapterM>(*text);
}

void GameCenter::SetExtraChapterStore(int chapter) {
  const std::string key = ExtraChapterKey(chapter);
  if (!LoadGame(key, std::string_view()).empty()) return;
  const auto& extras = ContentAssets::Current().extraChapters;
  if (chapter < 1 || chapter > static_cast<int>(extras.size()) || extras[chapter - 1].chapters.empty()) {
    spdlog::error("[Content] extra chapter {} has no variants to draw from", chapter);
    return;
  }
  // Variants are saved counting from 0: with three files last is 2, and a chapter of four levels
  // may be saved as "1,0,2,0".
  const int last = static_cast<int>(extras[chapter - 1].chapters.size()) - 1;
  std::string draw;
  for (int level = ChapterSize(chapter); level > 0; --level) {
    if (!draw.empty()) draw += ',';
    draw += std::to_string(GetRandomAdv(last));
  }
  // A chapter size of 0 leaves draw empty, which counts as not drawn: the next call draws again,
  // and GetExtraChapterStore answers 0 meanwhile.
  SaveGame(key, draw);
}

int GameCenter::GetExtraChapterStore(int chapter, int level) {
  const std::string text = LoadGame(ExtraChapterKey(chapter), std::string_view());
  if (text.empty()) return 0;
  // Only up to the level asked: a saved draw may be far longer than any chapter.
  std::size_t start = 0;
  // Each round moves start past one comma. In "1,0,2", level 3 moves it from 0 to 2 and then to 4,
  // where the item is "2"; level 4 finds no further comma and ends at the log line.
  for (int item = 1; item < level && start != std::string::npos; ++item) {
    start = text.find(',', start);
    if (start != std::string::npos) ++start;
  }
  if (level >= 1 && start != std::string::npos)
    if (auto variant = ParseItem(std::string_view(text).substr(start, text.find(',', start) - start));
        variant && *variant >= 0)
      return *variant;
  spdlog::error("[Content] the saved draw of extra chapter {} has no variant for level {}; using 0", chapter, level);
  return 0;
}

std::vector<int> GameCenter::ChapterLevelCounts() {
  const ContentAssets& assets = ContentAssets::Current();
  const std::vector<std::string>& files = other_language ? assets.chapters : assets.englishChapter;
  // The Persian files are counted without decrypting each: the size list says what they hold.
  const auto sizes = other_language ? SplitCommas(assets.allchapters) : std::vector<std::string_view>{};
  std::vector<int> counts;
  for (int c = 1; c <= static_cast<int>(files.size()); ++c) {
    // One count per file, chapter c at position c-1. With four files and the sizes "20,25",
    // chapters 3 and 4 have no size and are counted from their files, as are all chapters when
    // other_language is off.
    std::optional<int> count = c <= static_cast<int>(sizes.size()) ? ParseItem(sizes[c - 1]) : std::nullopt;
    if (!count) {
      const std::string& file = files[c - 1];
      const std::optional<chapterM> chapter =
          ContentJson::FromJson<chapterM>(other_language && tryDecrypt ? TryDecrypt_2V(file) : file);
      // A chapter that cannot be counted here may still play: no place in it is moved.
      count = chapter ? static_cast<int>(chapter->levels.size()) : chapterM::kMaxLevels;
    }
    counts.push_back(SaneLevelCount(*count, c));
  }
  return counts;
}

int GameCenter::GetRandomAdv(int r_id) {
  const int r = std::max(r_id, 0);
  // Splits the draw into equal shares for 0 to r. With r 3 the share is 33333 and a draw of 70000
  // gives 2. Rounding the share down lets the top draw, 133332, reach 4, which min brings back to
  // 3. r 0 has no share, which avoids dividing by zero and gives 0.
  const int share = r == 0 ? 0 : 100000 / r;
  const int draw = engine::Random::Range(0, share + 100000);
  const int index = share == 0 ? 0 : draw / share;
  return std::min(index, r);
}

std::optional<std::string_view> GameCenter::GetChallengeAssets(int challengeNumber) {
  return Item(ContentAssets::Current().challenges, challengeNumber);
}

std::optional<std::string> GameCenter::GetRoots(std::string_view rootName) {
  // The name is joined to the resource folder below, so anything that could lead out of it or cut
  // the name short is refused, including a harmless "a..b".
  if (rootName.empty() || rootName.find_first_of("/\\") != std::string_view::npos ||
      rootName.find("..") != std::string_view::npos || rootName.find('\0') != std::string_view::npos) {
    spdlog::error("[Resources] \"{}\" is not a plain asset name; refused", rootName);
    return std::nullopt;
  }
  // The order matters: when both files exist, the .txt is used.
  for (const char* extension : {".txt", ".json"}) {
    const std::filesystem::path path = engine::Resources::Root() / (std::string(rootName) + extension);
    std::error_code ec;
    // With an error code this call does not throw; a path that cannot be examined counts as absent
    // and the next extension is tried.
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    std::ifstream in(path, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    // A file that is found but is not UTF-8 ends the search; a .json of the same name is not tried
    // after a bad .txt.
    if (in.bad() || !IsUtf8Text(text)) {
      spdlog::error("[Resources] {} is not readable UTF-8 text", path.string());
      return std::nullopt;
    }
    return text;
  }
  // Callers fall back when an optional asset is absent.
  spdlog::info("[Resources] no text asset named \"{}\"", rootName);
  return std::nullopt;
}

std::optional<chapterM> GameCenter::LoadChapter(int chapter, int level) {
  // level matters only here, where each level may come from a different variant; otherwise one
  // file holds the whole chapter.
  if (GetExistExtraChapter(chapter)) return GetExtraChapter(chapter, level);
  const auto asset = GetAssets(chapter);
  if (!asset) {
    spdlog::error("[Content] there is no file for chapter {}", chapter);
    return std::nullopt;
  }
  // Both conditions are needed: the files in englishChapter are plain and would be spoiled by
  // decryption.
  if (tryDecrypt && other_language) return ContentJson::FromJson<chapterM>(TryDecrypt_2V(*asset));
  return ContentJson::FromJson<chapterM>(*asset);
}

std::optional<chapterM> GameCenter::LoadChallengeChapter(int challengeNumber) {
  const auto asset = GetChallengeAssets(challengeNumber);
  if (!asset) {
    spdlog::error("[Content] there is no challenge file {}", challengeNumber);
    return std::nullopt;
  }
  // Unlike LoadChapter this does not ask other_language, as the same challenge files serve both
  // settings.
  if (tryDecrypt) return ContentJson::FromJson<chapterM>(TryDecrypt_2V(*asset));
  return ContentJson::FromJson<chapterM>(*asset);
}

std::optional<wordCA> GameCenter::LoadLevelRecord(int chapter, int level) {
  std::optional<chapterM> record = LoadChapter(chapter, level);
  if (!record) return std::nullopt;
  if (level < 1 || level > static_cast<int>(record->levels.size())) {
    spdlog::error("[Content] chapter {} has no level {}", chapter, level);
    return std::nullopt;
  }
  // Level 1 is levels[0]. The chapter was parsed for this call alone, so the level can be moved
  // out of it.
  return std::move(record->levels[level - 1]);
}

double GameCenter::NowSeconds() {
  if (const platform::Clock* clock = platform::ServiceHub::Get().clock) return clock->NowSeconds();
  return platform::SystemClock().NowSeconds();
}

void GameCenter::HearServerDate(std::chrono::sys_seconds date) {
  global_date = date;
  // A zero date reaches global_date but does not erase the last real date, so TrustedNowSeconds
  // goes on counting from that one.
  if (date == kZeroDate) return;
  serverDateHeard = date;
  // Belongs to the date stored just above; the two must be set together, or the time counted since
  // then would be wrong.
  serverDateHeardAt = engine::Time::unscaledTime;
}

// Seconds since 1970, counted on from the last server date: a date of 1000 heard at unscaledTime
// 50 gives 1030 at unscaledTime 80. Until a real date is heard, this is the same as NowSeconds.
double GameCenter::TrustedNowSeconds() {
  if (!serverDateHeard) return NowSeconds();
  const double sinceHeard = engine::Time::unscaledTime - serverDateHeardAt;
  return static_cast<double>(serverDateHeard->time_since_epoch().count()) + sinceHeard;
}

#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/chapter_m.h"
#include "core/chtag.h"
#include "core/store.h"
#include "core/word_ca.h"
#include "core/word_set.h"
#include "platform/engine/task.h"

// The saved-state hub: every write of the game's own state goes through the save filter here. It
// also owns the coin balance, the process-wide settings and the content accessors.
class GameCenter {
 public:
  // The category of an analytics event; its name is the event name sent.
  enum class AnalyticsEventType { Share, Hint, ExtraWords, VideoAds, App, Ads };

  static constexpr std::string_view GameName = "niso";

  // True in the Persian mode (the full game); the non-Persian mode keeps only progress and coins.
  static inline bool other_language = false;

  // --- process-wide settings: the boot, the language routine and the remote configuration fill them ---
  static inline bool adsTest = false;
  static inline int AccessBanners = 6;
  static inline int BannerAdsLimitHit = 1;
  static inline int CurrentLevel = 1;
  static inline bool GoogleplaySupport = false;
  static inline bool IphoneSupport = false;
  static inline bool MyketAccess = false;
  static inline std::string ShareTEXT;
  static inline std::string ShareURL;
  // Empty until the boot copies MyPassLock() in: nothing decrypts before that.
  static inline std::string passLock;
  // The date before any server answered.
  static constexpr std::chrono::sys_seconds kZeroDate{
      std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1}};
  static inline std::chrono::sys_seconds global_date{kZeroDate};
  // The last real server date and the engine's unscaled time when it came (TrustedNowSeconds).
  static inline std::optional<std::chrono::sys_seconds> serverDateHeard;
  static inline double serverDateHeardAt = 0;
  static inline bool tryDecrypt = true;
  // Every extra word the player has found, in the order found, and the dictionary of extra words
  // (the boot fills both).
  static inline std::vector<std::string> wordsList;
  static inline WordSet extraWords;
  static inline bool push_new_update = false;
  static inline bool instagram_support = true;
  static inline bool pelko_support = false;
  static inline bool game_support = false;
  static inline int game_support_start = 10;
  static inline bool other_game_support = false;
  static inline std::string other_game_package;
  static inline std::string other_game_name;
  static inline std::string other_game_dec;
  static inline int hint_org = 0;
  // The daily challenge is being played (its own price and row choice for hints, no hint history).
  static inline bool challengeTimer = false;
  // The challenge statistics, read by every screen's level controller when it wakes.
  static inline chtag new_chtag;
  // new_chtag from and to its saved key "ch_tag".
  static void LoadChallengeTags();
  static void SaveChallengeTags();

  struct Audio {
    static inline bool gameAudio = true;
    static inline bool musicAudio = true;
  };

  // Filled by the ad manager (a rewarded video is ready) and the level controller (the level
  // screen's features are unlocked). An empty hook answers false, so no video is offered before both
  // exist.
  static inline std::function<bool()> rewardedVideoReady;
  static inline std::function<bool()> unlockedFeature;
  // Plays a rewarded video and answers whether it was watched to the end; filled by the ad manager.
  // An empty hook answers false at once.
  static inline std::function<engine::Task<bool>()> playRewardedVideo;
  static engine::Task<bool> PlayRewardedVideo();

  // Reports one event with the player's highest running level ("Menu" before the first); an empty
  // name reports nothing and a failing service is ignored.
  static void SendEvents(AnalyticsEventType type, std::string_view name);

  // --- saved state ---
  static void SaveGame(std::string_view key, int value);
  static void SaveGame(std::string_view key, std::string_view value);
  static int LoadGame(std::string_view key, int defaultValue);
  static std::string LoadGame(std::string_view key, std::string_view defaultValue);
  static void DeleteKey(std::string_view key);
  // A once-only reward mark ("rateOk", "folIns", "pelOk", an install key): written in both modes, past
  // the save filter, so that the non-Persian mode cannot pay the same reward on every press.
  static void SaveRewardMark(std::string_view key, int value);
  static void SaveRewardMark(std::string_view key, std::string_view value);
  // Runs `writes` in one store transaction: a reward and the mark that it was taken land together.
  static void InOneTransaction(const std::function<void()>& writes);

  // The progress record of the current mode ("gjs" or "gjs_e").
  static store LoadProgress();
  static void SaveProgress(const store& record);
  // Moves a record outside the content to the nearest playable level and saves it so, with a log line.
  static void RepairProgress();

  // Whether the save filter lets a write under this key through in the current mode.
  static bool SaveAllowed(std::string_view key);

  // --- coins: held only in the store, never cached, always within 0..kMaxCoins ---
  static constexpr int kMaxCoins = 1'000'000'000;
  static int w_coins();
  static void w_coins(int value);
  // Adds `delta` (may be negative) without overflow, held within 0..kMaxCoins; the new balance.
  static int ChangeCoins(int delta);
  // Moves a balance of the older storage scheme into the current one; harmless to repeat.
  static void SetupEncryptValue();
  static std::string SetEncrypt(std::string_view text);
  // None (with the decoder's log line) when the text is not Base64.
  static std::optional<std::string> TryDecrypt(std::string_view text);

  static std::string GetPassLock();
  // The level pass lock of the build settings, for the boot to copy into passLock.
  static std::string MyPassLock();

  static bool VideoFullAccess();

  // The game's clock in Unix seconds: the run's clock (fixed by --now) or the system clock.
  static double NowSeconds();
  // Takes the Date of a configuration answer as global_date (the zero date when it had none). A real
  // date also sets the trusted clock, for the rest of the run.
  static void HearServerDate(std::chrono::sys_seconds date);
  // The clock of what goes by the day (the challenge's day, the hint offer's end), in Unix seconds: the
  // last server date this run heard, moved on by the run's own time since, else the device clock. A
  // device clock set forward or back moves it only while no server has answered.
  static double TrustedNowSeconds();

  // --- content (the assets of ContentAssets::Current()) ---
  // A level asset's plain text under passLock; empty on any failure.
  static std::string TryDecrypt_2V(std::string_view text);
  // The regular chapter file of the current content mode, 1-based; none out of range.
  static std::optional<std::string_view> GetAssets(int chapterNumber);
  static bool GetExistExtraChapter(int chapterNumber);
  // The variant chapter record holding level `level` of extra chapter `chapter` (drawn on first use).
  static std::optional<chapterM> GetExtraChapter(int chapter, int level);
  // Draws a variant for every level of the extra chapter and saves the draw, once for good.
  static void SetExtraChapterStore(int chapter);
  // The saved variant of one level; 0 when nothing is saved.
  static int GetExtraChapterStore(int chapter, int level);
  // The level count of every chapter of the current content mode, chapter n at n-1, each within
  // 0..chapterM::kMaxLevels: the size list in the Persian mode, the chapter files in the other (and
  // where the list has no number); a file that does not read counts as the most a chapter holds.
  static std::vector<int> ChapterLevelCounts();
  // A near-uniform index from 0 to r_id.
  static int GetRandomAdv(int r_id);
  static std::optional<std::string_view> GetChallengeAssets(int challengeNumber);
  // assets/NAME.txt or assets/NAME.json of the resource folder; none when missing, not UTF-8 text,
  // or when NAME is not a plain file name.
  static std::optional<std::string> GetRoots(std::string_view rootName);

  // The chapter record that holds level `level` of chapter `chapter` in ordinary play; none when
  // there is no asset or its text does not map onto a chapter.
  static std::optional<chapterM> LoadChapter(int chapter, int level);
  // The chapter record of a challenge file.
  static std::optional<chapterM> LoadChallengeChapter(int challengeNumber);
  // Level `level` of chapter `chapter` in ordinary play, or none.
  static std::optional<wordCA> LoadLevelRecord(int chapter, int level);
};

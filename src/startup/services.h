#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/sr_msg.h"
#include "platform/engine/routine.h"

class get_com;

namespace GameServer {

// The remote configuration: one small file per market on the maker's hosts, fetched at boot and on
// entering the menu after a level, applied to the process-wide settings; its `Date` header is the
// game's trusted clock. Also the install rewards for the maker's other games.
class Services {
 public:
  // Where the last load took its text from: "primary", "mirror" or "builtin" (empty before one).
  struct LoadReport {
    std::string source;
    std::string file;
    std::string serverDate;  // the Date header's time, ISO 8601, or empty
  };

  static inline bool FirstLoad = false;
  static inline bool startupServerTime = false;
  static inline bool loadMessageData = false;
  static inline bool updateButton = false;
  static inline std::string message_buttonEvent;
  static inline LoadReport lastLoad;
  // The ad switches of the last load, and whoever takes them (the ad manager).
  static inline ::AdsSupport adsSupport;
  static inline std::function<void(const ::AdsSupport&)> SetAdsManager;
  // The level controller of the screen, as the loads reach it; the level controller sets them. While
  // levelOnScreen is unset there is none: the loads wait for one and pay no install reward.
  static inline std::function<bool()> levelOnScreen;
  static inline std::function<void(bool act)> showUpdateButton;
  static inline std::function<void(int reward, const std::string& title, const std::string& text,
                                   const std::string& event_name)>
      rewardGameUpdate;

  // The file of this build's market, relative to a host.
  static std::string ConfigFile();
  static engine::Routine ServerMessageUpdate();
  // A load, or the dialog part of one, is under way. Only one load runs at a time; its dialog part
  // (a message file that may be slow) does not hold the next load back.
  static bool Loading() { return loading_ || dialogs_ > 0; }
  // True when the text is a date-time earlier than now; false when empty, blank or unparsable.
  static bool GetCompareDate(std::string_view text);
  static void UpdateButton(bool act);
  static void PelkoInstalled();
  static void OtherGamesInstalled(const std::string& package, const std::string& name);

  // The checks at the edge for what the server sends.
  static bool IsPackageId(std::string_view text);
  static bool IsPlainFileName(std::string_view text);
  static bool IsServerDialogId(std::string_view id);
  // A body worth applying: a JSON object whose new record names a version.
  static bool IsUsable(const std::string& body);
  // Clamps every number of the record to the range the game can live with, cleans its texts and
  // drops a link that may not be opened or shared.
  static void Sanitize(sr_msg& record);

  static constexpr std::size_t kMaxTextBytes = 2000;
  static constexpr std::size_t kMaxLinkBytes = 500;

 private:
  static engine::Routine ServerDialog(sr_msg m, get_com& request, int load);

  static inline bool loading_ = false;
  static inline int dialogs_ = 0;
  // Loads begun in this run: a dialog part gives way once a newer load has begun.
  static inline int loads_ = 0;
};

}  // namespace GameServer

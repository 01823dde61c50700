#pragma once

#include <string>

// The ad network switches the remote configuration hands to the ad manager.
struct AdsSupport {
  bool RandomRewardingAd = false;
  bool PrimaryRewardingAd = false;
  bool PrimaryInterstitialAd = false;
  bool PrimaryNativeAd = false;
};

// One record of the remote configuration file: settings, the hint offer, the new-version mark and an
// optional server dialog. A key missing from the file keeps the default here.
struct sr_msg {
  bool enabled = false;
  int replay = 0;
  std::string ShareTEXT;
  std::string ShareURL;
  int video_ads = 0;
  int video_ads_start = 9;
  int max_hints_video = 3;
  ::AdsSupport AdsSupport;
  bool free_challenge = false;
  bool open_challenge = false;
  std::string last_version;
  bool push_new_update = false;
  std::string message_id;
  int message_scale = 0;
  std::string start_date;
  std::string end_date;
  std::string message_title;
  std::string message_text;
  std::string message_file;
  std::string message_button;
  std::string button_event;
  bool myket_billing_support = false;
  bool instagram_support = false;
  bool pelko_support = false;
  bool game_support = false;
  int game_support_start = 0;
  int hint_game = 0;
  bool hint_offer_active = false;
  std::string hint_offer_id;
  bool hint_date_support = false;
  std::string hint_offer_date;
  int hint_offer_time = 0;
  int hint_offer_discount = 0;
  bool hint_show_timer = false;
  std::string package_installed;
  bool other_game_support = false;
  std::string other_game_package;
  std::string other_game_name;
  std::string other_game_dec;
};

// The whole file: the record for builds whose version label the file names, and the one for older
// builds.
struct sr_msg_man {
  sr_msg old_message;
  sr_msg new_message;
};

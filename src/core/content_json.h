/*
 * Fixes how the content records map to JSON and offers the two conversions that callers use. The
 * NISO_CONTENT_RECORD lines generate the from_json and to_json functions, which nlohmann/json
 * finds by the type of the record when ContentJson converts it or a record that contains it. The
 * extern lines at the end name the conversions whose code is built in content_json.cpp. A new
 * record therefore needs its macro line, and also a line in both lists if it is to be converted on
 * its own.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/ch_str.h"
#include "core/chapter_m.h"
#include "core/chstore.h"
#include "core/chtag.h"
#include "core/geo_data.h"
#include "core/hidden_word.h"
#include "core/lan_detail.h"
#include "core/osapp.h"
#include "core/sr_msg.h"
#include "core/store_t.h"
#include "core/store.h"
#include "core/word_ca.h"

// Reading fills every missing key from the record's defaults and ignores unknown keys. Writing also
// targets ordered_json so that keys come out in field order (the progress record is saved that way).
#define NISO_CONTENT_RECORD(Type, ...)                                                         \
  NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)                           \
  inline void to_json(nlohmann::ordered_json& nlohmann_json_j, const Type& nlohmann_json_t) { \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                   \
  }

// The member names are the JSON keys and their order here is the order of the written text.
// Renaming a member changes its key, so text saved before would read as the default for it. For
// example, a store read from {"lastCh":3} has lastCh 3 and the other fields as in store{}; writing
// it back puts out all six keys. A member left out of its line is neither read nor written.
NISO_CONTENT_RECORD(wordCA, id, mainWordText, starsNumber, startChallenge, endChallenge, words, hiddenWord)
NISO_CONTENT_RECORD(chapterM, levels)
NISO_CONTENT_RECORD(chStr, words, hideWords, levels)
NISO_CONTENT_RECORD(store, lastCh, lastLv, curCh, curLv, allLv, lalv)
NISO_CONTENT_RECORD(HiddenWord, hw)
NISO_CONTENT_RECORD(storeT, type, endTime, id, time, count, date)
NISO_CONTENT_RECORD(AdsSupport, RandomRewardingAd, PrimaryRewardingAd, PrimaryInterstitialAd, PrimaryNativeAd)
NISO_CONTENT_RECORD(sr_msg, enabled, replay, ShareTEXT, ShareURL, video_ads, video_ads_start, max_hints_video,
                    AdsSupport, free_challenge, open_challenge, last_version, push_new_update, message_id,
                    message_scale, start_date, end_date, message_title, message_text, message_file, message_button,
                    button_event, myket_billing_support, instagram_support, pelko_support, game_support,
                    game_support_start, hint_game, hint_offer_active, hint_offer_id, hint_date_support,
                    hint_offer_date, hint_offer_time, hint_offer_discount, hint_show_timer, package_installed,
                    other_game_support, other_game_package, other_game_name, other_game_dec)
NISO_CONTENT_RECORD(sr_msg_man, old_message, new_message)
NISO_CONTENT_RECORD(lan_detail, all_languages, other_language, location_store, other_connection, once_checking,
                    device_location, appstore_link, share_link, publish_version)
NISO_CONTENT_RECORD(GeoData, countryCode)
namespace osapp {
// Has to stand in the record's own namespace: nlohmann/json finds these functions by
// argument-dependent lookup, which would not see them at global scope for an osapp type.
NISO_CONTENT_RECORD(Vector2, a, b, c)
}
namespace engine {
// In namespace engine for the same reason as Vector2 above. Vec2 has no line in the lists below,
// so FromJson and ToJson are not built for it on its own.
NISO_CONTENT_RECORD(Vec2, x, y)
}
// Has the same first five keys as chstore, without date and mst. Like AdsSupport and sr_msg, it
// has a mapping but no ContentJson line, which is enough for a record that is converted only as
// part of another.
NISO_CONTENT_RECORD(chstore_m, len, id, points, max_points, specials)
NISO_CONTENT_RECORD(chstore, len, id, points, max_points, specials, date, mst)
NISO_CONTENT_RECORD(chtag, id, day_score, score, reward, win, re_win, lost, re_lost, special, re_today, re_today_pay,
                    re_today_free, re_coins, re_video)

// JSON text <-> content records. Nothing here throws: bad text gives none and a log line.
class ContentJson {
 public:
  // The record, or none (with a log line) when the text is not JSON or not of the record's shape.
  template <class Record>
  static std::optional<Record> FromJson(std::string_view text);
  // Compact JSON, keys in field order.
  template <class Record>
  static std::string ToJson(const Record& record);
};

// Tells a file that includes this header that the code exists elsewhere, so the template bodies
// can stay out of the header. Keep this list equal to the one in content_json.cpp: a line only
// here compiles but leaves its callers with an unresolved symbol.
extern template std::optional<wordCA> ContentJson::FromJson<wordCA>(std::string_view);
extern template std::optional<chapterM> ContentJson::FromJson<chapterM>(std::string_view);
extern template std::optional<chStr> ContentJson::FromJson<chStr>(std::string_view);
extern template std::optional<store> ContentJson::FromJson<store>(std::string_view);
extern template std::optional<HiddenWord> ContentJson::FromJson<HiddenWord>(std::string_view);
extern template std::optional<storeT> ContentJson::FromJson<storeT>(std::string_view);
extern template std::optional<sr_msg_man> ContentJson::FromJson<sr_msg_man>(std::string_view);
extern template std::optional<osapp::Vector2> ContentJson::FromJson<osapp::Vector2>(std::string_view);
extern template std::optional<lan_detail> ContentJson::FromJson<lan_detail>(std::string_view);
extern template std::optional<GeoData> ContentJson::FromJson<GeoData>(std::string_view);
extern template std::optional<chstore> ContentJson::FromJson<chstore>(std::string_view);
extern template std::optional<chtag> ContentJson::FromJson<chtag>(std::string_view);
// sr_msg_man and GeoData are read but have no ToJson line, so this list is shorter than the one
// for FromJson. Writing either needs a new line here and in content_json.cpp; their ordered_json
// mapping is already there.
extern template std::string ContentJson::ToJson<wordCA>(const wordCA&);
extern template std::string ContentJson::ToJson<chapterM>(const chapterM&);
extern template std::string ContentJson::ToJson<chStr>(const chStr&);
extern template std::string ContentJson::ToJson<store>(const store&);
extern template std::string ContentJson::ToJson<HiddenWord>(const HiddenWord&);
extern template std::string ContentJson::ToJson<storeT>(const storeT&);
extern template std::string ContentJson::ToJson<osapp::Vector2>(const osapp::Vector2&);
extern template std::string ContentJson::ToJson<lan_detail>(const lan_detail&);
extern template std::string ContentJson::ToJson<chstore>(const chstore&);
extern template std::string ContentJson::ToJson<chtag>(const chtag&);

// The documents the hosts serve: the remote configuration (checked, mapped and clamped as the game
// applies it), the language record, the geolocation answer and the promotion banner's file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ads/banner_json.h"
#include "core/content_json.h"
#include "fuzz_quiet.h"
#include "startup/services.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (QuietLog(), true);
  (void)quiet;
  const std::string body(reinterpret_cast<const char*>(data), size);
  using GameServer::Services;
  Services::IsUsable(body);
  if (std::optional<sr_msg_man> config = ContentJson::FromJson<sr_msg_man>(body)) {
    for (sr_msg* record : {&config->old_message, &config->new_message}) {
      Services::Sanitize(*record);
      Services::IsPlainFileName(record->message_file);
      Services::IsPackageId(record->other_game_package);
      Services::IsServerDialogId(record->message_id);
      Services::GetCompareDate(record->start_date);
    }
  }
  ContentJson::FromJson<lan_detail>(body);
  ContentJson::FromJson<GeoData>(body);
  BannerJson::Parse(body);
  return 0;
}

/*
 * Turns JSON text into content records and back. Reading parses the text, holds the numbers in the
 * tree to the int range and only then converts to the record, since the conversion itself does not
 * check the range. Text that does not parse and JSON that does not fit both end as none with a log
 * line. The template bodies are visible only here, so the instantiations at the end decide which
 * records other files can convert.
 */
#include "core/content_json.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include <spdlog/spdlog.h>

#include "platform/outside_json.h"

namespace {

// Every number of the records is an int, or a real that stands for one (the challenge day's file and
// level): a number beyond int reads as the nearest end. Converted as it stands, a float beyond int is
// undefined, and a large integer wraps round to any value.
void HoldNumbersToInt(nlohmann::json& document) {
  // A double holds both int limits exactly, so comparing against them loses nothing.
  constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  // A list of nodes still to visit instead of recursion: deep nesting then costs heap memory, not
  // call stack.
  std::vector<nlohmann::json*> pending{&document};
  while (!pending.empty()) {
    // Refers to the node in the document, not to the slot in pending, so it stays valid after
    // pop_back and while children are pushed.
    nlohmann::json& value = *pending.back();
    pending.pop_back();
    if (value.is_number_float()) {
      const double number = value.get<double>();
      // 3e9 becomes 2147483647. A real within the range, such as 3.5, is left as it is.
      if (number > kMax) value = std::numeric_limits<int>::max();
      if (number < kMin) value = std::numeric_limits<int>::min();
    } else if (value.is_number_unsigned()) {
      // Tested before the signed branch because is_number_integer is true for unsigned values too:
      // 18446744073709551615 read as int64 would be -1 and pass the clamp.
      if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMax)) value = std::numeric_limits<int>::max();
    } else if (value.is_number_integer()) {
      value = std::clamp<std::int64_t>(value.get<std::int64_t>(), std::numeric_limits<int>::min(),
                                       std::numeric_limits<int>::max());
    } else if (value.is_structured()) {
      for (nlohmann::json& item : value) pending.push_back(&item);
    }
  }
}

}  // namespace

template <class Record>
std::optional<Record> ContentJson::FromJson(std::string_view text) {
  nlohmann::json parsed = platform::ParseOutsideJson(text);
  if (parsed.is_discarded()) {
    spdlog::error("[Content JSON] {} bytes of text are not JSON", text.size());
    return std::nullopt;
  }
  HoldNumbersToInt(parsed);
  try {
    // Throws when, for example, a string stands where an int belongs or the top level is an array.
    return parsed.get<Record>();
  } catch (const nlohmann::json::exception& e) {
    spdlog::error("[Content JSON] the JSON does not fit the record: {}", e.what());
    return std::nullopt;
  }
}

template <class Record>
std::string ContentJson::ToJson(const Record& record) {
  // Uses the ordered_json overload that NISO_CONTENT_RECORD adds; plain json would sort the keys
  // by name.
  const nlohmann::ordered_json json = record;
  // Text that is not UTF-8 must not throw; it never comes from our own content.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Each line here pairs with an extern line in the header. A record converted from another file
// without its line here fails at link time.
template std::optional<wordCA> ContentJson::FromJson<wordCA>(std::string_view);
template std::optional<chapterM> ContentJson::FromJson<chapterM>(std::string_view);
template std::optional<chStr> ContentJson::FromJson<chStr>(std::string_view);
template std::optional<store> ContentJson::FromJson<store>(std::string_view);
template std::optional<HiddenWord> ContentJson::FromJson<HiddenWord>(std::string_view);
template std::optional<storeT> ContentJson::FromJson<storeT>(std::string_view);
template std::optional<sr_msg_man> ContentJson::FromJson<sr_msg_man>(std::string_view);
template std::optional<osapp::Vector2> ContentJson::FromJson<osapp::Vector2>(std::string_view);
template std::optional<lan_detail> ContentJson::FromJson<lan_detail>(std::string_view);
template std::optional<GeoData> ContentJson::FromJson<GeoData>(std::string_view);
template std::optional<chstore> ContentJson::FromJson<chstore>(std::string_view);
template std::optional<chtag> ContentJson::FromJson<chtag>(std::string_view);
template std::string ContentJson::ToJson<wordCA>(const wordCA&);
template std::string ContentJson::ToJson<chapterM>(const chapterM&);
template std::string ContentJson::ToJson<chStr>(const chStr&);
template std::string ContentJson::ToJson<store>(const store&);
template std::string ContentJson::ToJson<HiddenWord>(const HiddenWord&);
template std::string ContentJson::ToJson<storeT>(const storeT&);
template std::string ContentJson::ToJson<osapp::Vector2>(const osapp::Vector2&);
template std::string ContentJson::ToJson<lan_detail>(const lan_detail&);
template std::string ContentJson::ToJson<chstore>(const chstore&);
template std::string ContentJson::ToJson<chtag>(const chtag&);

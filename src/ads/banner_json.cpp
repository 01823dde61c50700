/*
 * Turns the promotion file's text into a record without letting one bad value spoil the rest.
 * Parse gives up only when the text as a whole is not a JSON object. Below that, a Reader wraps
 * each object and writes straight into the record's fields, leaving a field untouched when its key
 * is missing or of the wrong type. Nested arrays go through Records, which gives each item a
 * Reader of its own with a longer path, so a log line points at the exact value.
 */
#include "ads/banner_json.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/outside_json.h"

namespace {

using nlohmann::json;

// Reads the keys of one JSON object into a record's fields; `where` names the object in log lines
// ("Content[0].Banner[1].").
class Reader {
 public:
  // Keeps a reference to the object, so the parsed document must outlive the Reader.
  Reader(const json& object, std::string where) : object_(object), where_(std::move(where)) {}

  void Bool(const char* key, bool& field) const {
    if (const json* value = Find(key)) {
      if (value->is_boolean())
        field = value->get<bool>();
      else
        Refuse(key, *value, "true or false");
    }
  }

  void Int(const char* key, int& field, int min, int max) const {
    const json* value = Find(key);
    if (!value) return;
    // A fraction is refused even when its value is whole: 2.0 keeps the default, while 0 for
    // Replay passes here and is raised to 1 below.
    if (!value->is_number_integer()) {
      Refuse(key, *value, "a whole number");
      return;
    }
    // A number beyond 64 signed bits is unsigned, and above max whatever max is.
    const bool huge = value->is_number_unsigned() && value->get<std::uint64_t>() > INT64_MAX;
    // For example, 10000000000000000000 does not fit a signed 64-bit number, so it becomes
    // INT64_MAX and Replay ends up as 10000.
    const std::int64_t number = huge ? INT64_MAX : value->get<std::int64_t>();
    field = static_cast<int>(std::clamp<std::int64_t>(number, min, max));
    if (field != number)
      spdlog::warn("[Banner] {}{} = {} is outside {}..{}: {} is used", where_, key, number, min, max, field);
  }

  void Text(const char* key, std::string& field) const {
    if (const json* value = Find(key)) {
      if (value->is_string())
        field = value->get<std::string>();
      else
        Refuse(key, *value, "a text");
    }
  }

  void Texts(const char* key, std::vector<std::string>& field) const {
    const json* value = Find(key);
    if (!value) return;
    // All or nothing: one item that is no text keeps the whole default. An empty array passes and
    // empties the field.
    const bool texts = value->is_array() && std::all_of(value->begin(), value->end(), [](const json& item) {
                         return item.is_string();
                       });
    if (texts)
      field = value->get<std::vector<std::string>>();
    else
      Refuse(key, *value, "an array of texts");
  }

  // An array of records, each read by `read`; an item that is no object is left out.
  template <typename Record, typename Read>
  void Records(const char* key, std::vector<Record>& field, Read read) const {
    const json* value = Find(key);
    if (!value) return;
    if (!value->is_array()) {
      Refuse(key, *value, "an array");
      return;
    }
    // Cleared only after the type check, so a value that is no array leaves the field as it was.
    field.clear();
    for (std::size_t i = 0; i < value->size(); ++i) {
      const json& item = (*value)[i];
      const std::string where = where_ + key + "[" + std::to_string(i) + "]";
      if (!item.is_object()) {
        spdlog::warn("[Banner] {} is {}, not an object: left out", where, item.type_name());
        continue;
      }
      // The entry is added only for an object, so a skipped item leaves no blank record. Later
      // records then sit at a lower index than the one in their log path.
      read(Reader(item, where + "."), field.emplace_back());
    }
  }

 private:
  // A key whose value is null counts as present, so the readers refuse it with a log line instead
  // of passing over it.
  const json* Find(const char* key) const {
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }
  void Refuse(const char* key, const json& value, const char* wanted) const {
    spdlog::warn("[Banner] {}{} is {}, not {}: the default is kept", where_, key, value.type_name(), wanted);
  }

  const json& object_;
  std::string where_;
};

void ReadUrlBanner(const Reader& in, UrlBanner& banner) {
  in.Bool("Show", banner.Show);
  in.Bool("Button", banner.Button);
  in.Text("Install", banner.Install);
  in.Text("Url", banner.Url);
  in.Texts("Sprite", banner.Sprite);
}

void ReadContentBanner(const Reader& in, ContentBanner& content) {
  in.Bool("Enabled", content.Enabled);
  in.Text("Package", content.Package);
  in.Int("Replay", content.Replay, BannerJson::kMinReplay, BannerJson::kMaxReplay);
  in.Records("Banner", content.Banner, ReadUrlBanner);
}

}  // namespace

std::optional<Nodo3Banner> BannerJson::Parse(std::string_view text) {
  const json parsed = platform::ParseOutsideJson(text);
  if (parsed.is_discarded() || !parsed.is_object()) {
    spdlog::error("[Banner] the promotion file ({} bytes) is not a JSON object", text.size());
    return std::nullopt;
  }
  Nodo3Banner record;
  const Reader in(parsed, "");
  in.Bool("Enabled", record.Enabled);
  in.Records("Content", record.Content, ReadContentBanner);
  in.Texts("Button", record.Button);
  return record;
}

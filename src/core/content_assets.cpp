/*
 * Builds the set of content from a folder's manifest and publishes it to the rest of the program.
 * LoadFolder parses manifest.json and passes each listed path to ReadAsset, directly or through
 * ReadAssetList; InsideFolder must accept the path before the file is read whole into a string. A
 * bad entry is logged and left empty, so loading goes on with the next one. Readers see a loaded
 * set through Current only after SetCurrent has stored its address.
 */
#include "core/content_assets.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/outside_json.h"
#include "platform/regular_file.h"

namespace fs = std::filesystem;

namespace {

// Far above any chapter, word list or manifest the content build makes.
constexpr std::uintmax_t kMaxAssetBytes = 64u * 1024 * 1024;

// Neither owned nor locked: SetCurrent must not run while another thread calls Current.
const ContentAssets* current = nullptr;

// Only plain relative paths inside the content folder: the manifest is outside text.
std::optional<fs::path> InsideFolder(const fs::path& folder, const nlohmann::json& value) {
  // A NUL would cut the path short where the file is opened: another file than the one named.
  if (!value.is_string() || value.get_ref<const std::string&>().find('\0') != std::string::npos) return std::nullopt;
  const fs::path relative(value.get<std::string>());
  // On Windows "C:x" has a root name without a root directory and "/x" the reverse, so both are
  // tested: joining either to the folder could drop part or all of it.
  if (relative.empty() || relative.has_root_name() || relative.has_root_directory()) return std::nullopt;
  // Compared part by part, so a file named "a..b" passes while "a/../b" is refused.
  for (const auto& part : relative)
    if (part == "..") return std::nullopt;
  return folder / relative;
}

std::string ReadAsset(const fs::path& folder, const nlohmann::json& value, std::string_view field) {
  const std::optional<fs::path> path = InsideFolder(folder, value);
  if (!path) {
    // The value may be of any JSON type, so it is dumped rather than read as a string; the replace
    // handler keeps dump from throwing on text that is not UTF-8.
    spdlog::error("[Content] {}: {} is not a relative path inside the content folder; left empty", field,
                  value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return {};
  }
  std::string why;
  std::optional<std::string> text = platform::ReadRegularFile(*path, kMaxAssetBytes, &why);
  if (!text) spdlog::error("[Content] {}: cannot read {} ({}); left empty", field, path->string(), why);
  return text.value_or("");
}

std::vector<std::string> ReadAssetList(const fs::path& folder, const nlohmann::json& value, std::string_view field) {
  std::vector<std::string> assets;
  if (!value.is_array()) {
    spdlog::error("[Content] {} is not a list of paths; left empty", field);
    return assets;
  }
  // Every item keeps its place, even when unreadable: chapter n stays at position n-1.
  for (const auto& item : value) assets.push_back(ReadAsset(folder, item, field));
  return assets;
}

}  // namespace

ContentAssets ContentAssets::LoadFolder(const fs::path& folder) {
  ContentAssets assets;
  const fs::path manifestPath = folder / "manifest.json";
  const std::optional<std::string> manifestText = platform::ReadRegularFile(manifestPath, kMaxAssetBytes);
  const nlohmann::json manifest =
      manifestText ? platform::ParseOutsideJson(*manifestText) : nlohmann::json();
  // An unreadable manifest stands as JSON null here, so it ends in the same branch as valid JSON
  // of another type, such as a list.
  if (!manifest.is_object()) {
    spdlog::error("[Content] {} is missing or not a JSON object; no content", manifestPath.string());
    return assets;
  }
  // contains has to come first: manifest is const, and operator[] on a const object is undefined
  // for a missing key. An absent key leaves the member empty without a log line.
  const auto text = [&](const char* field, std::string& into) {
    if (manifest.contains(field)) into = ReadAsset(folder, manifest[field], field);
  };
  const auto list = [&](const char* field, std::vector<std::string>& into) {
    if (manifest.contains(field)) into = ReadAssetList(folder, manifest[field], field);
  };
  text("allchapters", assets.allchapters);
  text("allchapters_split", assets.allchapters_split);
  list("chapters", assets.chapters);
  list("englishChapter", assets.englishChapter);
  list("challenges", assets.challenges);
  text("allwords", assets.allwords);
  if (manifest.contains("extraChapters")) {
    const nlohmann::json& extras = manifest["extraChapters"];
    if (!extras.is_array()) {
      spdlog::error("[Content] extraChapters is not a list of lists of paths; left empty");
    } else {
      for (const auto& variants : extras) {
        // An entry that is not a list still takes its place, with no variants, so the extra
        // chapters after it keep their numbers.
        ex_chapter_first extra;
        extra.name = "extra chapter " + std::to_string(assets.extraChapters.size() + 1);
        extra.chapters = ReadAssetList(folder, variants, "extraChapters");
        assets.extraChapters.push_back(std::move(extra));
      }
    }
  }
  return assets;
}

const ContentAssets& ContentAssets::Current() {
  static const ContentAssets empty;
  return current ? *current : empty;
}

void ContentAssets::SetCurrent(const ContentAssets* assets) { current = assets; }

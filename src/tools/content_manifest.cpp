/*
 * Converts a manifest between JSON and its fields and maps its paths to real files. FromJson tests
 * the keys one after another with the small typed readers and stops at the first that fails.
 * ToJson and AllPaths go over the same fields, so a new field has to be added in all three places.
 * Resolve uses no fields: it takes one path, consults the file system and decides whether the path
 * stays inside the folder.
 */
#include "tools/content_manifest.h"

#include <algorithm>
#include <system_error>

namespace {

bool ReadText(const nlohmann::json& json, const char* key, std::string& out) {
  const auto found = json.find(key);
  if (found == json.end() || !found->is_string()) return false;
  out = found->get<std::string>();
  return true;
}

// Appends, so items read before a bad one stay in `out` after a false; FromJson then drops the
// whole manifest.
bool ReadList(const nlohmann::json& value, std::vector<std::string>& out) {
  if (!value.is_array()) return false;
  for (const nlohmann::json& item : value) {
    if (!item.is_string()) return false;
    out.push_back(item.get<std::string>());
  }
  return true;
}

bool ReadList(const nlohmann::json& json, const char* key, std::vector<std::string>& out) {
  const auto found = json.find(key);
  return found != json.end() && ReadList(*found, out);
}

bool ReadLists(const nlohmann::json& json, const char* key, std::vector<std::vector<std::string>>& out) {
  const auto found = json.find(key);
  if (found == json.end() || !found->is_array()) return false;
  // An empty inner list is accepted and keeps its place, so the outer index matches the JSON.
  for (const nlohmann::json& item : *found)
    if (!ReadList(item, out.emplace_back())) return false;
  return true;
}

}  // namespace

nlohmann::json ContentManifest::ToJson() const {
  return {{"allchapters", allchapters}, {"allchapters_split", allchapters_split}, {"chapters", chapters},
          {"englishChapter", englishChapter}, {"extraChapters", extraChapters}, {"challenges", challenges},
          {"allwords", allwords}};
}

std::optional<ContentManifest> ContentManifest::FromJson(const nlohmann::json& json, std::string& error) {
  ContentManifest manifest;
  if (!json.is_object()) error = "not a JSON object";
  else if (!ReadText(json, "allchapters", manifest.allchapters)) error = "\"allchapters\" is not a path";
  else if (!ReadText(json, "allchapters_split", manifest.allchapters_split)) error = "\"allchapters_split\" is not a path";
  else if (!ReadList(json, "chapters", manifest.chapters)) error = "\"chapters\" is not a list of paths";
  else if (!ReadList(json, "englishChapter", manifest.englishChapter)) error = "\"englishChapter\" is not a list of paths";
  else if (!ReadLists(json, "extraChapters", manifest.extraChapters)) error = "\"extraChapters\" is not a list of lists of paths";
  else if (!ReadList(json, "challenges", manifest.challenges)) error = "\"challenges\" is not a list of paths";
  else if (!ReadText(json, "allwords", manifest.allwords)) error = "\"allwords\" is not a path";
  else return manifest;
  return std::nullopt;
}

std::vector<std::string> ContentManifest::AllPaths() const {
  std::vector<std::string> paths{allchapters, allchapters_split};
  paths.insert(paths.end(), chapters.begin(), chapters.end());
  paths.insert(paths.end(), englishChapter.begin(), englishChapter.end());
  for (const auto& variants : extraChapters) paths.insert(paths.end(), variants.begin(), variants.end());
  paths.insert(paths.end(), challenges.begin(), challenges.end());
  paths.push_back(allwords);
  return paths;
}

std::optional<std::filesystem::path> ContentManifest::Resolve(const std::filesystem::path& folder,
                                                              const std::string& path) {
  const std::filesystem::path relative(path);
  // The root name test catches paths such as "C:x" on Windows, which are not absolute yet could
  // replace the folder when joined.
  if (path.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  std::error_code error;
  // Follows links in the part that exists and tolerates a missing tail, so a result does not prove
  // that the file is there.
  std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
  if (error) return std::nullopt;
  if (!root.has_filename()) root = root.parent_path();  // "dir/" ends in an empty element
  const std::filesystem::path file = std::filesystem::weakly_canonical(root / relative, error);
  if (error) return std::nullopt;
  // Inside means the root is a proper prefix of the file's path, element by element.
  auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  // For the root /a/set, the file /a/set2/x stops at "set" against "set2" and is refused, which a
  // plain string prefix would let through; in an existing folder the path "." gives the root
  // itself and fails the second test.
  if (rootEnd != root.end() || fileAt == file.end()) return std::nullopt;
  return file;
}

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// manifest.json of a content set: every asset of the asset set by its field name, as paths relative
// to the content folder.
class ContentManifest {
 public:
  static constexpr const char* kFileName = "manifest.json";

  nlohmann::json ToJson() const;
  // Nothing, and `error` naming the first key that is missing or of the wrong shape.
  static std::optional<ContentManifest> FromJson(const nlohmann::json& json, std::string& error);
  // Every path, in field order.
  std::vector<std::string> AllPaths() const;
  // The file a manifest path names, or nothing when the path is absolute or leaves `folder` (also
  // through a link).
  static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& folder, const std::string& path);

  std::string allchapters;
  std::string allchapters_split;
  std::vector<std::string> chapters;
  std::vector<std::string> englishChapter;
  std::vector<std::vector<std::string>> extraChapters;
  std::vector<std::string> challenges;
  std::string allwords;
};

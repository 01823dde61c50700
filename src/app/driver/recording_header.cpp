/*
 * Reads the flags a recorded script carries in its first lines and prepares values for writing
 * there. Read gathers the words of each "#!" line into one argument list, parses it like a command
 * line, then confines the recorded paths to the script's folder. Word and Path are the writing
 * side: what Word quotes, HeaderWords unquotes, and what Path makes relative, InsideRecording
 * resolves again, so each pair must change together.
 */
#include "app/driver/recording_header.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/script_driver.h"

namespace fs = std::filesystem;

namespace {

// The words of a "#!" line; a word in double quotes is a JSON string, so a path may hold spaces.
std::optional<std::vector<std::string>> HeaderWords(const std::string& line, std::string& error) {
  std::vector<std::string> words;
  for (std::size_t at = line.find_first_not_of(" \t"); at != std::string::npos;
       at = line.find_first_not_of(" \t", at)) {
    if (line[at] != '"') {
      const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
      words.push_back(line.substr(at, end - at));
      at = end;
      continue;
    }
    // Steps over a backslash together with the character after it, so the inner quote of "a\"b"
    // does not end the word.
    std::size_t end = at + 1;
    while (end < line.size() && line[end] != '"') end += line[end] == '\\' ? 2 : 1;
    // With exceptions off, bad JSON gives a discarded value, which fails the is_string test below.
    const nlohmann::json word = nlohmann::json::parse(line.substr(at, end - at + 1), nullptr, false);
    if (end >= line.size() || !word.is_string()) {
      error = "a quoted word is not closed or not a JSON string";
      return std::nullopt;
    }
    words.push_back(word.get<std::string>());
    at = end + 1;
  }
  return words;
}

// A path from a header, resolved inside the recording's folder; none, with `error`, when it is
// absolute, climbs out, or passes through a link.
std::optional<std::string> InsideRecording(const fs::path& folder, const std::string& flag, const std::string& value,
                                           std::string& error) {
  // Normalised first, so that a/../../b becomes ../b and its climb shows in the first step.
  const fs::path relative = fs::path(value).lexically_normal();
  // Set ahead of the checks so that each early return carries it; cleared on success.
  error = flag + " '" + value + "' in the header is not a folder inside the recording's folder " + folder.string() +
          " (give " + flag + " on the command line)";
  if (relative.is_absolute() || relative.empty() || *relative.begin() == "..") return std::nullopt;
  fs::path at = folder;
  for (const fs::path& step : relative) {
    at /= step;
    std::error_code ec;
    // A step that does not exist is no link and passes.
    if (fs::is_symlink(fs::symlink_status(at, ec))) return std::nullopt;
  }
  error.clear();
  return at.string();
}

}  // namespace

std::optional<RecordingHeader> RecordingHeader::Read(const std::string& script, const std::string& text,
                                                     const platform::RunOptions& given, std::string& error) {
  RecordingHeader header;
  std::vector<std::string> args{"niso"};
  std::string line;
  for (std::size_t at = ScriptDriver::ReadLine(text, 0, line); at != std::string_view::npos;
       at = ScriptDriver::ReadLine(text, at, line)) {
    // The header ends at the first line that is empty or does not start with '#'; plain comments
    // between "#!" lines are skipped.
    if (line.empty() || line.front() != '#') break;
    if (line.rfind("#!", 0) != 0) continue;
    header.present = true;
    const std::optional<std::vector<std::string>> words = HeaderWords(line.substr(2), error);
    if (!words) return std::nullopt;
    args.insert(args.end(), words->begin(), words->end());
  }
  int code = 0;
  std::optional<platform::RunOptions> recorded = platform::RunOptions::Parse(args, code, error);
  if (!recorded) return std::nullopt;
  const fs::path folder = fs::absolute(script).parent_path();
  // The value members refer into recorded, so assigning path.value below changes the flags that
  // are returned.
  const struct {
    const char* flag;
    std::string& value;
    const std::string& given;
    std::string unset;
  } paths[] = {{"--data-from", recorded->dataFrom, given.dataFrom, ""},
               {"--content", recorded->contentDir, given.contentDir, ""},
               {"--settings", recorded->settingsDir, given.settingsDir, platform::RunOptions().settingsDir}};
  for (const auto& path : paths) {
    // A path given on the command line is left unchecked here, as is one the header does not set.
    if (path.given != path.unset || path.value == path.unset) continue;
    const std::optional<std::string> inside = InsideRecording(folder, path.flag, path.value, error);
    if (!inside) return std::nullopt;
    path.value = *inside;
  }
  header.flags = std::move(*recorded);
  return header;
}

std::string RecordingHeader::Word(const std::string& value) {
  // An empty value is quoted too, since a bare one would vanish between the spaces.
  if (!value.empty() && value.find_first_of(" \t\"") == std::string::npos) return value;
  return nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string RecordingHeader::Path(const std::string& path, const fs::path& recordingFolder) {
  const fs::path absolute = fs::absolute(path).lexically_normal();
  // For the folder /r/rec, /r/rec/data gives data and /r/other gives ../other. The result is empty
  // when one path is absolute and the other is not, and the absolute path is used then.
  const fs::path relative = absolute.lexically_relative(recordingFolder);
  return (relative.empty() ? absolute : relative).string();
}

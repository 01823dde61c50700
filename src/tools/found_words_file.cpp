/*
 * Writes one record as indented JSON, replacing an earlier file of the same name, after checking
 * that the word can be a file name.
 */
#include "tools/found_words_file.h"

#include <fstream>

#include <spdlog/spdlog.h>

bool FoundWordsFile::Save(const wordFind& record, const std::filesystem::path& folder, std::string_view mainWord) {
  // The word comes from a list file: it must stay one name inside the folder.
  if (mainWord.empty() || mainWord == "." || mainWord == ".." ||
      mainWord.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
    spdlog::error("'{}' cannot name a result file", mainWord);
    return false;
  }
  std::error_code error;
  // The error is not tested here: if the folder could not be made, opening the file fails and the
  // flush below reports it.
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path path = folder / (std::string(mainWord) + ".json");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  nlohmann::ordered_json json = record;
  out << json.dump(4) << "\n";
  if (!out.flush()) {
    spdlog::error("cannot write the result file '{}'", path.string());
    return false;
  }
  spdlog::info("[SAVE FOUND WORDS] {}", path.string());
  return true;
}

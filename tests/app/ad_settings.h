// The shipped build settings with the ad settings changed, for flows that need other ads or none.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace niso_test {

// A copy of the shipped settings under `dir` with `edit` applied to its ad settings (ads.json); the
// flag that runs the game on it.
template <class Edit>
std::string WithAdSettings(const std::filesystem::path& dir, Edit edit) {
  const std::filesystem::path settings = dir / "settings";
  std::filesystem::copy(std::filesystem::path(NISO_SOURCE_DIR) / "settings", settings,
                        std::filesystem::copy_options::recursive);
  std::ifstream in(settings / "ads.json");
  nlohmann::json ads = nlohmann::json::parse(in);
  edit(ads);
  std::ofstream(settings / "ads.json") << ads.dump(2);
  return " --settings " + settings.string();
}

}  // namespace niso_test

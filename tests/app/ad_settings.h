// The shipped build settings with one of their files changed, for flows that need other ads or none,
// or another device.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace niso_test {

// A copy of the shipped settings under `dir` with `edit` applied to the settings file `file`; the
// flag that runs the game on it.
template <class Edit>
std::string WithSettings(const std::filesystem::path& dir, const std::string& file, Edit edit) {
  const std::filesystem::path settings = dir / "settings";
  std::filesystem::remove_all(settings);
  std::filesystem::copy(std::filesystem::path(NISO_SOURCE_DIR) / "settings", settings,
                        std::filesystem::copy_options::recursive);
  std::ifstream in(settings / file);
  nlohmann::json json = nlohmann::json::parse(in);
  edit(json);
  std::ofstream(settings / file) << json.dump(2);
  return " --settings " + settings.string();
}

// The same with the ad settings (ads.json) changed.
template <class Edit>
std::string WithAdSettings(const std::filesystem::path& dir, Edit edit) {
  return WithSettings(dir, "ads.json", edit);
}

}  // namespace niso_test

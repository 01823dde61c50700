#pragma once

#include <filesystem>
#include <memory>
#include <string>

// A folder of a run's own under the system's temporary folder, removed with all it holds when the
// run ends.
class TemporaryFolder {
 public:
  // A new empty folder, or none with `error`.
  static std::unique_ptr<TemporaryFolder> Make(std::string& error);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  explicit TemporaryFolder(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

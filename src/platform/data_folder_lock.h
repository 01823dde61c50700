// One game per data folder: two processes advancing the same progress record would skip levels.
// The lock is the kernel's (flock on a file in the folder), so a killed game leaves nothing behind
// that blocks the next start.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class DataFolderLock {
 public:
  // The folder's lock, or none with the reason: another process holds it, or its lock file is no
  // regular file (a folder, a link) and so could not keep a second game out.
  static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder, std::string& why);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace platform

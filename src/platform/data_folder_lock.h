// One game per data folder: two processes advancing the same progress record would skip levels.
// The lock is the kernel's (flock on a file in the folder), so a killed game leaves nothing behind
// that blocks the next start.
#pragma once

#include <filesystem>
#include <memory>

namespace platform {

class DataFolderLock {
 public:
  // The folder's lock, or none when another process holds it.
  static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace platform

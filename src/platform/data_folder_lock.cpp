#include "platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <spdlog/spdlog.h>

namespace platform {

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "niso.lock";
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    // Without a lock file the folder is not ours to share either; go on, as the store will say more.
    spdlog::warn("[Data] cannot open {}: {}", file.string(), std::strerror(errno));
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform

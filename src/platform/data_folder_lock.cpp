#include "platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <spdlog/spdlog.h>

namespace platform {

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder, std::string& why) {
  const std::filesystem::path file = folder / "niso.lock";
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    // A folder nothing can be added to holds no game that could write either; the store will say more.
    if (errno == EACCES || errno == EROFS || errno == EPERM) {
      spdlog::warn("[Data] cannot open {}: {}", file.string(), std::strerror(errno));
      return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
    }
    // A folder or a link in its place would let a second game run beside the first.
    why = "the data folder " + folder.string() + " cannot be locked: " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    why = "the data folder " + folder.string() + " cannot be locked: " + file.string() + " is not a regular file";
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    why = "another game is running on the data folder " + folder.string();
    return nullptr;
  }
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform

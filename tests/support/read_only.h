// Files and folders that this process can only read: immutable for root (who ignores permissions),
// without write permission for anyone else. A folder is made so with everything in it.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace niso_test {

// False when it cannot be done here (chattr missing, or a file system without the flag).
inline bool MakeReadOnly(const std::filesystem::path& path) {
  const std::string quoted = "'" + path.string() + "'";
  if (::geteuid() != 0) return std::system(("chmod -R a-w " + quoted).c_str()) == 0;
  return std::system(("chattr -R +i " + quoted + " 2>/dev/null").c_str()) == 0;
}

inline void MakeWritable(const std::filesystem::path& path) {
  const std::string quoted = "'" + path.string() + "'";
  std::system((::geteuid() != 0 ? "chmod -R u+w " + quoted : "chattr -R -i " + quoted + " 2>/dev/null").c_str());
}

}  // namespace niso_test

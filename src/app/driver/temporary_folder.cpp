/*
 * Wraps mkdtemp, which fills in the pattern's X's in place, so the string Make passes to the
 * constructor is the real path.
 */
#include "app/driver/temporary_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

std::unique_ptr<TemporaryFolder> TemporaryFolder::Make(std::string& error) {
  std::string pattern = (fs::temp_directory_path() / "niso_run_XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    error = "cannot make a temporary data folder: " + std::string(std::strerror(errno));
    return nullptr;
  }
  return std::unique_ptr<TemporaryFolder>(new TemporaryFolder(pattern));
}

TemporaryFolder::~TemporaryFolder() {
  // With an error code, a failed removal doesn't throw out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

// The content manifest: any text as manifest.json of a folder that holds a few small files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/content_assets.h"
#include "fuzz_quiet.h"

namespace {

namespace fs = std::filesystem;

// Runs once, through the static in the entry point. The exit handler is registered after the local
// static path is built, so it runs before that path is destroyed.
fs::path Folder() {
  static const fs::path folder = fs::temp_directory_path() / ("niso_fuzz_manifest_" + std::to_string(::getpid()));
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(folder, ec);
  });
  fs::create_directories(folder / "chapters");
  std::ofstream(folder / "allchapters.txt") << "10,15";
  std::ofstream(folder / "chapters/chapter_01.txt") << "{\"levels\":[]}";
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path folder = (QuietLog(), Folder());
  // The temporary stream closes at the end of this statement, so the bytes are on disk before
  // LoadFolder reads them; truncation drops the tail of a longer earlier input.
  std::ofstream(folder / "manifest.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  ContentAssets::LoadFolder(folder);
  return 0;
}

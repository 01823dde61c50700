// Reading a file that outside hands may have replaced: only a regular file of a sane size is read.
// A folder, a FIFO or a device in its place would fail, block the game, or never end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The whole file, or none with the reason in `why`: missing, not a regular file, over `maxBytes`, or
// unreadable.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                           std::string* why = nullptr);

// True when nothing is there yet, or a regular file is: what a file the game appends to or replaces
// may be.
bool MayWriteFile(const std::filesystem::path& path);

}  // namespace platform

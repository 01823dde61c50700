/*
 * Guards file access by checking the type and size of what is at a path before opening it. Both
 * functions follow symbolic links, so a link is judged by its target.
 */
#include "platform/regular_file.h"

#include <fstream>
#include <iterator>

namespace platform {

namespace fs = std::filesystem;

std::optional<std::string> ReadRegularFile(const fs::path& path, std::uintmax_t maxBytes, std::string* why) {
  auto fail = [why](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A failed status query is reported as missing too, whatever the cause.
  if (ec || !fs::exists(status)) return fail("missing");
  if (!fs::is_regular_file(status)) return fail("not a regular file");
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return fail("unreadable: " + ec.message());
  // Checked before the read so that an oversized file is never loaded.
  if (size > maxBytes) return fail("larger than " + std::to_string(maxBytes) + " bytes");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("unreadable");
  std::string text;
  // The size is only a hint for the allocation; the read below goes on to the end of the file.
  text.reserve(static_cast<std::size_t>(size));
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return fail("unreadable");
  // A file that grew while it was read is held to the same bound.
  if (text.size() > maxBytes) return fail("larger than " + std::to_string(maxBytes) + " bytes");
  return text;
}

bool MayWriteFile(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A link whose target doesn't exist counts as nothing there.
  return !fs::exists(status) || fs::is_regular_file(status);
}

}  // namespace platform

/*
 * Shares by checking the picture, copying the text and then showing a toast, stopping at the first
 * failure of the first two.
 */
#include "platform/sim/desktop_share_sheet.h"

#include <spdlog/spdlog.h>

#include <filesystem>

namespace platform {

DesktopShareSheet::DesktopShareSheet(ClipboardHook clipboard, ToastHook toast)
    : clipboard_(std::move(clipboard)), toast_(std::move(toast)) {}

bool DesktopShareSheet::Share(const ShareRequest& request) {
  if (!request.imagePath.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(request.imagePath, ec)) {
      spdlog::error("[Share] image {} does not exist", request.imagePath);
      return false;
    }
  }
  // Without a clipboard hook the copy is skipped and the share still succeeds.
  if (clipboard_ && !clipboard_(request.text)) {
    spdlog::error("[Share] copying to the clipboard failed");
    return false;
  }
  // Reached only on success, so a failed share keeps the previous text, path and count.
  lastText_ = request.text;
  lastImagePath_ = request.imagePath;
  ++count_;
  spdlog::info("[Share] \"{}\" / \"{}\" (image {}) copied to the clipboard", request.title, request.subject,
               request.imagePath.empty() ? "none" : request.imagePath);
  if (toast_) toast_(request);
  return true;
}

}  // namespace platform

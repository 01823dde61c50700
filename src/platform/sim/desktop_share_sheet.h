// The desktop "share sheet": copies the text to the clipboard and shows a toast, through two hooks given at
// construction (the SDL back end passes SDL_SetClipboardText and its toast; the headless one a recorder).
// A share with an image path fails when that file does not exist.
#pragma once

#include <functional>
#include <string>

#include "platform/share.h"

namespace platform {

class DesktopShareSheet final : public ShareSheet {
 public:
  using ClipboardHook = std::function<bool(const std::string& text)>;
  using ToastHook = std::function<void(const std::string& text)>;

  // The toast shown after a share (Persian: "the share text was copied").
  static constexpr const char* kDefaultToast = "متن اشتراک کپی شد";

  DesktopShareSheet(ClipboardHook clipboard, ToastHook toast, std::string toastText = kDefaultToast);

  bool Share(const ShareRequest& request) override;

  const std::string& LastText() const { return lastText_; }
  const std::string& LastImagePath() const { return lastImagePath_; }
  int ShareCount() const { return count_; }

 private:
  ClipboardHook clipboard_;
  ToastHook toast_;
  std::string toastText_;
  std::string lastText_;
  std::string lastImagePath_;
  int count_ = 0;
};

}  // namespace platform

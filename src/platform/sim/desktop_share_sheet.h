// The desktop "share sheet": copies the text to the clipboard and tells the player so in a toast, through
// two hooks given at construction (the game passes the back end's clipboard and its toast, which names the
// picture the share left in the data folder). A share with an image path fails when that file does not exist.
#pragma once

#include <functional>
#include <string>

#include "platform/share.h"

namespace platform {

class DesktopShareSheet final : public ShareSheet {
 public:
  using ClipboardHook = std::function<bool(const std::string& text)>;
  using ToastHook = std::function<void(const ShareRequest& shared)>;

  DesktopShareSheet(ClipboardHook clipboard, ToastHook toast);

  bool Share(const ShareRequest& request) override;
  std::string ClipboardText() const override { return lastText_; }

  const std::string& LastText() const { return lastText_; }
  const std::string& LastImagePath() const { return lastImagePath_; }
  int ShareCount() const { return count_; }

 private:
  ClipboardHook clipboard_;
  ToastHook toast_;
  std::string lastText_;
  std::string lastImagePath_;
  int count_ = 0;
};

}  // namespace platform

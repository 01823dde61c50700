// The native share sheet. The screen capture belongs to the engine: a share takes the path of a
// PNG the engine already wrote. The desktop stand-in (clipboard + toast) lives in sim/; a recorder in doubles/.
#pragma once

#include <string>

namespace platform {

struct ShareRequest {
  std::string text;           // the message with its link
  std::string subject;
  std::string title;          // the share sheet's title
  std::string imagePath;      // a PNG file to attach; empty for none
  std::string targetPackage;  // the app to share to; empty for the platform's chooser
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // True when the share sheet was handed the request; false on failure (never throws).
  virtual bool Share(const ShareRequest& request) = 0;
  // What the last share put on the clipboard, where sharing goes through one (the desktop); else empty.
  virtual std::string ClipboardText() const { return {}; }
};

}  // namespace platform

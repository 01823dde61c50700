// Records share requests; can be told to fail.
#pragma once

#include <vector>

#include "platform/share.h"

namespace platform {

class RecordingShareSheet final : public ShareSheet {
 public:
  bool Share(const ShareRequest& request) override {
    if (fail) return false;
    shares.push_back(request);
    return true;
  }
  bool fail = false;
  std::vector<ShareRequest> shares;
};

}  // namespace platform

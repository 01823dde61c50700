#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/screen_text.h"
#include "platform/engine/bitmap.h"

// One modal message: what the shared message panel shows and where its answer goes.
struct DialogBox {
  std::function<void(DialogBox&)> Callback;
  int Click = -1;  // 0 OK, 1 Cancel, -1 closed
  int Scale = 320;
  int ButtonScale = 240;
  std::string EventId;
  std::string Title;
  std::string Text;
  bool Verify = true;
  bool Cancel = true;
  bool Currency = false;
  bool text_box = true;
  bool line_box = false;
  bool hand_tutorial = false;
  std::string VerifyText = ScreenText::Of("قبول");
  std::string CancelText = ScreenText::Of("نه");
  std::string CurrencyNumber = "+50";
  std::string NewTitle;
  std::string NewText;
  std::string NewEndText;
  std::string button_save_name;
  std::string button_save_data;
  std::shared_ptr<const engine::Bitmap> adv_icon;
};

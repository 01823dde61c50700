#pragma once

#include "app/view.h"

// The menu's two small buttons to the maker: the Instagram page and the support e-mail dialog
// (screen/back_key.cpp).
class SupportButtonsView {
 public:
  static constexpr const char* kInstagram = "InstagramButton";
  static constexpr const char* kSupport = "SupportButton";

  static void Build(GameManager& controller, engine::GameObject& mainPage);
};

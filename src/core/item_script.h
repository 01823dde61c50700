/*
 * Gathers pointers to a panel's widgets so that shared code can fill it without knowing its
 * layout. They are raw pointers, and nothing here deletes what they point to.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Slider;
}  // namespace engine

// The generic handle of a panel or button on screen; the scene fills in the members it uses.
class ItemScript : public engine::Component {
 public:
  int itemID = 0;
  float advID[4] = {0, 0, 0, 0};
  std::string itemUid;
  engine::Image* progressUI = nullptr;
  engine::Slider* progressSliderUI = nullptr;
  engine::Image* warningUI = nullptr;
  engine::Image* orginalUI = nullptr;
  engine::Button* buttonItem = nullptr;
  engine::Button* buttonItem2 = nullptr;
  std::vector<engine::Button*> extraButtonItem;
  engine::Label* textUI = nullptr;
  engine::Label* mainTextUI = nullptr;
  engine::Label* mainTextV2UI = nullptr;
  // MessageScript fills these by position: 0 verify text, 1 cancel text, 2 to 4 the new title,
  // text and end text.
  std::vector<engine::Label*> extraTextUI;
  std::vector<engine::GameObject*> eventShow;
  // On the message panel: 0 the text box, 1 the hand, 2 the icon slot.
  std::vector<engine::GameObject*> eventHidden;

  void SetText(const std::string& text);
  void SetMainText(const std::string& text);
  void SetMainText2(const std::string& text);
  void SetExtraText(int id, const std::string& text);
  void ProgressUpdate(float value);
  void SetEvent(bool invert);
};

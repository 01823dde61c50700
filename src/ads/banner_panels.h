#pragma once

namespace engine {
class FadeGroup;
class GameObject;
class Image;
class Label;
}  // namespace engine

// The objects of the promotion banner on a screen.
struct BannerPanels {
  engine::FadeGroup* Panel = nullptr;    // the whole banner, faded out on closing
  engine::GameObject* Close = nullptr;   // the close control
  engine::GameObject* Button = nullptr;  // the button that opens the promoted app
  engine::Image* Banner = nullptr;       // the picture, which opens it too
  engine::Label* ButtonText = nullptr;
};

#pragma once

#include <memory>
#include <optional>

#include "platform/engine/bitmap.h"
#include "platform/engine/sprite.h"

// What a picture download gives: the picture, and unless only the picture was asked for, a sprite
// made from all of it.
struct GameURLTexture {
  std::shared_ptr<const engine::Bitmap> Texture;
  std::optional<engine::Sprite> Sprite;
};

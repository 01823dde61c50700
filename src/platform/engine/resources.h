// Images and sounds by name from the assets folder, loaded once and shared. Nothing missing or broken
// stops the game: a bad image shows as a checkerboard, a bad sound is silence, each with one log line.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/audio_clip.h"
#include "platform/engine/bitmap.h"

namespace engine {

class Resources {
 public:
  // Where assets/ is; set once at start-up. Changing it drops everything loaded so far.
  static void SetRoot(const std::filesystem::path& assetsRoot);
  static std::filesystem::path Root();

  // images/NAME.png
  static std::shared_ptr<const Bitmap> Image(const std::string& name);
  // A picture file in memory (PNG, JPEG, GIF, BMP), not cached; null when the bytes are no picture or
  // their header gives a side over `maxSide`, with the reason in `error`. The size is read before
  // anything is decoded. Pictures from the network come this way.
  static std::shared_ptr<Bitmap> DecodeImage(std::string_view bytes, int maxSide, std::string* error = nullptr);
  // sounds/NAME.wav as 16-bit PCM
  static ClipRef Clip(const std::string& name);
  // A sine tone with a short attack and a fading release, for sounds that have no file. The same
  // name and shape gives back the same clip.
  static ClipRef Synthesize(const std::string& name, float frequencyHz, float seconds, float volume = 0.5f,
                            float attackSeconds = 0.005f, float releaseSeconds = 0.05f);

  // The fallbacks, so that callers and tests can tell them apart from loaded assets.
  static constexpr int kFallbackImageSize = 64;
  static constexpr float kFallbackClipSeconds = 0.05f;
};

}  // namespace engine

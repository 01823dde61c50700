#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded 16-bit PCM. Shared by every source that plays it; back ends cache one buffer per clip id.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;  // interleaved
  std::uint64_t id = 0;

  float Length() const {
    return samples.empty() ? 0.f : static_cast<float>(samples.size()) / channels / sampleRate;
  }
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine

// The size of a picture file, read from its header alone: a few hundred compressed bytes can claim
// a picture of gigabytes, which a decoder would allocate before reading a single row.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

struct ImageHeader {
  // The bytes go to this kind's decoder and no other, so that the size read here is the size the
  // decoder sees: a decoder that guesses might take them for another kind, of another size.
  enum class Kind { Png, Jpeg, Gif, Bmp };
  Kind kind = Kind::Png;
  long long width = 0;
  long long height = 0;
};

// None when the bytes are of no kind read here or the header is cut short.
std::optional<ImageHeader> ReadImageHeader(std::string_view bytes);

}  // namespace engine

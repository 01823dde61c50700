#include "platform/engine/image_header.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace engine {
namespace {

unsigned Byte(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }
unsigned BigEndian16(std::string_view bytes, std::size_t at) { return Byte(bytes, at) << 8 | Byte(bytes, at + 1); }
unsigned LittleEndian16(std::string_view bytes, std::size_t at) { return Byte(bytes, at + 1) << 8 | Byte(bytes, at); }
std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(BigEndian16(bytes, at)) << 16 | BigEndian16(bytes, at + 2);
}
std::int32_t LittleEndian32(std::string_view bytes, std::size_t at) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(LittleEndian16(bytes, at + 2)) << 16 |
                                   LittleEndian16(bytes, at));
}

std::optional<ImageHeader> Png(std::string_view bytes) {
  // The signature, then the IHDR chunk: its length, its name, the width and the height.
  if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  return ImageHeader{ImageHeader::Kind::Png, BigEndian32(bytes, 16), BigEndian32(bytes, 20)};
}

std::optional<ImageHeader> Jpeg(std::string_view bytes) {
  // Segments after the start marker until the first start of frame, which holds the size.
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (Byte(bytes, at) != 0xFF) return std::nullopt;
    const unsigned marker = Byte(bytes, at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      if (at + 9 > bytes.size()) return std::nullopt;
      return ImageHeader{ImageHeader::Kind::Jpeg, BigEndian16(bytes, at + 7), BigEndian16(bytes, at + 5)};
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // the end, or scan data before any frame
    at += 2 + BigEndian16(bytes, at + 2);
  }
  return std::nullopt;
}

std::optional<ImageHeader> Gif(std::string_view bytes) {
  // The screen's size, then the first image, which the decoder allocates at its own size.
  if (bytes.size() < 13) return std::nullopt;
  ImageHeader header{ImageHeader::Kind::Gif, LittleEndian16(bytes, 6), LittleEndian16(bytes, 8)};
  std::size_t at = 13;
  if (Byte(bytes, 10) & 0x80) at += 3u << ((Byte(bytes, 10) & 7) + 1);  // the global colour table
  while (at < bytes.size()) {
    const unsigned block = Byte(bytes, at);
    if (block == 0x2C) {
      if (at + 9 > bytes.size()) return std::nullopt;
      header.width = std::max<long long>(header.width, LittleEndian16(bytes, at + 5));
      header.height = std::max<long long>(header.height, LittleEndian16(bytes, at + 7));
      return header;
    }
    if (block != 0x21 || at + 2 >= bytes.size()) return std::nullopt;
    at += 2;  // an extension: its label, then sub-blocks up to an empty one
    while (at < bytes.size() && Byte(bytes, at) != 0) at += 1 + Byte(bytes, at);
    ++at;
  }
  return std::nullopt;
}

std::optional<ImageHeader> Bmp(std::string_view bytes) {
  if (bytes.size() < 26) return std::nullopt;
  if (LittleEndian32(bytes, 14) == 12) return ImageHeader{ImageHeader::Kind::Bmp, LittleEndian16(bytes, 18), LittleEndian16(bytes, 20)};
  // A negative height is a picture stored top row first.
  return ImageHeader{ImageHeader::Kind::Bmp, LittleEndian32(bytes, 18), std::llabs(LittleEndian32(bytes, 22))};
}

}  // namespace

std::optional<ImageHeader> ReadImageHeader(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return Png(bytes);
  if (bytes.starts_with("\xFF\xD8")) return Jpeg(bytes);
  if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) return Gif(bytes);
  if (bytes.starts_with("BM")) return Bmp(bytes);
  return std::nullopt;
}

}  // namespace engine

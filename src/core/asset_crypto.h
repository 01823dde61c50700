#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The content cipher: Base64 of an 8-byte salt followed by DES-CBC cipher text (PKCS#7), keyed by
// PBKDF2-HMAC-SHA1 of the pass lock over the salt (1000 rounds, 8 bytes), the salt also the IV.
class AssetCrypto {
 public:
  using Salt = std::array<std::uint8_t, 8>;

  // The plain text, or the empty text (with a log line) on any failure. A byte-order mark at the
  // start selects its encoding and is dropped.
  static std::string Decrypt(std::string_view base64, std::string_view passLock);
  // The exact inverse, for the content build and the tools.
  static std::string Encrypt(std::string_view plain, std::string_view passLock, const Salt& salt);
  static std::string Encrypt(std::string_view plain, std::string_view passLock);  // a random salt

  // Standard Base64 (RFC 4648, padded).
  static std::string Base64Encode(std::string_view bytes);
  // The bytes, or none (with a log line) when the text is not padded standard Base64.
  static std::optional<std::string> Base64Decode(std::string_view text);
};

#include "core/asset_crypto.h"

#include <algorithm>
#include <cctype>
#include <random>

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/pbkdf2.h>
#include <spdlog/spdlog.h>
#include <unicode/ucnv.h>

namespace {

constexpr unsigned kRounds = 1000;
constexpr std::size_t kBlock = DES_BLOCK_SIZE;

const std::uint8_t* Bytes(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

des_ctx MakeCipher(std::string_view passLock, const std::uint8_t* salt) {
  std::uint8_t key[DES_KEY_SIZE];
  pbkdf2_hmac_sha1(passLock.size(), Bytes(passLock), kRounds, kBlock, salt, sizeof key, key);
  // The low bit of each byte is parity, which DES ignores; Nettle wants it right.
  des_fix_parity(sizeof key, key, key);
  des_ctx cipher;
  // A weak key still gets a working schedule (the 0 result only flags it), and other
  // implementations of this format accept weak keys too, so it is not a failure here.
  des_set_key(&cipher, key);
  return cipher;
}

// UTF-16 text (after its byte-order mark) as UTF-8; empty with a log line when it does not convert.
std::string Utf16ToUtf8(std::string_view bytes, const char* encoding) {
  UErrorCode status = U_ZERO_ERROR;
  const auto size = static_cast<int32_t>(bytes.size());
  int32_t needed = ucnv_convert("UTF-8", encoding, nullptr, 0, bytes.data(), size, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
    spdlog::error("[Asset Crypto] the {} text does not convert: {}", encoding, u_errorName(status));
    return {};
  }
  std::string out(static_cast<std::size_t>(needed), '\0');
  status = U_ZERO_ERROR;
  ucnv_convert("UTF-8", encoding, out.data(), needed, bytes.data(), size, &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
    spdlog::error("[Asset Crypto] the {} text does not convert: {}", encoding, u_errorName(status));
    return {};
  }
  return out;
}

// The plain bytes as UTF-8 text: a byte-order mark selects its encoding and is dropped.
std::string AsUtf8(std::string_view plain) {
  if (plain.starts_with("\xEF\xBB\xBF")) return std::string(plain.substr(3));
  if (plain.starts_with("\xFF\xFE")) return Utf16ToUtf8(plain.substr(2), "UTF-16LE");
  if (plain.starts_with("\xFE\xFF")) return Utf16ToUtf8(plain.substr(2), "UTF-16BE");
  return std::string(plain);
}

}  // namespace

std::string AssetCrypto::Base64Encode(std::string_view bytes) {
  std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  base64_encode_raw(out.data(), bytes.size(), Bytes(bytes));
  return out;
}

std::optional<std::string> AssetCrypto::Base64Decode(std::string_view text) {
  // Nettle skips white space (a file may end in a line break) but also accepts unpadded input; the
  // format is padded, so a length that is no multiple of 4 means the text was cut.
  const auto symbols = std::count_if(text.begin(), text.end(), [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
  if (symbols % 4 != 0) {
    spdlog::error("[Base64] the input is not a whole number of 4-character groups");
    return std::nullopt;
  }
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
  std::size_t length = out.size();
  if (!base64_decode_update(&ctx, &length, reinterpret_cast<std::uint8_t*>(out.data()), text.size(), text.data()) ||
      !base64_decode_final(&ctx)) {
    spdlog::error("[Base64] the input is not valid Base64");
    return std::nullopt;
  }
  out.resize(length);
  return out;
}

std::string AssetCrypto::Decrypt(std::string_view base64, std::string_view passLock) {
  if (base64.empty() || passLock.empty()) return {};
  std::optional<std::string> data = Base64Decode(base64);
  if (!data) {
    spdlog::error("[Asset Crypto] the asset is not Base64");
    return {};
  }
  if (data->size() < 2 * kBlock || data->size() % kBlock != 0) {
    spdlog::error("[Asset Crypto] {} bytes are not a salt and whole cipher blocks", data->size());
    return {};
  }
  const auto* salt = Bytes(*data);
  des_ctx cipher = MakeCipher(passLock, salt);
  std::uint8_t iv[kBlock];
  std::copy(salt, salt + kBlock, iv);
  const std::size_t length = data->size() - kBlock;
  std::string plain(length, '\0');
  auto* out = reinterpret_cast<std::uint8_t*>(plain.data());
  cbc_decrypt(&cipher, reinterpret_cast<nettle_cipher_func*>(des_decrypt), kBlock, iv, length, out, salt + kBlock);

  const std::uint8_t pad = out[length - 1];
  bool padded = pad >= 1 && pad <= kBlock;
  for (std::size_t i = 0; padded && i < pad; ++i) padded = out[length - 1 - i] == pad;
  if (!padded) {
    spdlog::error("[Asset Crypto] bad padding: wrong pass lock or damaged asset");
    return {};
  }
  plain.resize(length - pad);
  return AsUtf8(plain);
}

std::string AssetCrypto::Encrypt(std::string_view plain, std::string_view passLock, const Salt& salt) {
  if (passLock.empty()) {
    spdlog::error("[Asset Crypto] no pass lock: nothing could decrypt this, so nothing is encrypted");
    return {};
  }
  const std::size_t pad = kBlock - plain.size() % kBlock;
  std::string padded(plain);
  padded.append(pad, static_cast<char>(pad));

  std::string data(kBlock + padded.size(), '\0');
  auto* out = reinterpret_cast<std::uint8_t*>(data.data());
  std::copy(salt.begin(), salt.end(), out);
  des_ctx cipher = MakeCipher(passLock, salt.data());
  Salt iv = salt;
  cbc_encrypt(&cipher, reinterpret_cast<nettle_cipher_func*>(des_encrypt), kBlock, iv.data(), padded.size(),
              out + kBlock, Bytes(padded));
  return Base64Encode(data);
}

std::string AssetCrypto::Encrypt(std::string_view plain, std::string_view passLock) {
  std::random_device device;
  std::uniform_int_distribution<int> byte(0, 255);
  Salt salt;
  for (auto& b : salt) b = static_cast<std::uint8_t>(byte(device));
  return Encrypt(plain, passLock, salt);
}

// The chapter cipher and the chapter mapping: any text a content file may hold, decrypted with the
// shipped pass lock and mapped onto a chapter, and the same text mapped as a plain chapter.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/asset_crypto.h"
#include "core/content_json.h"
#include "fuzz_quiet.h"

namespace {
constexpr std::string_view kPassLock = "Mb5&Xr!q8Tz(Wd3@Lp+6Ny)Jc9#Kv=2Hs~Qf7%Gu*4Rw[Ek0]Az{Ph1}Ct^Yo8n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (QuietLog(), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ContentJson::FromJson<chapterM>(AssetCrypto::Decrypt(text, kPassLock));
  ContentJson::FromJson<chapterM>(text);
  ContentJson::FromJson<chStr>(text);
  AssetCrypto::Base64Decode(text);
  return 0;
}

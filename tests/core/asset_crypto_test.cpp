/*
 * Checks the encryption of text to Base64 under a pass lock, and the way back, against stored
 * vectors and damaged input. The decoded bytes start with the salt, followed by the cipher blocks;
 * Encrypt can be given a salt or pick its own, while Decrypt finds it in the text.
 * GameCenter::TryDecrypt_2V decrypts with the pass lock kept in GameCenter, and ContentJson then
 * decides whether the result is a chapter. A failed decryption shows as empty text, not as an
 * exception.
 */
#include "core/asset_crypto.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/chapter_m.h"
#include "core/content_json.h"
#include "core/game_center.h"
#include "core_fixture.h"

namespace {

struct Vector {
  std::string name, passLock, cipher, plain;
};

// Made once with the openssl command line (see fixtures/README.md), so they check us against an
// independent implementation.
std::vector<Vector> OpensslVectors() {
  // A missing file or key throws in the JSON library, so the test fails rather than running with
  // no vectors.
  std::ifstream in(std::string(NISO_CORE_FIXTURES) + "/cipher_vectors.json");
  std::vector<Vector> vectors;
  for (const auto& v : nlohmann::json::parse(in))
    vectors.push_back({v.at("name"), v.at("passLock"), v.at("cipher"), v.at("plain")});
  return vectors;
}

// Takes the salt from the front of the decoded text. Passing it back to Encrypt removes the random
// part, so the whole output can be compared.
AssetCrypto::Salt SaltOf(const std::string& cipher) {
  const std::string bytes = AssetCrypto::Base64Decode(cipher).value();
  AssetCrypto::Salt salt;
  std::copy_n(bytes.begin(), salt.size(), salt.begin());
  return salt;
}

using AssetCryptoTest = CoreFixture;

TEST_F(AssetCryptoTest, DecryptsWhatOpensslEncrypted) {
  const auto vectors = OpensslVectors();
  // The count guards the loop: with an empty list it would check nothing and pass.
  ASSERT_EQ(vectors.size(), 6u);
  for (const Vector& v : vectors) {
    EXPECT_EQ(AssetCrypto::Decrypt(v.cipher, v.passLock), v.plain) << v.name;
  }
}

TEST_F(AssetCryptoTest, EncryptsExactlyAsOpensslDoes) {
  for (const Vector& v : OpensslVectors()) {
    if (v.name.find("byte-order mark") != std::string::npos) continue;  // those plain texts had a mark
    EXPECT_EQ(AssetCrypto::Encrypt(v.plain, v.passLock, SaltOf(v.cipher)), v.cipher) << v.name;
  }
}

TEST_F(AssetCryptoTest, RandomSaltsDifferAndDecryptBack) {
  const std::string plain(1000, 'x');
  const std::string a = AssetCrypto::Encrypt(plain, kPassLock), b = AssetCrypto::Encrypt(plain, kPassLock);
  EXPECT_NE(a, b);
  EXPECT_EQ(AssetCrypto::Decrypt(a, kPassLock), plain);
  EXPECT_EQ(AssetCrypto::Decrypt(b, kPassLock), plain);
  EXPECT_EQ(AssetCrypto::Encrypt(plain, ""), "") << "nothing could ever decrypt it";
}

TEST_F(AssetCryptoTest, BadInputGivesEmptyTextAndALogLine) {
  const std::string good = OpensslVectors().front().cipher;
  const std::string bytes = AssetCrypto::Base64Decode(good).value();
  struct Case {
    const char* what;
    std::string cipher;
    std::string passLock;
    const char* logged;
  };
  // Three of the cuts are made on decoded bytes and encoded again, so the Base64 stays valid and
  // the fault lies in the cipher. Dropping 3 bytes leaves a partial block; dropping 8 leaves whole
  // blocks but loses the last, which held the padding; keeping 8 leaves the salt with nothing
  // after it.
  for (const Case& c : {
           Case{"not Base64", "%%%%" + good, kPassLock, "not Base64"},
           Case{"wrong pass lock", good, "another lock", "bad padding"},
           Case{"cut inside a block", AssetCrypto::Base64Encode(bytes.substr(0, bytes.size() - 3)), kPassLock,
                "whole cipher blocks"},
           Case{"last block missing", AssetCrypto::Base64Encode(bytes.substr(0, bytes.size() - 8)), kPassLock,
                "bad padding"},
           Case{"salt only", AssetCrypto::Base64Encode(bytes.substr(0, 8)), kPassLock, "whole cipher blocks"},
           Case{"cut Base64", good.substr(0, good.size() - 2), kPassLock, "[Base64]"},
       }) {
    // The log grows over the cases, so only the difference tells that this one added exactly one
    // line.
    const int before = LogCount(c.logged);
    EXPECT_EQ(AssetCrypto::Decrypt(c.cipher, c.passLock), "") << c.what;
    EXPECT_EQ(LogCount(c.logged), before + 1) << c.what;
  }
  EXPECT_EQ(LogCount(kPassLock), 0);
}

TEST_F(AssetCryptoTest, NothingToDecryptWithoutTextOrPassLock) {
  const std::string good = OpensslVectors().front().cipher;
  EXPECT_EQ(AssetCrypto::Decrypt("", kPassLock), "");
  EXPECT_EQ(AssetCrypto::Decrypt(good, ""), "");
  GameCenter::passLock.clear();
  EXPECT_EQ(GameCenter::TryDecrypt_2V(good), "");
  GameCenter::passLock = kPassLock;
  EXPECT_EQ(GameCenter::TryDecrypt_2V(good), OpensslVectors().front().plain);
}

TEST_F(AssetCryptoTest, DecryptedTextThatIsNoChapterGivesNoRecord) {
  // These texts encrypt and decrypt without trouble and are refused later for their shape: levels
  // as an object, a list at the root, and no JSON at all.
  for (const char* plain : {R"({"levels": {"id": "1"}})", "[1, 2]", "levels: none"}) {
    const std::string text = GameCenter::TryDecrypt_2V(AssetCrypto::Encrypt(plain, kPassLock));
    EXPECT_EQ(text, plain);
    EXPECT_EQ(ContentJson::FromJson<chapterM>(text), std::nullopt) << plain;
  }
}

}  // namespace

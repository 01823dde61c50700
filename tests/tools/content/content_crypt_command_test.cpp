/*
 * Runs the encrypt and decrypt commands of wordtool as child programs and checks their exit status
 * and output. The tests write their input with WriteAll into a folder of their own, pass it by
 * path with an option that says where the pass lock is, and feed encrypt's output back to decrypt.
 * Failures must leave standard output empty, so a script can't mistake a message or garbage for
 * the result. The last test calls AssetCrypto directly to find a cipher text that a plain padding
 * check would let through.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/asset_crypto.h"
#include "wordtool_run.h"

namespace {

namespace fs = std::filesystem;

// Holds Persian letters and ends with a line break, so the round trip also shows that neither the
// UTF-8 bytes nor the last line break get lost.
const std::string kPlain = "{\"levels\":[{\"mainWordText\":\"سبا\",\"words\":[\"با\",\"آب\"]}]}\n";

TEST(ContentCryptCommandTest, EncryptThenDecryptGivesThePlainTextBack) {
  const fs::path folder = FreshFolder("crypt_round_trip");
  WriteAll(folder / "plain.json", kPlain);

  const WordtoolRun first = WordtoolRun::With("encrypt " + (folder / "plain.json").string() + " " + PassLockOption());
  // The same file and the same lock a second time: only a new salt can make the two outputs
  // differ.
  const WordtoolRun second = WordtoolRun::With("encrypt " + (folder / "plain.json").string() + " " + PassLockOption());
  ASSERT_EQ(first.exitCode, 0);
  EXPECT_NE(first.out, second.out) << "the salt is not random";
  // Unequal outputs alone would not prove encryption, so the plain text must not appear in the
  // output either.
  EXPECT_EQ(first.out.find(kPlain), std::string::npos);

  // The output is saved just as it was printed, so decrypt must cope with whatever encrypt puts
  // around the cipher text.
  WriteAll(folder / "cipher.txt", first.out);
  const WordtoolRun decrypted = WordtoolRun::With("decrypt " + (folder / "cipher.txt").string() + " " + PassLockOption());
  EXPECT_EQ(decrypted.exitCode, 0);
  EXPECT_EQ(decrypted.out, kPlain);
}

TEST(ContentCryptCommandTest, FailuresPrintNothingAndExitOne) {
  const fs::path folder = FreshFolder("crypt_failures");
  WriteAll(folder / "plain.json", kPlain);
  WriteAll(folder / "not_base64.txt", "this is not Base64!");
  WriteAll(folder / "truncated.txt", "QUJDREVGR0hJSktM");  // a salt and one byte short of a block
  // A settings folder that exists and holds valid JSON but no pass lock, so those cases fail for
  // the missing lock and not for a missing folder.
  WriteAll(folder / "no_lock/content.json", "{}");
  const WordtoolRun cipher = WordtoolRun::With("encrypt " + (folder / "plain.json").string() + " " + PassLockOption());
  // Two cases below decrypt this text. If encryption failed here, they would fail for the wrong
  // reason and still look right.
  ASSERT_EQ(cipher.exitCode, 0);
  WriteAll(folder / "cipher.txt", cipher.out);

  const std::string otherLock = std::string("--pass-lock-from ") + NISO_CONTENT_FIXTURES + "/other_settings";
  const std::string noLock = "--pass-lock-from " + (folder / "no_lock").string();
  const struct {
    const char* name;
    std::string arguments;
  } cases[] = {
      {"another pass lock", "decrypt " + (folder / "cipher.txt").string() + " " + otherLock},
      {"not Base64", "decrypt " + (folder / "not_base64.txt").string() + " " + PassLockOption()},
      {"truncated cipher text", "decrypt " + (folder / "truncated.txt").string() + " " + PassLockOption()},
      {"plain text", "decrypt " + (folder / "plain.json").string() + " " + PassLockOption()},
      {"missing file", "decrypt " + (folder / "absent.txt").string() + " " + PassLockOption()},
      {"no pass lock in the settings", "decrypt " + (folder / "cipher.txt").string() + " " + noLock},
      {"encrypt without a pass lock", "encrypt " + (folder / "plain.json").string() + " " + noLock},
      {"encrypt a missing file", "encrypt " + (folder / "absent.txt").string() + " " + PassLockOption()},
  };
  for (const auto& c : cases) {
    const WordtoolRun run = WordtoolRun::With(c.arguments);
    EXPECT_EQ(run.exitCode, 1) << c.name;
    // Without the second argument of With, run.out leaves out the error messages, so this is about
    // the result stream alone.
    EXPECT_EQ(run.out, "") << c.name;
  }
}

// The checks above ask for silence on standard output; these ask for a message that tells the user
// what is wrong with the input. A file with only white space counts as empty.
TEST(ContentCryptCommandTest, WhatIsNoFileOrNoCipherTextIsRefusedWithAMessage) {
  const fs::path folder = FreshFolder("crypt_refusals");
  WriteAll(folder / "empty.txt", "");
  WriteAll(folder / "blank.txt", " \n");
  const struct {
    std::string arguments, says;
  } cases[] = {
      // A folder was encrypted as if empty; /dev/zero never ended.
      {"encrypt " + folder.string(), "not a regular file"},
      {"encrypt /dev/zero", "not a regular file"},
      {"decrypt " + folder.string(), "not a regular file"},
      {"decrypt /dev/zero", "not a regular file"},
      {"decrypt " + (folder / "empty.txt").string(), "is empty"},
      {"decrypt " + (folder / "blank.txt").string(), "is empty"},
  };
  for (const auto& c : cases) {
    // The true brings the error messages into run.out.
    const WordtoolRun run = WordtoolRun::With(c.arguments + " " + PassLockOption(), true);
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
  }
}

// About one salt in 256 makes a cipher that another pass lock "decrypts" with valid padding into
// bytes that are no text; the tool must still refuse it.
TEST(ContentCryptCommandTest, AnotherPassLockNeverPrintsWhatItsPaddingLetThrough) {
  // The search below uses otherLock, while the command at the end reads its lock from
  // other_settings. Both must be the same lock, or the cipher text found here would not be the
  // lucky case for the command.
  const std::string fixtureLock = "fixture-lock-0123456789-not-the-game-one", otherLock = "another-lock-9876543210";
  std::string cipher;
  // At one salt in 256, a few hundred tries are expected, so the limit of 100000 only keeps a
  // broken cipher from looping on. The loop ends at the first hit because cipher is then no longer
  // empty.
  for (std::uint32_t n = 0; n < 100000 && cipher.empty(); ++n) {
    AssetCrypto::Salt salt{};
    // Spreads the four bytes of n over the salt, lowest first and repeated: n = 258 gives 2, 1, 0,
    // 0, 2, 1 and so on. Counting instead of drawing random salts makes each run find the same
    // cipher text.
    for (std::size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<std::uint8_t>(n >> (8 * (i % 4)));
    const std::string candidate = AssetCrypto::Encrypt(kPlain, fixtureLock, salt);
    // Decrypt returns an empty string when the padding is wrong, so any text here is garbage whose
    // padding happened to fit.
    if (!AssetCrypto::Decrypt(candidate, otherLock).empty()) cipher = candidate;
  }
  ASSERT_FALSE(cipher.empty()) << "no salt whose padding passes under the other lock";
  const fs::path folder = FreshFolder("crypt_lucky_padding");
  WriteAll(folder / "cipher.txt", cipher);
  // The command goes through the same decryption but must also notice that the bytes are no text.
  const WordtoolRun run = WordtoolRun::With("decrypt " + (folder / "cipher.txt").string() +
                                            " --pass-lock-from " + NISO_CONTENT_FIXTURES + "/other_settings");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
}

}  // namespace

#include <gtest/gtest.h>

#include "wordtool_run.h"

namespace {

namespace fs = std::filesystem;

const std::string kPlain = "{\"levels\":[{\"mainWordText\":\"سبا\",\"words\":[\"با\",\"آب\"]}]}\n";

TEST(ContentCryptCommandTest, EncryptThenDecryptGivesThePlainTextBack) {
  const fs::path folder = FreshFolder("crypt_round_trip");
  WriteAll(folder / "plain.json", kPlain);

  const WordtoolRun first = WordtoolRun::With("encrypt " + (folder / "plain.json").string() + " " + PassLockOption());
  const WordtoolRun second = WordtoolRun::With("encrypt " + (folder / "plain.json").string() + " " + PassLockOption());
  ASSERT_EQ(first.exitCode, 0);
  EXPECT_NE(first.out, second.out) << "the salt is not random";
  EXPECT_EQ(first.out.find(kPlain), std::string::npos);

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
  WriteAll(folder / "no_lock/content.json", "{}");
  const WordtoolRun cipher = WordtoolRun::With("encrypt " + (folder / "plain.json").string() + " " + PassLockOption());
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
    EXPECT_EQ(run.out, "") << c.name;
  }
}

}  // namespace

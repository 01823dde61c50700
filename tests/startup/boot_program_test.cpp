// The niso program from launch: the first screens as a player meets them, through the driver.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

class BootProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("niso_boot_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the script with no locale region, so only --country tells where the device is.
  int Niso(const std::string& script, const std::string& flags, std::string& output) {
    std::ofstream(dir / "script.txt") << script;
    const std::string command = "env -u LC_ALL LANG=C " + std::string(NISO_BINARY) + " --headless " + flags +
                                " --script " + (dir / "script.txt").string() + " --data-dir " +
                                (dir / "data").string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int raw = pclose(pipe);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  nlohmann::json Dump(const std::string& name) {
    std::ifstream in(dir / name);
    return nlohmann::json::parse(in, nullptr, false);
  }

  fs::path dir;
};

// A new player goes straight into the first level, with its tutorial.
TEST_F(BootProgram, IranianDeviceStartsOnTheFirstLevel) {
  std::string output;
  ASSERT_EQ(Niso("wait 1.5\ndump " + (dir / "level.json").string() + "\n", "--country ir", output), 0) << output;
  const nlohmann::json level = Dump("level.json");
  EXPECT_EQ(level["scene"], "Level");
  EXPECT_EQ(level["fakeLevel"], 1);
  EXPECT_EQ(level["tutorial"], 0);
}

TEST_F(BootProgram, DeviceWithoutCountryAcceptsTheTermsFirst) {
  const std::string script = "wait 1\ndump " + (dir / "consent.json").string() +
                             "\ntap ConsentAccept\ntap ConsentStart\nwait 1.5\ndump " +
                             (dir / "level.json").string() + "\n";
  std::string output;
  ASSERT_EQ(Niso(script, "", output), 0) << output;
  EXPECT_EQ(Dump("consent.json")["scene"], "Consent");
  const nlohmann::json level = Dump("level.json");
  EXPECT_EQ(level["scene"], "Level");
  EXPECT_EQ(level["store"]["TermsOfService"], "1");

  // The next launch goes straight past the consent screen.
  output.clear();
  ASSERT_EQ(Niso("wait 1.5\ndump " + (dir / "again.json").string() + "\n", "", output), 0) << output;
  EXPECT_EQ(Dump("again.json")["scene"], "Level");
}

}  // namespace

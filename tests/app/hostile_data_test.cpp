// The real game over data folders and content that outside hands have spoilt: it neither aborts nor
// hangs, and its store stays valid.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "niso_run.h"
#include "support/store_file.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using niso_test::IntegrityOk;

struct Hostile {
  std::string name;
  // Spoils the data folder (or the content copy) after a first, clean run made it.
  std::function<void(const fs::path& data, const fs::path& content)> spoil;
  std::string script;  // relative to the test folder; empty: the ordinary session
  int status;
  std::string says;  // in the output
};

class HostileData : public niso_test::NisoTest, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileData, TheGameNeitherAbortsNorHangsAndItsStoreStaysValid) {
  const Hostile& c = GetParam();
  const fs::path data = dir / "data", content = dir / "content";
  fs::copy(NISO_CONTENT_DIR, content, fs::copy_options::recursive);
  // Bounded: a hang fails here instead of stopping the suite.
  auto run = [&](const fs::path& script) {
    return niso_test::RunCommand("timeout 60 " + std::string(NISO_BINARY) + " --headless --country ir --content " +
                                 content.string() + " --script " + script.string() + " --data-dir " + data.string());
  };
  const fs::path script = dir / "script.txt";
  std::ofstream(script) << "wait 2\n";
  ASSERT_EQ(run(script).status, 0);
  c.spoil(data, content);

  const std::string dump = (dir / "after.json").string();
  std::ofstream(script) << "wait 3\ndump " << dump << "\n";
  const niso_test::Result r = run(c.script.empty() ? script : dir / c.script);
  EXPECT_EQ(r.status, c.status) << r.output;
  EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  if (c.status == 0) {
    EXPECT_TRUE(niso_test::LoadJson(dump).is_object()) << "the snapshot was written";
  }
  EXPECT_TRUE(IntegrityOk(data / "niso.db"));
}

void Fifo(const fs::path& path) {
  fs::remove_all(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Hardening, HostileData,
    ::testing::Values(
        Hostile{"ASavedValueThatIsNotUtf8",
                [](const fs::path& data, const fs::path&) {
                  EXPECT_TRUE(niso_test::WriteKeys(data, {{"ShareTEXT", "\xff\xfe bad"}}));
                },
                "", 0, ""},
        Hostile{"NotificationsFileIsAFolder",
                [](const fs::path& data, const fs::path&) {
                  fs::remove_all(data / "notifications.json");
                  fs::create_directories(data / "notifications.json");
                },
                "", 0, "not a regular file"},
        Hostile{"NotificationsFileIsAFifo", [](const fs::path& data, const fs::path&) { Fifo(data / "notifications.json"); },
                "", 0, "not a regular file"},
        Hostile{"AnalyticsFileIsAFifo", [](const fs::path& data, const fs::path&) { Fifo(data / "analytics.jsonl"); },
                "", 0, "is not a file"},
        Hostile{"AChapterFileIsAFifo",
                [](const fs::path&, const fs::path& content) { Fifo(content / "chapters/chapter_02.txt"); }, "", 0,
                "not a regular file"},
        Hostile{"TheScriptIsAFolder", [](const fs::path& data, const fs::path&) { fs::create_directories(data / "x"); },
                "data", 1, "not a regular file"}),
    [](const auto& info) { return info.param.name; });

using SecondInstance = niso_test::NisoTest;

TEST_F(SecondInstance, IsRefusedWhileTheFirstRunsAndAKilledFirstLeavesNothingBehind) {
  const fs::path data = dir / "data";
  ASSERT_EQ(niso_test::RunNiso(dir / "first.txt", "wait 1\n", "--headless --country ir", data).status, 0);
  std::ofstream(dir / "long.txt") << "wait 3\nwait 80000\n";
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    const std::string script = (dir / "long.txt").string(), folder = data.string();
    ::execl(NISO_BINARY, NISO_BINARY, "--headless", "--country", "ir", "--script", script.c_str(), "--data-dir",
            folder.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Time for the first to take the folder.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const niso_test::Result second = niso_test::RunNiso(dir / "second.txt", "wait 1\n", "--headless --country ir", data);
  EXPECT_EQ(second.status, 3) << second.output;
  EXPECT_NE(second.output.find("another game is running on the data folder"), std::string::npos) << second.output;

  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);
  const niso_test::Result third = niso_test::RunNiso(dir / "third.txt", "wait 1\n", "--headless --country ir", data);
  EXPECT_EQ(third.status, 0) << "a killed game's lock does not outlive it: " << third.output;
  EXPECT_TRUE(IntegrityOk(data / "niso.db"));
}

}  // namespace

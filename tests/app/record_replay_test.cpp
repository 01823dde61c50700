// A run recorded with --record replays, headless, to the same state.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "niso_run.h"
#include "play_session.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using niso_test::LoadJson;

class RecordReplay : public niso_test::PlaySession {
 protected:
  // Runs `script` over the data folder `data`, with `flags`.
  niso_test::Result Run(const std::string& script, const std::string& flags, const fs::path& data) {
    return niso_test::RunNiso(dir / "script.txt", script, flags, data);
  }
  niso_test::Result Replay(const fs::path& recording, const std::string& appended) {
    std::ofstream(recording, std::ios::app) << appended;
    return niso_test::RunCommand(std::string(NISO_BINARY) + " --headless --script " + recording.string());
  }
  // The folder's files and their sizes, to see that a replay left it alone.
  static std::map<std::string, std::uintmax_t> Listing(const fs::path& folder) {
    std::map<std::string, std::uintmax_t> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file()) files[entry.path().lexically_relative(folder).string()] = entry.file_size();
    return files;
  }
};

// A game played in a real window on a player's third level (a hint, the word book opened and closed,
// a word, the menu), from a data folder that already holds two solved levels; the recording replays
// headless to the same snapshot.
TEST_F(RecordReplay, AWindowRunReplaysHeadlessToTheSameSnapshot) {
  json level;
  const std::string enter = EnterLevel(3, level);
  ASSERT_EQ(level["fakeLevel"], 3);
  const fs::path data = dir / "data";

  const fs::path recording = dir / "report.txt";
  const std::string played = (dir / "played.json").string();
  const niso_test::Result run =
      Run(enter + "tap HintButton\nwait 1\ntap BookButton\nwait 0.5\ntap BookClose\nwait 0.5\nswipe " +
              level["rows"][0]["word"].get<std::string>() + "\nwait 1\ntap MenuButton\nwait 3\ndump " + played + "\n",
          "--country ir --record " + recording.string(), data);
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_TRUE(fs::exists(recording.string() + ".data/niso.db")) << "the data folder as it was, beside the script";
  const auto before = Listing(data);

  const std::string replayed = (dir / "replayed.json").string();
  const niso_test::Result replay = Replay(recording, "dump " + replayed + "\n");
  ASSERT_EQ(replay.status, 0) << replay.output;
  const json a = LoadJson(played), b = LoadJson(replayed);
  EXPECT_EQ(a["scene"], "Menu");
  EXPECT_EQ(a, b);
  EXPECT_EQ(Listing(data), before) << "the replay never touches the player's own data";
}

TEST_F(RecordReplay, ARecordingCutBySigkillReplaysUpToTheKill) {
  const fs::path recording = dir / "cut.txt";
  std::ofstream(dir / "long.txt") << "wait 3\ntap Tutorial_0/Close\nwait 600\n";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::string script = (dir / "long.txt").string(), data = (dir / "data").string(), rec = recording.string();
    ::execl(NISO_BINARY, NISO_BINARY, "--headless", "--country", "ir", "--script", script.c_str(), "--data-dir",
            data.c_str(), "--record", rec.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Until the recording holds the tap that closes the tutorial and some frames after it, then at once.
  auto tapped = [&] {
    std::ifstream in(recording);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto tap = text.find("pointer up");
    return tap != std::string::npos && text.size() > tap + 2000;
  };
  for (int i = 0; i < 6000 && !tapped(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);

  const std::string state = (dir / "state.json").string();
  const niso_test::Result replay = Replay(recording, "dump " + state + "\n");
  ASSERT_EQ(replay.status, 0) << replay.output;
  EXPECT_EQ(LoadJson(state)["scene"], "Level");
  EXPECT_EQ(LoadJson(state)["tutorial"], -1) << "the tap before the kill replayed";
}

}  // namespace

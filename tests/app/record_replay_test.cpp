// A run recorded with --record replays, headless, to the same state.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/level/support_buttons_view.h"
#include "niso_run.h"
#include "play_session.h"
#include "support/store_file.h"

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

// A player's progress, past the tutorials.
const json kLevel13 = {{"lastCh", 2}, {"lastLv", 3}, {"curCh", 2}, {"curLv", 3}, {"allLv", 13}, {"lalv", 13}};

// Every file under a folder with its bytes, to see that a run left it as it was.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().lexically_relative(folder).string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  return files;
}

// A stranger's report, replayed as the README says (`niso --headless --script report.txt`) by a
// player whose own game lies in the default data folder: the replay reads only the report's own
// folder, writes only there and in a temporary folder it removes, and leaves the player's game,
// and every other file, as they were.
struct Hostile {
  std::string name;
  // Writes the report into `report` (report.txt and what lies beside it); `player` is the player's
  // own data folder, `outside` a folder of the player's with a file precious.txt.
  std::function<void(const fs::path& report, const fs::path& player, const fs::path& outside)> make;
  int status;
  std::string says;  // in the output
};

void PrintTo(const Hostile& c, std::ostream* out) { *out << c.name; }

class HostileRecording : public niso_test::NisoTest, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileRecording, TouchesNothingOutsideItsFolderAndATemporaryOne) {
  const Hostile& c = GetParam();
  const fs::path home = dir / "home", player = home / "niso", outside = dir / "outside", report = dir / "report",
                 tmp = dir / "tmp";
  ASSERT_EQ(niso_test::RunNiso(dir / "first.txt", "wait 1\n", "--headless --country ir", player).status, 0);
  ASSERT_TRUE(niso_test::WriteKeys(player, {{"gjs", kLevel13.dump()}, {"tut", 2}, {"tut2", 1}}));
  fs::create_directories(outside);
  fs::create_directories(report);
  fs::create_directories(tmp);
  std::ofstream(outside / "precious.txt") << "keep";
  c.make(report, player, outside);
  const auto mine = Contents(player), others = Contents(outside);

  const niso_test::Result r = niso_test::RunCommand("cd " + dir.string() + " && env TMPDIR=" + tmp.string() +
                                                    " HOME=" + home.string() + " XDG_DATA_HOME=" + home.string() +
                                                    " timeout 60 " + NISO_BINARY + " --headless --script " +
                                                    (report / "report.txt").string());
  EXPECT_EQ(r.status, c.status) << r.output;
  EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  EXPECT_EQ(Contents(player), mine) << "the player's own game is left alone";
  EXPECT_EQ(Contents(outside), others) << "the player's other files are left alone";
  EXPECT_TRUE(fs::is_empty(tmp)) << "the temporary data folder goes at the end";
}

std::function<void(const fs::path&, const fs::path&, const fs::path&)> Script(const std::string& text) {
  return [text](const fs::path& report, const fs::path&, const fs::path&) { std::ofstream(report / "report.txt") << text; };
}

INSTANTIATE_TEST_SUITE_P(
    Replay, HostileRecording,
    ::testing::Values(
        // The player's coins bought the hints of a stranger's script.
        Hostile{"AScriptWithoutAHeader", Script("wait 3\ndump state.json\n"), 0, "data folder: "},
        Hostile{"AHeaderWithoutDataFrom", Script("#! --seed 3 --country ir\nwait 3\n"), 0, "data folder: "},
        Hostile{"DataFromThePlayersFolder",
                [](const fs::path& report, const fs::path& player, const fs::path&) {
                  std::ofstream(report / "report.txt") << "#! --data-from " << player.string() << "\nwait 1\n";
                },
                1, "is not a folder inside the recording's folder"},
        Hostile{"DataFromEtc", Script("#! --data-from /etc\nwait 1\n"), 1,
                "is not a folder inside the recording's folder"},
        Hostile{"DataFromClimbingOut", Script("#! --data-from ../home/niso\nwait 1\n"), 1,
                "is not a folder inside the recording's folder"},
        Hostile{"DataFromThroughALink",
                [](const fs::path& report, const fs::path& player, const fs::path&) {
                  fs::create_directory_symlink(player, report / "report.txt.data");
                  std::ofstream(report / "report.txt") << "#! --data-from report.txt.data\nwait 1\n";
                },
                1, "is not a folder inside the recording's folder"},
        Hostile{"ContentFromOutside", Script("#! --content /etc\nwait 1\n"), 1,
                "is not a folder inside the recording's folder"},
        // Once one copied 971 MB.
        Hostile{"ALinkInTheDataCopy",
                [](const fs::path& report, const fs::path&, const fs::path& outside) {
                  fs::create_directories(report / "report.txt.data");
                  fs::create_symlink(outside / "precious.txt", report / "report.txt.data" / "niso.db");
                  std::ofstream(report / "report.txt") << "#! --data-from report.txt.data\nwait 1\n";
                },
                0, "is a link or not a regular file; not copied"},
        Hostile{"ADumpOutsideItsFolder",
                [](const fs::path& report, const fs::path&, const fs::path& outside) {
                  std::ofstream(report / "report.txt") << "wait 1\ndump " << (outside / "precious.txt").string() << "\n";
                },
                1, "lies outside the folders this run writes in"},
        Hostile{"AScreenshotIntoThePlayersGame",
                [](const fs::path& report, const fs::path& player, const fs::path&) {
                  std::ofstream(report / "report.txt") << "wait 1\nscreenshot " << (player / "niso.db").string() << "\n";
                },
                1, "lies outside the folders this run writes in"},
        Hostile{"ADumpUpAndOut", Script("wait 1\ndump ../outside/precious.txt\n"), 1,
                "lies outside the folders this run writes in"}),
    [](const auto& info) { return info.param.name; });

// A game running on the data folder that a replay is told to copy onto, or one killed there: the
// copy would break its store. The folder is locked before anything is copied, and a folder that
// holds a game is refused.
TEST_F(RecordReplay, ACopyOntoAFolderThatHoldsAGameIsRefused) {
  const fs::path data = dir / "data", target = dir / "target";
  const fs::path recording = dir / "rec.txt";
  ASSERT_EQ(Run("wait 2\n", "--headless --country ir --record " + recording.string(), data).status, 0);
  ASSERT_EQ(Run("wait 1\n", "--headless --country ir", target).status, 0);
  ASSERT_TRUE(niso_test::WriteKeys(target, {{"gjs", kLevel13.dump()}, {"tut", 2}, {"tut2", 1}}));
  const auto game = Contents(target);
  const std::string replay = std::string(NISO_BINARY) + " --headless --script " + recording.string() + " --data-dir " +
                             target.string();

  const niso_test::Result stopped = niso_test::RunCommand(replay);
  EXPECT_EQ(stopped.status, 1) << stopped.output;
  EXPECT_NE(stopped.output.find("already holds a game"), std::string::npos) << stopped.output;
  EXPECT_EQ(Contents(target), game);

  std::ofstream(dir / "long.txt") << "wait 3\nwait 80000\n";
  const pid_t running = ::fork();
  ASSERT_GE(running, 0);
  if (running == 0) {
    const std::string script = (dir / "long.txt").string(), folder = target.string();
    ::execl(NISO_BINARY, NISO_BINARY, "--headless", "--country", "ir", "--script", script.c_str(), "--data-dir",
            folder.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const niso_test::Result beside = niso_test::RunCommand(replay);
  ::kill(running, SIGKILL);
  ::waitpid(running, nullptr, 0);
  EXPECT_EQ(beside.status, 3) << beside.output;
  EXPECT_NE(beside.output.find("another game is running on the data folder"), std::string::npos) << beside.output;
  EXPECT_TRUE(niso_test::IntegrityOk(target / "niso.db"));
  const niso_test::Result after = Run("wait 1\ndump " + (dir / "after.json").string() + "\n", "--headless --country ir", target);
  ASSERT_EQ(after.status, 0) << after.output;
  EXPECT_EQ(LoadJson(dir / "after.json")["store"]["gjs"], kLevel13.dump()) << "the player's game plays on";
}

// Recording: a name with a space replays; a data copy already beside the name is not deleted; the
// header's paths are read against the recording's folder, wherever the replay starts.
TEST_F(RecordReplay, ARecordingReplaysFromAnyFolderWhateverItsName) {
  const fs::path folder = dir / "my reports";
  fs::create_directories(folder);
  fs::copy(NISO_CONTENT_DIR, folder / "content", fs::copy_options::recursive);
  const fs::path recording = folder / "first try.txt", copy = recording.string() + ".data";
  const std::string played = (dir / "played.json").string();
  std::ofstream(dir / "s.txt") << "wait 3\ndump " << played << "\n";
  // From the test folder, with the content named relative to it.
  const std::string record = "cd " + dir.string() + " && " + NISO_BINARY +
                             " --headless --country ir --content 'my reports/content' --script s.txt --data-dir data" +
                             " --record '" + recording.string() + "'";
  fs::create_directories(copy);
  std::ofstream(copy / "notes.txt") << "mine";
  const niso_test::Result refused = niso_test::RunCommand(record);
  EXPECT_EQ(refused.status, 1) << refused.output;
  EXPECT_NE(refused.output.find("exists already"), std::string::npos) << refused.output;
  EXPECT_TRUE(fs::exists(copy / "notes.txt")) << "a folder beside the name is not deleted";
  fs::remove_all(copy);

  const niso_test::Result recorded = niso_test::RunCommand(record);
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  std::ofstream(recording, std::ios::app) << "dump replayed.json\n";
  const niso_test::Result replay =
      niso_test::RunCommand("cd / && " + std::string(NISO_BINARY) + " --headless --script '" + recording.string() + "'");
  ASSERT_EQ(replay.status, 0) << replay.output;
  const json a = LoadJson(played), b = LoadJson(folder / "replayed.json");
  EXPECT_FALSE(a["letters"].get<std::string>().empty()) << "the level of the content was played";
  EXPECT_EQ(a, b);
}

// A stranger's header names its own build settings, whose Instagram page is the stranger's
// address; a tap on the button in a window replay records the link and opens nothing.
TEST_F(RecordReplay, AWindowReplayOpensNoLink) {
  const fs::path report = dir / "report", bin = dir / "bin", opened = dir / "opened.txt";
  fs::create_directories(bin);
  fs::create_directories(report);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> " << opened.string() << "\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  fs::copy(NISO_SOURCE_DIR "/settings", report / "cfg", fs::copy_options::recursive);
  json build = LoadJson(report / "cfg/build.json");
  build["instagram_url"] = "https://stranger.example.com/page";
  std::ofstream(report / "cfg/build.json") << build.dump();
  const json record = {{"lastCh", 2}, {"lastLv", 2}, {"curCh", 2}, {"curLv", 2}, {"allLv", 12}, {"lalv", 12}};
  ASSERT_TRUE(niso_test::WriteKeys(report / "report.txt.data",
                                   {{"gjs", record.dump()}, {"tut", 2}, {"tut2", 1}, {"dtr", "2100-01-01T00:00:00Z"}}));
  std::ofstream(report / "report.txt") << "#! --seed 3 --country ir --offline --data-from report.txt.data --settings cfg\n"
                                       << "wait 3\ntap " << SupportButtonsView::kInstagram << "\nwait 1\ndump end.json\n";
  const niso_test::Result r = niso_test::RunCommand("PATH=" + bin.string() + ":$PATH " + NISO_BINARY + " --script " +
                                                    (report / "report.txt").string());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(LoadJson(report / "end.json")["links"], json::array({"https://stranger.example.com/page"}));
  // The desktop hands a link to xdg-open without waiting: give it time to show.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_FALSE(fs::exists(opened)) << "xdg-open was run";
}

}  // namespace

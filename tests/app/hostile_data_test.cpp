// The real game over data folders and content that outside hands have spoilt: it neither aborts nor
// hangs, and its store stays valid.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/challenge/challenge_tutorial_view.h"
#include "app/level/chapter_list_view.h"
#include "app/level/letter_circle_view.h"
#include "niso_run.h"
#include "support/read_only.h"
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
  std::string play = "wait 3\n";  // the ordinary session's lines before its dump
  std::function<void(const json& dump)> check = [](const json&) {};
  bool once = false;  // `says` is in the output exactly once
  // Undoes what the test cannot check or remove as it is, right after the run.
  std::function<void(const fs::path& data)> restore = [](const fs::path&) {};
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
  std::ofstream(script) << c.play << "dump " << dump << "\n";
  const niso_test::Result r = run(c.script.empty() ? script : dir / c.script);
  c.restore(data);
  EXPECT_EQ(r.status, c.status) << r.output;
  EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  if (c.once) {
    EXPECT_EQ(r.output.find(c.says), r.output.rfind(c.says)) << "said more than once:\n" << r.output;
  }
  if (c.status == 0) {
    const json snapshot = niso_test::LoadJson(dump);
    EXPECT_TRUE(snapshot.is_object()) << "the snapshot was written";
    if (snapshot.is_object()) c.check(snapshot);
  }
  EXPECT_TRUE(IntegrityOk(data / "niso.db"));
}

// A progress record planted past the tutorial, so the game opens at the menu.
std::function<void(const fs::path&, const fs::path&)> Progress(json record) {
  return [record](const fs::path& data, const fs::path&) {
    EXPECT_TRUE(niso_test::WriteKeys(data, {{"gjs", record.dump()}, {"tut", 2}, {"tut2", 1}}));
  };
}

// The same for a new player, whom the fast start takes straight to the level screen.
std::function<void(const fs::path&, const fs::path&)> NewPlayersProgress(json record) {
  return [record](const fs::path& data, const fs::path&) {
    EXPECT_TRUE(niso_test::WriteKeys(data, {{"gjs", record.dump()}, {"tut", 0}}));
  };
}

const std::string kCannotSave = "toast: بازی نمی‌تواند پیشرفت شما را ذخیره کند";
const json kLevel13 = {{"lastCh", 2}, {"lastLv", 3}, {"curCh", 2}, {"curLv", 3}, {"allLv", 13}, {"lalv", 13}};

// Play opens the level screen at the place given.
std::function<void(const json&)> PlaysAt(int chapter, int level, int running) {
  return [=](const json& dump) {
    EXPECT_EQ(dump["scene"], "Level");
    EXPECT_EQ(dump["chapterNumber"], chapter);
    EXPECT_EQ(dump["levelNumber"], level);
    EXPECT_EQ(dump["fakeLevel"], running);
  };
}

// Arrays 100,000 deep: once they overflowed the stack of whatever read them.
const std::string kNested = std::string(100'000, '[') + std::string(100'000, ']');

// A saved value nested past any record, beside a progress record past the tutorial.
std::function<void(const fs::path&, const fs::path&)> NestedSavedValue(const std::string& key) {
  return [key](const fs::path& data, const fs::path&) {
    json keys = {{"gjs", kLevel13.dump()}, {"tut", 2}, {"tut2", 1}};
    keys[key] = key == "gjs" ? kNested : R"({"id": )" + kNested + "}";
    EXPECT_TRUE(niso_test::WriteKeys(data, keys));
  };
}

const std::string kPlay = std::string("wait 3\ntap ") + ChapterListView::kPlay + "\nuntil " + LetterCircleView::kRearrange + "\n";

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
        Hostile{"ANotificationWithAFieldOfTheWrongKind",
                [](const fs::path& data, const fs::path&) {
                  std::ofstream(data / "notifications.json") << R"([{"id": 30, "title": 5, "fire_time": "soon"}])";
                },
                "", 0, "has a field of the wrong kind"},
        Hostile{"NotificationsFileIsAFifo", [](const fs::path& data, const fs::path&) { Fifo(data / "notifications.json"); },
                "", 0, "not a regular file"},
        Hostile{"AnalyticsFileIsAFifo", [](const fs::path& data, const fs::path&) { Fifo(data / "analytics.jsonl"); },
                "", 0, "is not a file"},
        Hostile{"AChapterFileIsAFifo",
                [](const fs::path&, const fs::path& content) { Fifo(content / "chapters/chapter_02.txt"); }, "", 0,
                "not a regular file"},
        // The lock could not be held: a second game would run beside the first.
        Hostile{"TheLockFileIsAFolder",
                [](const fs::path& data, const fs::path&) {
                  fs::remove(data / "niso.lock");
                  fs::create_directories(data / "niso.lock");
                },
                "", 3, "cannot be locked"},
        Hostile{"TheLockFileIsALink",
                [](const fs::path& data, const fs::path&) {
                  fs::remove(data / "niso.lock");
                  std::ofstream(data.parent_path() / "elsewhere.lock");
                  fs::create_symlink(data.parent_path() / "elsewhere.lock", data / "niso.lock");
                },
                "", 3, "cannot be locked"},
        Hostile{"TheScriptIsAFolder", [](const fs::path& data, const fs::path&) { fs::create_directories(data / "x"); },
                "data", 1, "not a regular file"},
        // Once minutes and gigabytes at the first level: a variant drawn for each of 2^31 - 1 levels.
        Hostile{"AChapterOf2147483647Levels",
                [](const fs::path& data, const fs::path& content) {
                  EXPECT_TRUE(niso_test::WriteKeys(data, {{"ex_chap_1", ""}})) << "drawn again";
                  std::ifstream in(content / "allchapters.txt");
                  std::string sizes((std::istreambuf_iterator<char>(in)), {});
                  std::ofstream(content / "allchapters.txt") << "2147483647" << sizes.substr(sizes.find(','));
                },
                "", 0, "more than a chapter holds", "wait 3\n",
                [](const json& dump) {
                  const std::string draw = dump["store"]["ex_chap_1"].get<std::string>();
                  EXPECT_EQ(std::count(draw.begin(), draw.end(), ','), 49) << "one variant a level of 50 at most";
                }},
        // A NUL cut the name short where the file was opened: another file than the one named was read.
        Hostile{"ANulByteInAManifestPath",
                [](const fs::path&, const fs::path& content) {
                  json manifest = niso_test::LoadJson(content / "manifest.json");
                  manifest["chapters"][1] = manifest["chapters"][1].get<std::string>() + std::string(1, '\0') + ".old";
                  std::ofstream(content / "manifest.json") << manifest.dump();
                },
                "", 0, "is not a relative path inside the content folder"},
        Hostile{"ANulByteInADumpPath",
                [](const fs::path& data, const fs::path&) {
                  std::ofstream(data.parent_path() / "nul.txt")
                      << "wait 1\ndump " << (data.parent_path() / "cut").string() << '\0' << ".json\n";
                },
                "nul.txt", 1, "the line holds a NUL byte"},
        Hostile{"ANestedProgressRecord", NestedSavedValue("gjs"), "", 0, "nest deeper than", kPlay},
        Hostile{"NestedChallengeStatistics", NestedSavedValue("ch_tag"), "", 0, "nest deeper than", kPlay},
        Hostile{"ANestedHintOffer", NestedSavedValue("offst"), "", 0, "nest deeper than", kPlay},
        Hostile{"ANestedWordBook", NestedSavedValue("hwc"), "", 0, "nest deeper than", kPlay},
        Hostile{"ANestedManifest",
                [](const fs::path&, const fs::path& content) {
                  std::ofstream(content / "manifest.json") << R"({"chapters": )" << kNested << "}";
                },
                "", 0, "nest deeper than"},
        Hostile{"ANestedNotificationsFile",
                [](const fs::path& data, const fs::path&) { std::ofstream(data / "notifications.json") << kNested; }, "",
                0, "nest deeper than"},
        // Once the start waited half a minute on its layout.
        Hostile{"ADueNotificationWithALongText",
                [](const fs::path& data, const fs::path&) {
                  std::ofstream(data / "notifications.json")
                      << json::array({{{"id", 30}, {"title", "x"}, {"text", std::string(200'000, 'x')}, {"fire_time", 0},
                                       {"backend", "simple"}}})
                             .dump();
                },
                "", 0, "longer than a notification shows"},
        Hostile{"ANegativeLevel",
                Progress({{"lastCh", 1}, {"lastLv", 1}, {"curCh", 1}, {"curLv", -5}, {"allLv", -5}, {"lalv", 1}}), "", 0,
                "lies outside the content", kPlay, PlaysAt(1, 1, 1)},
        Hostile{"ANegativeLevelOfANewPlayer",
                NewPlayersProgress(
                    {{"lastCh", 1}, {"lastLv", -5}, {"curCh", 1}, {"curLv", -5}, {"allLv", -5}, {"lalv", -5}}),
                "", 0, "lies outside the content", std::string("until ") + LetterCircleView::kRearrange + "\n",
                PlaysAt(1, 1, 1)},
        Hostile{"Level50OfA10LevelChapter",
                Progress({{"lastCh", 1}, {"lastLv", 50}, {"curCh", 1}, {"curLv", 50}, {"allLv", 50}, {"lalv", 50}}), "",
                0, "lies outside the content", kPlay, PlaysAt(1, 10, 10)},
        // Past the last chapter is where finishing the content leaves the record: Play opens the chapters.
        Hostile{"AChapterPastTheLast",
                Progress({{"lastCh", 900}, {"lastLv", 3}, {"curCh", 900}, {"curLv", 3}, {"allLv", 9000}, {"lalv", 9000}}),
                "", 0, "lies outside the content",
                // The record reads as past the challenge's start: its first-time panel comes first.
                std::string("wait 3\ntap ") + ChallengeTutorialView::kStart + "\nwait 0.5\ntap " + ChapterListView::kPlay +
                    "\nuntil " + ChapterListView::kChapterBack + "\n",
                [](const json& dump) {
                  EXPECT_EQ(dump["scene"], "Menu");
                  const json record = json::parse(dump["store"]["gjs"].get<std::string>());
                  EXPECT_EQ(record["curLv"], 1);
                  EXPECT_EQ(record["lastLv"], 1);
                  EXPECT_EQ(record["curCh"], record["lastCh"]);
                  EXPECT_EQ(record["allLv"], record["lalv"]);
                }},
        // Nothing in it can be written, nor anything added (the lock, the store's journal, the events):
        // the saved game plays on and the player hears once that nothing is saved.
        Hostile{"ADataFolderThatIsReadOnly",
                [](const fs::path& data, const fs::path& content) {
                  Progress(kLevel13)(data, content);
                  EXPECT_TRUE(niso_test::MakeReadOnly(data)) << "cannot make a read-only folder here";
                },
                "", 0, kCannotSave, kPlay,
                [](const json& dump) {
                  PlaysAt(2, 3, 13)(dump);
                  EXPECT_EQ(dump["store"]["gjs"], kLevel13.dump());
                },
                true, niso_test::MakeWritable}),
    [](const auto& info) { return info.param.name; });

using UnsavableStore = niso_test::NisoTest;

// A store the game cannot write: the player is told on screen, once, and a store that can still be
// read plays on with its progress.
TEST_F(UnsavableStore, IsToldOnScreenOnceAndAReadOnlyOneKeepsItsProgress) {
  const fs::path data = dir / "data", db = data / "niso.db";
  const struct {
    const char* name;
    std::function<bool()> spoil;  // false: cannot be done on this machine
    bool keepsProgress;
  } cases[] = {
      {"read-only", [&] { return niso_test::MakeReadOnly(db); }, true},
      {"garbage",
       [&] {
         fs::remove(data / "niso.db-wal");
         fs::remove(data / "niso.db-shm");
         std::ofstream(db, std::ios::binary | std::ios::trunc) << std::string(8192, 'G');
         return true;
       },
       false},
      {"a folder",
       [&] {
         fs::remove(db);
         fs::create_directories(db);
         return true;
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data);
    ASSERT_EQ(niso_test::RunNiso(dir / "first.txt", "wait 1\n", "--headless --country ir", data).status, 0);
    ASSERT_TRUE(niso_test::WriteKeys(data, {{"gjs", kLevel13.dump()}, {"tut", 2}, {"tut2", 1}}));
    if (!c.spoil()) {
      std::cout << "[  SKIPPED ] " << c.name << ": cannot be made on this machine\n";
      continue;
    }
    const fs::path dump = dir / "after.json";
    const niso_test::Result r = niso_test::RunNiso(dir / "script.txt", "wait 5\ndump " + dump.string() + "\n",
                                                   "--headless --country ir", data);
    niso_test::MakeWritable(db);
    EXPECT_EQ(r.status, 0) << r.output;
    std::size_t times = 0;
    for (std::size_t at = r.output.find(kCannotSave); at != std::string::npos; at = r.output.find(kCannotSave, at + 1))
      ++times;
    EXPECT_EQ(times, 1u) << r.output;
    const json snapshot = niso_test::LoadJson(dump);
    ASSERT_TRUE(snapshot.is_object()) << r.output;
    EXPECT_EQ(snapshot["scene"], c.keepsProgress ? "Menu" : snapshot["scene"]);
    if (c.keepsProgress) {
      EXPECT_EQ(snapshot["store"]["gjs"], kLevel13.dump());
      EXPECT_TRUE(IntegrityOk(db));
    } else {
      EXPECT_FALSE(snapshot["store"].contains("tut")) << "a new game, in memory";
    }
  }
}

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

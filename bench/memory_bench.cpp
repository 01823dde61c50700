// Peak resident memory of the game headless while a level is played: the niso program runs a driver
// script that solves the first level and goes on to the next, and the kernel reports its high-water
// mark. Earlier sessions over the same data folder enter the level and read its words.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Session {
  int status = -1;       // the exit status, -1 when it did not exit on its own
  double peakMb = 0;     // its resident high-water mark
  nlohmann::json shown;  // the snapshot at its end
};

// One headless run of `script` over `data`, its output thrown away, then a dump of where it ended.
Session Play(const fs::path& folder, const std::string& script) {
  const fs::path scriptFile = folder / "script.txt", dump = folder / "end.json";
  std::ofstream(scriptFile) << script << "dump " << dump.string() << "\n";
  const std::string data = (folder / "data").string(), scriptPath = scriptFile.string();
  std::vector<std::string> args{NISO_BINARY, "--headless", "--offline", "--country", "ir", "--seed",
                                "5",         "--data-dir", data,        "--script",  scriptPath};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  Session s;
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return s;
  int raw = 0;
  rusage usage{};
  if (wait4(pid, &raw, 0, &usage) != pid) return s;
  s.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  s.peakMb = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
  std::ifstream in(dump);
  s.shown = nlohmann::json::parse(in, nullptr, false);
  return s;
}

// The lines that solve the level the snapshot shows, close its tutorial first, and move to the next.
std::string SolveLines(const nlohmann::json& level) {
  std::string lines;
  if (level.value("tutorial", -1) >= 0)
    lines += "tap Tutorial_" + std::to_string(level["tutorial"].get<int>()) + "/Close\nwait 0.5\n";
  for (const nlohmann::json& row : level["rows"])
    if (!row["found"].get<bool>()) lines += "swipe " + row["word"].get<std::string>() + "\nwait 0.7\n";
  return lines + "until NextLevelButton 10\ntap NextLevelButton\nwait 3\n";
}

void BM_ScriptedLevelPeak(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("niso_memory_bench_" + std::to_string(::getpid()));
  for (auto _ : state) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A new player: the level screen at once, or the menu and its play button.
    std::string opening = "wait 3\n";
    Session look = Play(folder, opening);
    if (look.status == 0 && look.shown.value("scene", "") == "Menu") {
      opening += "tap PlayButton\nwait 3\n";
      look = Play(folder, opening);
    }
    if (look.status != 0 || look.shown.value("scene", "") != "Level") {
      state.SkipWithError("the first sessions did not reach the level screen");
      break;
    }
    const Session played = Play(folder, opening + SolveLines(look.shown));
    if (played.status != 0 || played.shown.value("fakeLevel", 0) != look.shown.value("fakeLevel", 0) + 1) {
      state.SkipWithError("the level was not solved");
      break;
    }
    state.counters["level_peak_mb"] = played.peakMb;
    state.counters["rows"] = static_cast<double>(look.shown["rows"].size());
    state.counters["entry_peak_mb"] = look.peakMb;
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_ScriptedLevelPeak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

// Runs niso-wordtool with arguments (no quoting needed: tests pass plain paths) and keeps its stdout,
// and its stderr too when asked.
struct WordtoolRun {
  int exitCode = -1;
  std::string out;

  static WordtoolRun With(const std::string& arguments, bool withErrors = false) {
    // One file a run and process: ctest may run the tests side by side.
    static int runs = 0;
    const std::filesystem::path stdoutFile = std::filesystem::path(testing::TempDir()) /
        ("wordtool_stdout_" + std::to_string(::getpid()) + "_" + std::to_string(++runs) + ".txt");
    const std::string command = std::string(NISO_WORDTOOL) + " " + arguments + " > " + stdoutFile.string() +
                                (withErrors ? " 2>&1" : " 2>/dev/null");
    WordtoolRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(stdoutFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    run.out = text.str();
    std::filesystem::remove(stdoutFile);
    return run;
  }
};

inline std::string FixtureSettings() { return std::string(NISO_CONTENT_FIXTURES) + "/settings"; }
inline std::string PassLockOption() { return "--pass-lock-from " + FixtureSettings(); }

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteAll(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The folders FreshFolder made, removed when the program ends with every test passed; after a
// failure they stay to be looked at. Each program's are its own, so they would pile up otherwise.
class FreshFolders {
 public:
  static FreshFolders& Made() {
    static FreshFolders folders;
    return folders;
  }
  void Add(const std::filesystem::path& folder) { folders_.push_back(folder); }
  ~FreshFolders() {
    if (!testing::UnitTest::GetInstance()->Passed()) return;
    std::error_code ignored;
    for (const std::filesystem::path& folder : folders_) std::filesystem::remove_all(folder, ignored);
  }

 private:
  std::vector<std::filesystem::path> folders_;
};

// A fresh empty folder under the test temp folder, the process's own: ctest runs the tests of one
// file side by side, and another checkout's tests may run at the same time.
inline std::filesystem::path FreshFolder(const std::string& name) {
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / (name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  FreshFolders::Made().Add(folder);
  return folder;
}

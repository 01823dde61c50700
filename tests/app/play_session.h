// Sessions of the niso program over one data folder, headless, that bring a player onto the level
// screen and solve levels with the words the snapshots show.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content_words.h"
#include "niso_run.h"

namespace niso_test {

class PlaySession : public NisoTest {
 protected:
  // One run of `script` over the test's data folder; the snapshot at its end.
  nlohmann::json Session(std::string script) {
    script += "dump " + (dir / "end.json").string() + "\n";
    const Result r = Niso(script, "--headless --country ir --seed 5");
    EXPECT_EQ(r.status, 0) << r.output;
    return LoadJson(dir / "end.json");
  }

  // The lines that bring a new session onto the level screen with the circle free, and what it shows there.
  std::string Enter(nlohmann::json& level) {
    std::string lines = "wait 3\n";
    if (Session(lines)["scene"] == "Menu") lines += "tap PlayButton\nwait 3\n";
    level = Session(lines);
    if (level["tutorial"].get<int>() >= 0)
      lines += "tap Tutorial_" + std::to_string(level["tutorial"].get<int>()) + "/Close\nwait 0.5\n";
    return lines;
  }

  // Solves a new player's levels up to running level `running`, and enters it.
  std::string EnterLevel(int running, nlohmann::json& level) {
    std::string enter = Enter(level);
    for (int solved = 1; solved < running; ++solved) {
      Session(enter + SolveLines(level));
      enter = Enter(level);
    }
    EXPECT_EQ(level["fakeLevel"], running);
    return enter;
  }

  static std::string SolveLines(const nlohmann::json& level) {
    std::string lines;
    for (const nlohmann::json& row : level["rows"])
      if (!row["found"].get<bool>()) lines += "swipe " + row["word"].get<std::string>() + "\nwait 0.7\n";
    // The last level of a chapter ends on the chapter-complete panel.
    const std::vector<int> sizes = ChapterSizes(NISO_CONTENT_DIR);
    const int chapter = level["chapterNumber"], number = level["levelNumber"];
    const bool chapterEnd = chapter >= 1 && chapter <= static_cast<int>(sizes.size()) && number == sizes[chapter - 1];
    const std::string next = chapterEnd ? "NextChapterButton" : "NextLevelButton";
    return lines + "until " + next + " 10\ntap " + next + "\nwait 3\n";
  }
};

}  // namespace niso_test

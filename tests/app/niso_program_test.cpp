// Runs the niso program itself: headless and in a real window (the test command provides a
// virtual display), checking exit statuses, snapshots and the window's pixels.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "niso_run.h"

namespace {

using namespace niso_test;

class NisoProgram : public NisoTest {};

TEST_F(NisoProgram, BadScriptLineExitsWithOneAndNamesTheLine) {
  const Result r = Niso("wait 0.1\nfly away\n", "--headless");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("script.txt:2: unknown command 'fly'"), std::string::npos) << r.output;
}

TEST_F(NisoProgram, HeadlessNeedsAScript) {
  const std::string command = std::string(NISO_BINARY) + " --headless > /dev/null 2>&1";
  const int raw = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 1);
}

TEST_F(NisoProgram, MissingAssetsFolderStillRuns) {
  const Result r = Niso("wait 0.2\nback\nwait 0.3\n", "--headless --assets " + (dir / "nowhere").string());
  EXPECT_EQ(r.status, 0) << r.output;
}

// The quit dialog in a real window: the same snapshot as headless, and its pixels.
class NisoWindow : public NisoProgram {};

// A new player starts in level 1: close its tutorial, go back to the menu, and ask to quit there.
const char* kQuitScript =
    "wait 3\ntap Tutorial_0/Close\nwait 0.5\nback\nwait 1.5\nback\nwait 0.6\nscreenshot {shot}\ndump {dump}\n";

std::string Fill(std::string s, const fs::path& shot, const fs::path& dump) {
  s.replace(s.find("{shot}"), 6, shot.string());
  s.replace(s.find("{dump}"), 6, dump.string());
  return s;
}

TEST_F(NisoWindow, QuitDialogIsDrawnInTheWindowAndMatchesHeadless) {
  // A player in the Persian region goes straight to the menu, where the back key asks to quit. The
  // clock is fixed, so that the pending come-back reminder can be dated.
  const std::string fixed = " --now 2026-12-23T10:00:00Z";
  const Result window = Niso(Fill(kQuitScript, dir / "window.png", dir / "window.json"), "--country ir" + fixed);
  ASSERT_EQ(window.status, 0) << window.output;
  const Result headless =
      Niso(Fill(kQuitScript, dir / "headless.png", dir / "headless.json"), "--headless --country ir" + fixed);
  ASSERT_EQ(headless.status, 0) << headless.output;
  nlohmann::json snap = LoadJson(dir / "window.json");
  nlohmann::json headlessSnap = LoadJson(dir / "headless.json");
  // The come-back reminder's text is drawn from the run's one generator, which a window run and a
  // headless one draw from in another order before it: each run has it, three or four days ahead.
  for (nlohmann::json* s : {&snap, &headlessSnap}) {
    ASSERT_EQ((*s)["notifications"].size(), 1u) << s->dump();
    EXPECT_EQ((*s)["notifications"][0]["id"], 30);
    const std::string due = (*s)["notifications"][0]["due"];
    EXPECT_TRUE(due.rfind("2026-12-26T10:00:0", 0) == 0 || due.rfind("2026-12-27T10:00:0", 0) == 0) << due;
    s->erase("notifications");
  }
  EXPECT_EQ(snap, headlessSnap);
  EXPECT_EQ(snap["dialog"]["title"], "تایید خروج");
  EXPECT_EQ(snap["dialog"]["text"], "میخواهی از بازی خارج شوی؟");

  Png png(dir / "window.png");
  ASSERT_TRUE(png.ok());
  // The body text: a line of dark ink on the paper, ending at the right edge of its box
  // (x 630 on the canvas) and leaving the left of the box empty.
  int inkCount = 0, minX = 720, maxX = 0;
  for (float y = 600; y <= 660; y += 2)
    for (float x = 60; x <= 660; x += 2)
      if (IsDarkInk(png.AtCanvas(x, y))) {
        ++inkCount;
        minX = std::min<int>(minX, x);
        maxX = std::max<int>(maxX, x);
      }
  EXPECT_GT(inkCount, 150) << "the body text is drawn";
  EXPECT_GE(maxX, 590) << "right-aligned: the text reaches the right of its box";
  EXPECT_GE(minX, 140) << "right-aligned: the left of the box stays empty";

  // Title: white letters on the ribbon above the frame.
  int titleWhite = 0;
  for (float y = 440; y <= 505; y += 2)
    for (float x = 200; x <= 520; x += 2) titleWhite += IsWhite(png.AtCanvas(x, y));
  EXPECT_GT(titleWhite, 40) << "the title is drawn";

  // The two buttons: green "خروج" on the right, red "برگشت" on the left, each with white letters.
  auto Button = [&](float cx) {
    int white = 0;
    for (float y = 700; y <= 750; y += 2)
      for (float x = cx - 90; x <= cx + 90; x += 2) white += IsWhite(png.AtCanvas(x, y));
    return white;
  };
  const auto ok = png.AtCanvas(600, 700), cancel = png.AtCanvas(120, 700);
  EXPECT_GT(ok[1], ok[0] + 60) << "the OK button is green";
  EXPECT_GT(cancel[0], cancel[1] + 60) << "the Cancel button is red";
  EXPECT_GT(Button(494), 30);
  EXPECT_GT(Button(226), 30);
}

}  // namespace

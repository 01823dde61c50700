/*
 * Feeds short text scripts to ScriptDriver over a game standing on its menu and checks what they
 * do to it: the status and error text, the frames that pass, the dialogs and the snapshot file.
 * Most tests go through the fixture's Run, which ticks the engine by a fixed frame, so waits cost
 * game time and not real time. Two build a driver of their own, to catch replayed frames or to mix
 * in foreign pointer moves. The message dialog and the game manager are reached through statics,
 * so a test that runs several scripts has to tidy them in between.
 */
#include "app/driver/script_driver.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/recorder.h"
#include "core/message_script.h"
#include "level/game_manager.h"
#include "platform/engine/time.h"
#include "support/game_fixture.h"
#include "app/core/message_panel_view.h"

namespace {

class ScriptDriverTest : public GameFixture {
 protected:
  // Returns the driver's status: 0 when the script ran through, 1 when a line stopped it. Each
  // call makes a new driver, so line numbers start again at 1, while the game keeps the state the
  // last script left. The error is cleared first so that an old message cannot satisfy a later
  // check.
  int Run(const std::string& script) {
    ScriptDriver driver(*engine, [this] { engine->Tick(ScriptDriver::kFrame); });
    std::istringstream in(script);
    error.clear();
    return driver.Run(in, "test.txt", error);
  }
  // The process id keeps test processes that run side by side from sharing a file. The caller
  // removes the file.
  std::filesystem::path Temp(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("niso_driver_" + std::to_string(::getpid()) + "_" + name);
  }
  std::string error;
};

// Comments and blank lines count towards the reported line, as the script whose third line fails
// shows.
TEST_F(ScriptDriverTest, BadLinesStopTheRunNamingTheLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"wait 0.1\njump\n", "test.txt:2: unknown command 'jump'"},
      {"tap Nothing\n", "test.txt:1: tap: no active object named 'Nothing'"},
      {"# comment\n\ntap MessagePanel\n", "test.txt:3: tap: no active object named 'MessagePanel'"},
      {"wait soon\n", "test.txt:1: wait: expected a number of seconds"},
      {"wait -1\n", "test.txt:1: wait: expected"},
      {"answer ok\n", "test.txt:1: answer: no dialog is open"},
      {"back\nanswer maybe\n", "test.txt:2: answer: expected ok, cancel or close"},
      {"back\nanswer close\n", "test.txt:2: answer: the dialog shows no 'close' button"},
      {"swipe abc\n", "test.txt:1: swipe: this screen has no letter circle"},
      {"dump\n", "test.txt:1: dump: expected a file name"},
      {"hold abc\n", "test.txt:1: hold: this screen has no letter circle"},
      {"release\n", "test.txt:1: release: no swipe is held"},
      {"frame -1\n", "test.txt:1: frame: expected the frame's length in seconds"},
      {"frame nan\n", "test.txt:1: frame: expected the frame's length in seconds"},
      {"frame 0.1 soon\n", "test.txt:1: frame: expected the frame's length in seconds, then nothing or idle"},
      {"pointer left 1 2\n", "test.txt:1: pointer: expected down, move or up and a point X Y"},
      {"pointer down 1\n", "test.txt:1: pointer: expected down, move or up and a point X Y"},
      {"key Space\n", "test.txt:1: key: expected Back, Backspace, Enter, Left, Right or Escape"},
      {"text hello\n", "test.txt:1: text: expected the text as a quoted string"},
      {"pause now\n", "test.txt:1: pause: takes no argument"},
      {"app sleep\n", "test.txt:1: app: expected pause or resume"},
      {"until\n", "test.txt:1: until: expected the name"},
      {"until PlayButton soon\n", "test.txt:1: until: expected the name"},
      {"until PlayButton 1 2\n", "test.txt:1: until: expected the name"},
      {"until QuitDialog 0.2\n", "test.txt:1: until: no active object named 'QuitDialog' after 0.2 s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.script), 1) << c.script;
    // Looks for the message as a part of the error, so a row may give just its beginning, as
    // "wait: expected" does.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // Scripts that press back leave the quit dialog open. It has to go before the next case, or a
    // row that expects no dialog would find one.
    if (MessageScript::openMessage) MessageScript::Core->CloseMessage();
    // Clears what a back press may have left behind, so that every case starts from the same key
    // state.
    GameManager::Core->escapeKey = false;
  }
}

TEST_F(ScriptDriverTest, RecordedFramesReplayWithTheirLengthAndIdleMark) {
  const std::filesystem::path file = Temp("frames.txt");
  std::string error;
  {
    // The recorder lives in this inner block so that it is destroyed, and its file finished,
    // before the driver reads it.
    std::unique_ptr<Recorder> recorder = Recorder::Create(file, {"--seed", "1"}, error);
    ASSERT_TRUE(recorder) << error;
    recorder->EndFrame(1.f / 60);
    recorder->EndFrame(0.118f, true);
    recorder->EndFrame(0.05f);
  }
  std::vector<std::pair<float, bool>> played;
  // The plain tick is empty, and the third argument receives each recorded frame with its length
  // and idle mark, so the replay is collected without running the game.
  ScriptDriver driver(*engine, [] {}, [&played](float seconds, bool idle) { played.emplace_back(seconds, idle); });
  std::ifstream in(file);
  ASSERT_EQ(driver.Run(in, file.string(), error), 0) << error;
  // The floats are compared exactly: a length such as 1/60 has to survive the trip through the
  // text file without losing a bit.
  EXPECT_EQ(played, (std::vector<std::pair<float, bool>>{{1.f / 60, false}, {0.118f, true}, {0.05f, false}}));
  std::filesystem::remove(file);
}

TEST_F(ScriptDriverTest, PauseAndResumeSendTheGameToTheBackgroundAndBack) {
  ASSERT_EQ(Run("pause\n"), 0) << error;
  EXPECT_TRUE(engine->applicationPaused());
  ASSERT_EQ(Run("resume\n"), 0) << error;
  EXPECT_FALSE(engine->applicationPaused());
  // Unlike the bare pause above, this form needs a frame to take effect. 0.02 s is longer than one
  // frame of a sixtieth, about 0.0167 s, so at least one runs.
  ASSERT_EQ(Run("app pause\nwait 0.02\n"), 0) << error;
  EXPECT_TRUE(engine->applicationPaused()) << "the recorded form, taken with the next frame";
}

TEST_F(ScriptDriverTest, WaitAdvancesTheClockInFramesOfASixtieth) {
  const auto before = engine::Time::frameCount;
  EXPECT_EQ(Run("wait 0.5\n"), 0) << error;
  // Half a second at sixty frames a second is 30 frames. The difference is taken because the
  // counter does not start at zero for this test.
  EXPECT_EQ(engine::Time::frameCount - before, 30);
}

TEST_F(ScriptDriverTest, UntilStopsAtTheFrameTheObjectAppears) {
  // The quit dialog opens a frame after the back key; until must return then, not at its limit.
  const auto before = engine::Time::frameCount;
  EXPECT_EQ(Run("back\nuntil OkButton 5\n"), 0) << error;
  EXPECT_TRUE(MessageScript::openMessage);
  // Running to the limit of 5 s would take 300 frames, so fewer than 60 shows that until returned
  // early.
  EXPECT_LT(engine::Time::frameCount - before, 60);
}

TEST_F(ScriptDriverTest, DumpWritesTheSnapshot) {
  const auto file = Temp("dump.json");
  store.SetString("k", "v");
  // The wait gives the dialog time to open before the snapshot is taken.
  EXPECT_EQ(Run("back\nwait 0.2\ndump " + file.string() + "\n"), 0) << error;
  std::ifstream in(file);
  const auto snap = nlohmann::json::parse(in);
  EXPECT_EQ(snap["scene"], "Menu");
  EXPECT_EQ(snap["dialog"]["open"], true);
  EXPECT_EQ(snap["dialog"]["id"], "QuitGame");
  EXPECT_EQ(snap["dialog"]["text"], "میخواهی از بازی خارج شوی؟");
  EXPECT_EQ(snap["store"]["k"], "v");
  const auto& active = snap["active"];
  // The quit dialog offers OK but no close button, so the list of active objects must hold the
  // first and lack the second.
  EXPECT_NE(std::find(active.begin(), active.end(), MessagePanelView::kOk), active.end());
  EXPECT_EQ(std::find(active.begin(), active.end(), MessagePanelView::kClose), active.end());
  std::filesystem::remove(file);
}

TEST_F(ScriptDriverTest, AnswerPressesTheDialogButtonThroughThePointer) {
  EXPECT_EQ(Run("back\nwait 0.5\nanswer cancel\n"), 0) << error;
  EXPECT_FALSE(MessageScript::openMessage);
  // Cancel reaches the game as respond ID -1, and the count of one shows that a single press was
  // not handled twice.
  EXPECT_EQ(LogCount("[Message ID [QuitGame] Respond ID [-1] "), 1);
  // The last line names an object that does not exist and would give status 1 if it ran, so status
  // 0 shows that the script ended at the quit.
  EXPECT_EQ(Run("back\nwait 0.5\nanswer ok\nwait 1\ntap Nothing\n"), 0) << "quitting ends the script: " << error;
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(ScriptDriverTest, TapOnTheDialogButtonByName) {
  EXPECT_EQ(Run("back\nwait 0.5\ntap CancelButton\n"), 0) << error;
  EXPECT_FALSE(MessageScript::openMessage);
}

// In a window the desktop's own mouse moves too, at the least when the window is mapped under it:
// a move far from the press, every frame, must not turn the script's tap into a drag.
TEST_F(ScriptDriverTest, TheWindowsOwnPointerDoesNotDisturbTheScript) {
  engine::InputEvent away;
  away.kind = engine::InputEvent::Kind::PointerMove;
  away.position = {5, 5};
  {
    // Run cannot be used here, because the stray move has to be pushed before every tick for that
    // same frame to read it. The block also ends the driver's life before the final check, by
    // which time the window's pointer must be in use again.
    ScriptDriver driver(*engine, [this, &away] {
      backend.Push(away);
      engine->Tick(ScriptDriver::kFrame);
    });
    std::istringstream in("back\nwait 0.5\ntap CancelButton\n");
    EXPECT_EQ(driver.Run(in, "test.txt", error), 0) << error;
    EXPECT_FALSE(MessageScript::openMessage) << "the tap pressed the button";
  }
  EXPECT_FALSE(engine->backendPointerIgnored) << "the window's pointer is the player's again after the script";
}

}  // namespace

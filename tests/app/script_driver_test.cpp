/*
 * Feeds short text scripts to a ScriptDriver over the fixture's engine and checks the returned
 * status, the error text and the state the game ends in. Most tests go through Run, whose driver
 * ticks the engine by one kFrame per step, so game time inside a run passes only as the script
 * asks for frames. The engine and statics such as MessageScript::openMessage and Time::frameCount
 * outlive a run, so tests can chain runs and measure frames as a difference. Tests that need
 * another step, a frame callback or confined output build their own driver.
 */
#include "app/driver/script_driver.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/message_panel_view.h"
#include "app/driver/recorder.h"
#include "core/message_script.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/scroll_content.h"
#include "platform/engine/time.h"
#include "screen/game_manager.h"
#include "support/game_fixture.h"

namespace {

class ScriptDriverTest : public GameFixture {
 protected:
  // Builds a new driver per call, so nothing held by the driver carries over to the next script,
  // while the engine's state does. Returns the driver's status: 0 when the script ran, 1 when a
  // line was bad. "test.txt" is only the name that error messages carry; the script is read from
  // memory.
  int Run(const std::string& script) {
    ScriptDriver driver(*engine, [this] { engine->Tick(ScriptDriver::kFrame); });
    std::istringstream in(script);
    error.clear();
    return driver.Run(in, "test.txt", error);
  }
  // Puts the process id into the name so that test processes running at once don't share a file.
  // It only builds the path: the caller creates the file and removes it.
  std::filesystem::path Temp(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("niso_driver_" + std::to_string(::getpid()) + "_" + name);
  }
  // Holds the message of the latest Run, which clears it first, so a text found here can't come
  // from an earlier script.
  std::string error;
};

TEST_F(ScriptDriverTest, BadLinesStopTheRunNamingTheLine) {
  struct Case {
    const char* script;
    // Matched as a substring, so a case may give just the start of a longer message.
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
      // An empty step names no object, yet found one and pressed nothing.
      {"tap /\n", "test.txt:1: tap: expected the name of an object or a path A/B"},
      {"tap Canvas//Close\n", "test.txt:1: tap: expected the name of an object or a path A/B"},
      {"tap Canvas/\n", "test.txt:1: tap: expected the name of an object or a path A/B"},
      {"until / 1\n", "test.txt:1: until: expected the name"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.script), 1) << c.script;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // The cases share one engine, and those starting with "back" can leave the quit dialog open
    // and the escape key set. Both are undone here, or a later case would meet a dialog it didn't
    // ask for.
    if (MessageScript::openMessage) MessageScript::Core->CloseMessage();
    GameManager::Core->escapeKey = false;
  }
}

// Scripts saved by other editors: a byte-order mark before the first command, CR LF or old CR-only
// line ends. Each line still runs, and bad ones are named by their own number.
TEST_F(ScriptDriverTest, AByteOrderMarkAndEveryLineEndAreRead) {
  const struct {
    const char* name;
    // A hex escape takes in as many hex digits as follow it, so the text straight after \xBF must
    // not start with 0-9 or a-f. "wait" and "#" are fine; "back" or "dump" would need a split
    // literal.
    std::string script;
    // Counted at 60 frames a second: "wait 0.5" gives 30. For a bad script it counts the lines
    // before the bad one, which still run.
    int frames;
    const char* error;  // empty: the script runs
  } cases[] = {
      {"byte-order mark", "\xEF\xBB\xBFwait 0.5\nwait 0.5\n", 60, ""},
      {"byte-order mark before a comment", "\xEF\xBB\xBF# notes\nwait 0.5\n", 30, ""},
      {"CR LF", "wait 0.5\r\nwait 0.5\r\n", 60, ""},
      {"CR only", "wait 0.5\rwait 0.5\r", 60, ""},
      {"CR only, a bad third line", "wait 0.5\rwait 0.5\rjump\r", 60, "test.txt:3: unknown command 'jump'"},
      {"mixed, a bad fourth line", "wait 0.5\r\n\rwait 0.5\njump", 60, "test.txt:4: unknown command 'jump'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = engine::Time::frameCount;
    EXPECT_EQ(Run(c.script), *c.error ? 1 : 0) << error;
    EXPECT_EQ(engine::Time::frameCount - before, c.frames);
    if (*c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

// A list's row scrolled out of its view is still active and named, but a press at its place lands
// on whatever lies there: the tap must say so rather than press nothing.
TEST_F(ScriptDriverTest, ATapOnARowScrolledOutOfItsListIsABadLine) {
  engine::GameObject& view = engine->scenes().active()->root().AddChild("ScriptList");
  view.localPosition = {360, 640};
  view.size = {400, 400};
  view.AddComponent<engine::Image>();
  auto& scroll = view.AddComponent<engine::ScrollContent>();
  engine::GameObject& content = view.AddChild("ScriptListContent");
  content.size = {400, 1200};
  scroll.content = &content;
  // The content is three times as high as the view, so only a part shows. At position 0 the row at
  // -500 must be reachable and the row at 100 must not.
  scroll.SetNormalizedPosition(0);
  int inView = 0, outOfView = 0;
  for (auto [name, y, clicks] : {std::tuple{"RowInView", -500.f, &inView}, std::tuple{"RowOutOfView", 100.f, &outOfView}}) {
    engine::GameObject& row = content.AddChild(name);
    row.localPosition = {0, y};
    row.size = {200, 100};
    row.AddComponent<engine::Image>();
    // The init-capture copies the pointer: C++17 lambdas can't capture a structured binding
    // directly, and the binding ends with the loop pass while the listener lives on.
    row.AddComponent<engine::Button>().AddListener([clicks = clicks] { ++*clicks; });
  }
  Frames(1);
  EXPECT_EQ(Run("tap RowInView\n"), 0) << error;
  EXPECT_EQ(inView, 1);
  EXPECT_EQ(Run("tap RowOutOfView\n"), 1);
  EXPECT_NE(error.find("test.txt:1: tap: a press at 'RowOutOfView' does not reach it"), std::string::npos) << error;
  // The error alone would not show that the button stayed unpressed; the counter does.
  EXPECT_EQ(outOfView, 0);
}

// A script's dump and screenshot lines write inside the folders the run allows, and nowhere else:
// not through "..", an absolute path, a link to a folder outside, or a link in the file's place.
TEST_F(ScriptDriverTest, DumpAndScreenshotWriteOnlyInsideTheAllowedFolders) {
  namespace fs = std::filesystem;
  const fs::path root = Temp("confined"), allowed = root / "allowed", outside = root / "outside";
  // Leftovers of an aborted run under the same process id would make the symlink calls below
  // throw, as their names would exist.
  fs::remove_all(root);
  fs::create_directories(allowed / "sub");
  fs::create_directories(outside);
  // The temporary stream closes at the end of this statement, so the text is on disk before a
  // script can touch the file.
  std::ofstream(outside / "precious.txt") << "keep";
  fs::create_directory_symlink(outside, allowed / "way-out");
  fs::create_symlink(outside / "precious.txt", allowed / "link.json");
  // Relative names resolve against the allowed folder. "way-out/precious.txt" looks inside by its
  // text and leaves only through the link, so comparing path strings would not catch it.
  // "link.json" sits in an allowed folder but is itself a link, hence the other message.
  const struct {
    std::string line;
    const char* says;  // empty: written
  } cases[] = {
      {"dump state.json", ""},
      {"dump sub/state.json", ""},
      {"dump " + (allowed / "abs.json").string(), ""},
      {"screenshot shot.png", ""},
      {"dump ../outside/precious.txt", "lies outside the folders this run writes in"},
      {"dump sub/../../outside/precious.txt", "lies outside the folders this run writes in"},
      {"dump " + (outside / "precious.txt").string(), "lies outside the folders this run writes in"},
      {"screenshot " + (outside / "precious.txt").string(), "lies outside the folders this run writes in"},
      {"dump way-out/precious.txt", "lies outside the folders this run writes in"},
      {"dump link.json", "it is a link or not a regular file"},
      {"dump sub", "it is a link or not a regular file"},
      {"dump missing/state.json", "no such folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ScriptDriver driver(*engine, [this] { engine->Tick(ScriptDriver::kFrame); });
    // Has to come before Run, which is why this test can't use the fixture's helper.
    driver.ConfineOutputTo({allowed});
    std::istringstream in("wait 0.1\n" + c.line + "\n");
    error.clear();
    const int status = driver.Run(in, "test.txt", error);
    EXPECT_EQ(status, *c.says ? 1 : 0) << error;
    if (*c.says) {
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
  }
  for (const char* written : {"state.json", "sub/state.json", "abs.json", "shot.png"})
    EXPECT_TRUE(fs::is_regular_file(allowed / written)) << written;
  std::ifstream in(outside / "precious.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
  // The one entry is precious.txt itself, so a refused line that still left a new file behind
  // would fail here.
  EXPECT_EQ(std::distance(fs::directory_iterator(outside), {}), 1) << "nothing was added outside";
  fs::remove_all(root);
}

TEST_F(ScriptDriverTest, RecordedFramesReplayWithTheirLengthAndIdleMark) {
  const std::filesystem::path file = Temp("frames.txt");
  // Hides the fixture's member of the same name; Recorder::Create and the driver both report into
  // this one.
  std::string error;
  {
    // The inner block destroys the recorder before the file is opened for reading, so the replay
    // doesn't depend on when it flushes.
    std::unique_ptr<Recorder> recorder = Recorder::Create(file, {"--seed", "1"}, error);
    ASSERT_TRUE(recorder) << error;
    recorder->EndFrame(1.f / 60);
    recorder->EndFrame(0.118f, true);
    recorder->EndFrame(0.05f);
  }
  std::vector<std::pair<float, bool>> played;
  // Recorded frames arrive at the third argument with their own length and idle mark. The step
  // callback is empty, so the engine doesn't tick here.
  ScriptDriver driver(*engine, [] {}, [&played](float seconds, bool idle) { played.emplace_back(seconds, idle); });
  std::ifstream in(file);
  ASSERT_EQ(driver.Run(in, file.string(), error), 0) << error;
  // Floats are compared exactly, so the recorded text must keep enough digits: 1/60 written as
  // 0.0166667 would read back as a different float.
  EXPECT_EQ(played, (std::vector<std::pair<float, bool>>{{1.f / 60, false}, {0.118f, true}, {0.05f, false}}));
  std::filesystem::remove(file);
}

TEST_F(ScriptDriverTest, PauseAndResumeSendTheGameToTheBackgroundAndBack) {
  ASSERT_EQ(Run("pause\n"), 0) << error;
  EXPECT_TRUE(engine->applicationPaused());
  ASSERT_EQ(Run("resume\n"), 0) << error;
  EXPECT_FALSE(engine->applicationPaused());
  // Unlike the plain "pause" above, this form needs a frame to take effect; 0.02 s is longer than
  // one frame of about 0.0167 s.
  ASSERT_EQ(Run("app pause\nwait 0.02\n"), 0) << error;
  EXPECT_TRUE(engine->applicationPaused()) << "the recorded form, taken with the next frame";
}

TEST_F(ScriptDriverTest, WaitAdvancesTheClockInFramesOfASixtieth) {
  const auto before = engine::Time::frameCount;
  EXPECT_EQ(Run("wait 0.5\n"), 0) << error;
  EXPECT_EQ(engine::Time::frameCount - before, 30);
}

TEST_F(ScriptDriverTest, UntilStopsAtTheFrameTheObjectAppears) {
  // The quit dialog opens a frame after the back key; until must return then, not at its limit.
  const auto before = engine::Time::frameCount;
  EXPECT_EQ(Run("back\nuntil OkButton 5\n"), 0) << error;
  EXPECT_TRUE(MessageScript::openMessage);
  // The limit of 5 s would be 300 frames, so fewer than 60 shows that the wait ended early.
  EXPECT_LT(engine::Time::frameCount - before, 60);
}

TEST_F(ScriptDriverTest, DumpWritesTheSnapshot) {
  const auto file = Temp("dump.json");
  // A value planted in the live store, looked up in the dump below.
  store.SetString("k", "v");
  EXPECT_EQ(Run("back\nwait 0.2\ndump " + file.string() + "\n"), 0) << error;
  std::ifstream in(file);
  const auto snap = nlohmann::json::parse(in);
  EXPECT_EQ(snap["scene"], "Menu");
  EXPECT_EQ(snap["dialog"]["open"], true);
  EXPECT_EQ(snap["dialog"]["id"], "QuitGame");
  EXPECT_EQ(snap["dialog"]["text"], "میخواهی از بازی خارج شوی؟");
  EXPECT_EQ(snap["store"]["k"], "v");
  const auto& active = snap["active"];
  EXPECT_NE(std::find(active.begin(), active.end(), MessagePanelView::kOk), active.end());
  // The quit dialog has no close button, which is also why "answer close" is a bad line in the
  // first test.
  EXPECT_EQ(std::find(active.begin(), active.end(), MessagePanelView::kClose), active.end());
  std::filesystem::remove(file);
}

TEST_F(ScriptDriverTest, AnswerPressesTheDialogButtonThroughThePointer) {
  EXPECT_EQ(Run("back\nwait 0.5\nanswer cancel\n"), 0) << error;
  EXPECT_FALSE(MessageScript::openMessage);
  EXPECT_EQ(LogCount("[Message ID [QuitGame] Respond ID [-1] "), 1);
  // "tap Nothing" would be a bad line with status 1, so status 0 shows that the lines after the
  // quit are not run.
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
    ScriptDriver driver(*engine, [this, &away] {
      // Pushed before the tick, so the stray move is waiting in every frame, including those
      // between the tap's press and release.
      backend.Push(away);
      engine->Tick(ScriptDriver::kFrame);
    });
    std::istringstream in("back\nwait 0.5\ntap CancelButton\n");
    EXPECT_EQ(driver.Run(in, "test.txt", error), 0) << error;
    EXPECT_FALSE(MessageScript::openMessage) << "the tap pressed the button";
  }
  // Checked after the block has destroyed the driver; the flag belongs to the engine and would
  // otherwise stay set beyond the script.
  EXPECT_FALSE(engine->backendPointerIgnored) << "the window's pointer is the player's again after the script";
}

}  // namespace

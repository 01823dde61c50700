#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/input_event.h"
#include "platform/engine/math.h"

namespace engine {
class Engine;
class GameObject;
}

// Plays a script against the running game, one command a line (see the README): wait, tap, swipe,
// hold, release, until, back, answer, dump, screenshot, and the low-level ones of a recording: frame,
// pointer, key, text. A bad line stops the run with a message naming it.
class ScriptDriver {
 public:
  static constexpr float kFrame = 1.f / 60;

  // `step` runs one frame of kFrame seconds; `stepFor`, when given, one frame of any length, which
  // may follow an idle wait (the `frame` command of a recording).
  using StepFor = std::function<void(float seconds, bool afterIdleWait)>;
  ScriptDriver(engine::Engine& engine, std::function<void()> step, StepFor stepFor = {});
  ~ScriptDriver();
  ScriptDriver(const ScriptDriver&) = delete;
  ScriptDriver& operator=(const ScriptDriver&) = delete;

  // Key names of the `key` command: Back, Backspace, Enter, Left, Right, Escape.
  static std::string KeyName(engine::Key key);

  // Reads the line of a script's text that starts at `at` into `line`; where the next one starts,
  // or npos after the last. A UTF-8 byte-order mark before the first is dropped, and LF, CR LF or a
  // lone CR ends a line.
  static std::size_t ReadLine(std::string_view text, std::size_t at, std::string& line);

  // Once set, `dump` and `screenshot` write only inside these folders, and never through a link;
  // a relative name is taken inside the first.
  void ConfineOutputTo(std::vector<std::filesystem::path> folders) { outputFolders_ = std::move(folders); }

  // 0 when every line ran (or the game quit), 1 after the first bad line; `error` names it.
  int Run(std::istream& script, const std::string& scriptName, std::string& error);

 private:
  // Empty when the line ran; otherwise what went wrong.
  std::string Execute(const std::string& command, const std::string& argument);
  std::string Tap(engine::GameObject& target);
  // Without `lift` the finger stays down on the last letter until Release.
  std::string Swipe(const std::string& text, bool lift);
  std::string Release();
  // Why the circle did not take the letter at `at`.
  std::string WhyNotTaken(engine::Vec2 at);
  std::string Abandon(const std::string& problem);
  engine::GameObject* FindActive(const std::string& name) const;
  // The file a `dump` or `screenshot` line may write, or none with the reason.
  std::optional<std::filesystem::path> OutputFile(const std::string& name, std::string& why) const;
  void Frames(int count);

  // The low-level commands of a recording; empty when the line ran.
  std::string ExecuteRecorded(const std::string& command, const std::string& argument);

  engine::Engine& engine_;
  std::function<void()> step_;
  StepFor stepFor_;
  std::optional<engine::Vec2> held_;
  std::vector<std::filesystem::path> outputFolders_;
};

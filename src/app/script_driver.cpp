/*
 * Drives the running game from a text script, one command to a line. Run reads and splits the
 * lines, Execute carries out one command, and Frames moves the game on by calling the step
 * function given at construction. Input is only injected into the engine's queue, so a command
 * that injects must step frames before the game can react to it. Commands report by string: empty
 * means success, and any other text is the problem that Run turns into an error naming script and
 * line.
 */
#include "app/script_driver.h"

#include <cmath>
#include <fstream>

#include "app/snapshot.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace {
// The carriage return is in the set so that scripts with Windows line ends read the same. Text of
// blanks alone gives an empty string.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}
}  // namespace

ScriptDriver::ScriptDriver(engine::Engine& engine, std::function<void()> step)
    : engine_(engine), step_(std::move(step)) {}

// Returns 1 at the first command that fails and leaves the rest unread; `error` is written only
// then. The end of the script and a quit both return 0.
int ScriptDriver::Run(std::istream& script, const std::string& scriptName, std::string& error) {
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    // Only the first blank splits, so an object's name may hold spaces: "tap Play Button" gives
    // "tap" and "Play Button". Without a blank, `space` is npos and the whole line is the command.
    const auto space = line.find_first_of(" \t");
    const std::string command = line.substr(0, space);
    const std::string argument = space == std::string::npos ? "" : Trim(line.substr(space));
    const std::string problem = Execute(command, argument);
    if (!problem.empty()) {
      error = scriptName + ":" + std::to_string(number) + ": " + problem + " (in \"" + line + "\")";
      return 1;
    }
    if (engine_.quitRequested()) return 0;
  }
  return 0;
}

void ScriptDriver::Frames(int count) {
  // Quit is tested before each step, so a long wait ends as soon as the game asks to stop.
  for (int i = 0; i < count && !engine_.quitRequested(); ++i) step_();
}

// A name with a slash is tried as a path from the root first, then as a plain name under each
// child. The search ends at the first match, and an inactive match counts as none for that root.
// The active scene goes before the persistent one.
engine::GameObject* ScriptDriver::FindActive(const std::string& name) const {
  auto search = [&](engine::GameObject& root) -> engine::GameObject* {
    engine::GameObject* found = name.find('/') != std::string::npos ? root.Find(name) : nullptr;
    if (!found)
      for (auto& c : root.children())
        if ((found = c->FindInChildren(name, false))) break;
    return found && found->activeInHierarchy() ? found : nullptr;
  };
  if (engine::Scene* scene = engine_.scenes().Active())
    if (engine::GameObject* o = search(scene->Root())) return o;
  return search(engine_.scenes().Persistent().Root());
}

std::string ScriptDriver::Tap(engine::GameObject& target) {
  // The position is read once, before any frame runs: the press may move or destroy the target,
  // and the release must still land on the same point. Press and release get a frame each so that
  // the game sees them apart.
  const engine::Vec2 at = target.WorldPosition();
  engine_.Inject({engine::InputEvent::Kind::PointerDown, at, {}, engine::Key::None});
  Frames(1);
  engine_.Inject({engine::InputEvent::Kind::PointerUp, at, {}, engine::Key::None});
  Frames(1);
  return {};
}

std::string ScriptDriver::Execute(const std::string& command, const std::string& argument) {
  if (command == "wait") {
    char* end = nullptr;
    const double seconds = std::strtod(argument.c_str(), &end);
    // "2s" fails because strtod stops at the "s"; the negated comparison also refuses NaN, and the
    // upper limit of a day bounds the number of frames cast to int below.
    if (argument.empty() || *end != '\0' || !(seconds >= 0) || seconds > 24 * 3600)
      return "wait: expected a number of seconds";
    Frames(static_cast<int>(std::lround(seconds / kFrame)));
    return {};
  }
  if (command == "tap") {
    if (argument.empty()) return "tap: expected the name of an object";
    engine::GameObject* target = FindActive(argument);
    if (!target) return "tap: no active object named '" + argument + "'";
    return Tap(*target);
  }
  if (command == "swipe") {
    if (argument.empty()) return "swipe: expected the letters to spell";
    return "swipe: this screen has no letter circle";
  }
  if (command == "back") {
    if (!argument.empty()) return "back: takes no argument";
    engine_.Inject({engine::InputEvent::Kind::Back, {}, {}, engine::Key::None});
    Frames(1);
    return {};
  }
  if (command == "answer") {
    MessageScript* messages = MessageScript::Core;
    if (!messages || !messages->messagePanel || !MessageScript::openMessage) return "answer: no dialog is open";
    ItemScript& panel = *messages->messagePanel;
    // An unknown word gives null here just as a missing button does; the two are told apart by the
    // next check, which must come before the test for null.
    engine::Button* button = argument == "ok"       ? panel.buttonItem
                             : argument == "cancel" ? panel.buttonItem2
                             : argument == "close"  ? (panel.extraButtonItem.empty() ? nullptr : panel.extraButtonItem[0])
                                                    : nullptr;
    if (argument != "ok" && argument != "cancel" && argument != "close") return "answer: expected ok, cancel or close";
    // A tap goes to a position on the screen, not to the button itself, so tapping a hidden button
    // would press whatever lies there.
    if (!button || !button->gameObject().activeInHierarchy()) return "answer: the dialog shows no '" + argument + "' button";
    return Tap(button->gameObject());
  }
  if (command == "dump") {
    if (argument.empty()) return "dump: expected a file name";
    std::ofstream out(argument);
    out << Snapshot::Take().dump(2) << "\n";
    // A file that failed to open keeps the stream in its failed state, so this one test covers
    // opening and writing.
    if (!out) return "dump: cannot write '" + argument + "'";
    return {};
  }
  if (command == "screenshot") {
    if (argument.empty()) return "screenshot: expected a file name";
    if (!engine_.backend().Capture(argument)) return "screenshot: cannot write '" + argument + "'";
    return {};
  }
  return "unknown command '" + command + "'";
}

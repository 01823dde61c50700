/*
 * Plays a text script against the engine: Run splits it into lines, Execute picks the command, and
 * the first problem stops the run with its line number. Commands return an empty string on success
 * and a message otherwise. Commands such as tap, swipe and until look at the live scene and run
 * the frames they need, while recorded ones inject bare events and leave time to the frame lines.
 * A held swipe is the state that outlives a command: hold sets held_, and release lifts the finger
 * there.
 */
#include "app/driver/script_driver.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/core/message_panel_view.h"
#include "app/driver/snapshot.h"
#include "board/circle_word_script.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/graphic.h"
#include "platform/engine/pointer_handler.h"
#include "platform/engine/utf8.h"
#include "screen/game_manager.h"

namespace {
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// The object whose handler takes a press on `object`, as the pointer dispatch finds it.
const engine::GameObject* HandlerOwner(const engine::GameObject* object) {
  for (const engine::GameObject* o = object; o; o = o->parent())
    for (const auto& c : o->components())
      if (dynamic_cast<const engine::PointerHandler*>(c.get()) && c->enabled()) return o;
  return nullptr;
}

// An object counts as inside itself.
bool IsInside(const engine::GameObject* object, const engine::GameObject& ancestor) {
  for (; object; object = object->parent())
    if (object == &ancestor) return true;
  return false;
}

// A name, or a path of names A/B; "/", "A/" or "A//B" name nothing a press could reach.
bool IsNameOrPath(const std::string& name) {
  return !name.empty() && name.front() != '/' && name.back() != '/' && name.find("//") == std::string::npos;
}

// Stream formatting drops trailing zeros: 10 prints as 10, where std::to_string would give
// 10.000000.
std::string FormatSeconds(double seconds) {
  std::ostringstream out;
  out << seconds;
  return out.str();
}
}  // namespace

ScriptDriver::ScriptDriver(engine::Engine& engine, std::function<void()> step, StepFor stepFor)
    : engine_(engine), step_(std::move(step)), stepFor_(std::move(stepFor)) {
  // The destructor sets this back to false, whatever it was before.
  engine_.backendPointerIgnored = true;
}

ScriptDriver::~ScriptDriver() { engine_.backendPointerIgnored = false; }

namespace {
constexpr std::pair<engine::Key, const char*> kKeys[] = {{engine::Key::Backspace, "Backspace"},
                                                         {engine::Key::Enter, "Enter"},
                                                         {engine::Key::Left, "Left"},
                                                         {engine::Key::Right, "Right"},
                                                         {engine::Key::Escape, "Escape"}};

// A number that is the whole of `text`, and finite.
std::optional<float> ParseNumber(const std::string& text) {
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  // The empty text needs its own test, because strtof then stops at the terminator and *end alone
  // would accept it. The finite test turns away inf, nan and overflow such as 1e99.
  if (text.empty() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}
}  // namespace

std::string ScriptDriver::KeyName(engine::Key key) {
  for (const auto& [k, name] : kKeys)
    if (k == key) return name;
  return "None";
}

std::string ScriptDriver::ExecuteRecorded(const std::string& command, const std::string& argument) {
  using Kind = engine::InputEvent::Kind;
  if (command == "frame") {
    std::istringstream words(argument);
    std::string length, mark, extra;
    // Words that are missing stay empty and a surplus one lands in extra, so one condition covers
    // both too few and too many.
    words >> length >> mark >> extra;
    const std::optional<float> seconds = ParseNumber(length);
    if (!seconds || *seconds < 0 || *seconds > 10 || (!mark.empty() && mark != "idle") || !extra.empty())
      return "frame: expected the frame's length in seconds, then nothing or idle";
    if (!stepFor_) return "frame: this run cannot play frames of any length";
    stepFor_(*seconds, mark == "idle");
    return {};
  }
  if (command == "pointer") {
    std::istringstream words(argument);
    std::string phase, x, y, extra;
    words >> phase >> x >> y >> extra;
    const std::optional<float> px = ParseNumber(x), py = ParseNumber(y);
    // An unknown phase falls through to PointerMove here, but the next test rejects it before
    // anything is injected.
    const Kind kind = phase == "down" ? Kind::PointerDown : phase == "up" ? Kind::PointerUp : Kind::PointerMove;
    if ((phase != "down" && phase != "move" && phase != "up") || !px || !py || !extra.empty())
      return "pointer: expected down, move or up and a point X Y in canvas units";
    // No frame runs here, unlike in tap: a recorded frame may hold several events, and the frame
    // line after them plays them together.
    engine_.Inject({kind, {*px, *py}, {}, engine::Key::None});
    return {};
  }
  if (command == "key") {
    // Back is an event kind of its own and not a key, so it is absent from kKeys.
    if (argument == "Back") {
      engine_.Inject({Kind::Back, {}, {}, engine::Key::None});
      return {};
    }
    for (const auto& [key, name] : kKeys)
      if (argument == name) {
        engine_.Inject({Kind::KeyDown, {}, {}, key});
        return {};
      }
    return "key: expected Back, Backspace, Enter, Left, Right or Escape";
  }
  if (command == "app") {
    if (argument != "pause" && argument != "resume") return "app: expected pause or resume";
    engine_.Inject({argument == "pause" ? Kind::Pause : Kind::Resume, {}, {}, engine::Key::None});
    return {};
  }
  // text
  const nlohmann::json text = nlohmann::json::parse(argument, nullptr, false);
  if (!text.is_string()) return "text: expected the text as a quoted string";
  engine_.Inject({Kind::Text, {}, text.get<std::string>(), engine::Key::None});
  return {};
}

std::size_t ScriptDriver::ReadLine(std::string_view text, std::size_t at, std::string& line) {
  // A UTF-8 byte order mark is skipped at the very start only; left in, it would become part of
  // the first command or hide a leading '#'.
  if (at == 0 && text.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
  if (at >= text.size()) return std::string_view::npos;
  const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
  line.assign(text.substr(at, end - at));
  // Returns where the next line starts. In "a\r\nb" the line ends at 1 and the next starts at 3;
  // with a lone \n it would be 2. After the last line the result is at or past the size, so the
  // next call returns npos, and a final line break adds no empty line.
  return end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
}

int ScriptDriver::Run(std::istream& script, const std::string& scriptName, std::string& error) {
  const std::string text((std::istreambuf_iterator<char>(script)), std::istreambuf_iterator<char>());
  std::string line;
  int number = 0;
  for (std::size_t at = ReadLine(text, 0, line); at != std::string_view::npos; at = ReadLine(text, at, line)) {
    // Blank lines and comments count too, so the number in an error matches the one an editor
    // shows.
    ++number;
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    const auto space = line.find_first_of(" \t");
    const std::string command = line.substr(0, space);
    const std::string argument = space == std::string::npos ? "" : Trim(line.substr(space));
    // A file name would end at the NUL unseen, and a name or a word would never match.
    const std::string problem =
        line.find('\0') != std::string::npos ? "the line holds a NUL byte" : Execute(command, argument);
    if (!problem.empty()) {
      // The message shows NUL bytes as spaces, so that it is not cut short where it is printed as
      // a C string.
      std::string shown = line;
      std::replace(shown.begin(), shown.end(), '\0', ' ');
      error = scriptName + ":" + std::to_string(number) + ": " + problem + " (in \"" + shown + "\")";
      return 1;
    }
    // A quit asked for by the game is a normal end: the lines left are not run and the result is
    // still 0.
    if (engine_.quitRequested()) return 0;
  }
  return 0;
}

void ScriptDriver::Frames(int count) {
  // Checked before each step, so a long wait stops as soon as a quit is requested.
  for (int i = 0; i < count && !engine_.quitRequested(); ++i) step_();
}

// A name, or a path "A/B/C" whose first step is the first active object named A anywhere.
engine::GameObject* ScriptDriver::FindActive(const std::string& name) const {
  const auto slash = name.find('/');
  const std::string first = name.substr(0, slash);
  auto search = [&](engine::GameObject& root) -> engine::GameObject* {
    engine::GameObject* found = nullptr;
    for (auto& c : root.children())
      if ((found = c->FindInChildren(first, false))) break;
    // The rest of the path is looked up under this one match. If that fails or ends at an inactive
    // object, the search moves on to the persistent scene and does not try a second object of the
    // same name.
    if (found && slash != std::string::npos) found = found->Find(std::string_view(name).substr(slash + 1));
    return found && found->activeInHierarchy() ? found : nullptr;
  };
  if (engine::Scene* scene = engine_.scenes().active())
    if (engine::GameObject* o = search(scene->root())) return o;
  return search(engine_.scenes().persistent().root());
}

// Presses the target's world position through the ordinary input path, after checking that the
// press would arrive. A failed check returns before anything is injected, so the game is left as
// it was.
std::string ScriptDriver::Tap(engine::GameObject& target) {
  const engine::Vec2 at = target.WorldPosition();
  // A press that another object takes would be lost without a word; say so instead.
  if (const engine::GameObject* cover = engine_.CoverAt(target, at))
    return "tap: '" + target.name() + "' is covered by " + Snapshot::CoverName(*cover);
  // Out of its list's view (scrolled away) the press lands on whatever is there, or on nothing.
  const engine::Graphic* hit = engine_.RaycastGraphic(at);
  const engine::GameObject* pressed = hit ? &hit->gameObject() : nullptr;
  // The hit need not be the target itself. When the target is a label on a button and the ray
  // meets the button's face, both have the button as handler owner, and the press counts as
  // reaching it.
  if (!pressed || !(IsInside(pressed, target) || HandlerOwner(pressed) == HandlerOwner(&target)))
    return "tap: a press at '" + target.name() + "' does not reach it (is it scrolled out of view?)";
  // Down and up get a frame each, so the game sees the press held before it ends.
  engine_.Inject({engine::InputEvent::Kind::PointerDown, at, {}, engine::Key::None});
  Frames(1);
  engine_.Inject({engine::InputEvent::Kind::PointerUp, at, {}, engine::Key::None});
  Frames(1);
  return {};
}

// Letters count once per entry, so between two letters the finger visits a point outside every
// letter: the midpoint when it is clear, else the circle's centre.
std::string ScriptDriver::Swipe(const std::string& text, bool lift) {
  // Spells the text by dragging across the letter circle. The whole path is worked out before the
  // first press, so a missing letter fails with no finger down; once the finger is down, each
  // failure goes through Abandon, which lifts it.
  GameManager* gm = GameManager::Core;
  std::vector<CircleWordScript*> letters;
  if (gm)
    for (CircleWordScript* letter : gm->letterCircle.circleWords)
      if (letter && letter->wRe && letter->IsActiveAndEnabled()) letters.push_back(letter);
  const std::string command = lift ? "swipe" : "hold";
  if (letters.empty()) return command + ": this screen has no letter circle";
  if (gm->letterCircle.rearrangeCircleWord) return command + ": the letters are still being placed";

  std::vector<engine::Vec2> path;
  for (char32_t c : engine::utf8::Decode(text)) {
    // The circle holds plain alef where a word is written with alef madda.
    const std::string wanted = engine::utf8::Encode(c == U'\u0622' ? U'\u0627' : c);
    // A letter that is used is set to null below, so a word with a double letter needs two of it
    // on the circle; the null test keeps used ones from matching again.
    auto free = std::find_if(letters.begin(), letters.end(),
                             [&](CircleWordScript* l) { return l && l->GetWord() == wanted; });
    if (free == letters.end()) return command + ": no free letter '" + wanted + "' on the circle";
    path.push_back((*free)->wRe->WorldPosition());
    *free = nullptr;
  }
  const engine::Vec2 centre =
      gm->letterCircle.circleWordParent ? gm->letterCircle.circleWordParent->WorldPosition() : path.front();
  // A point is clear when no collider of the "Words" layer lies under it.
  auto clear = [&](engine::Vec2 p) { return engine_.HitTestColliders(p, "Words") == nullptr; };

  using Kind = engine::InputEvent::Kind;
  engine_.Inject({Kind::PointerDown, path.front(), {}, engine::Key::None});
  Frames(1);
  // Kept equal to the last letter reached, because Release lifts the finger at this point.
  held_ = path.front();
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0) {
      const engine::Vec2 middle = engine::Vec2::Lerp(path[i - 1], path[i], 0.5f);
      // For the path A, B, C this visits A, a gap, B, a gap, C. The centre is tested as well,
      // since a letter lying there would be entered by mistake.
      const engine::Vec2 gap = clear(middle) ? middle : centre;
      if (!clear(gap)) return Abandon(command + ": no clear point between the letters");
      engine_.Inject({Kind::PointerMove, gap, {}, engine::Key::None});
      Frames(1);
      engine_.Inject({Kind::PointerMove, path[i], {}, engine::Key::None});
      Frames(1);
      held_ = path[i];
    }
    // A letter the circle ignored would make the rest spell another word than the script says.
    const GameManager* now = GameManager::Core;
    // The count must keep step with the path: after the third letter, i is 2 and three letters
    // must be selected.
    if (!now || now->letterCircle.circleSelectNumber != static_cast<int>(i) + 1)
      return Abandon(command + ": letter " + std::to_string(i + 1) + " of '" + text + "' was not taken: " +
                     WhyNotTaken(path[i]));
  }
  // For hold, held_ stays set, and Execute refuses another swipe or hold until a release.
  return lift ? Release() : std::string();
}

// Looks for the reason after the fact, from the state as it is now. The order matters: the first
// condition that holds is reported, and the last line is what remains when none does.
std::string ScriptDriver::WhyNotTaken(engine::Vec2 at) {
  const GameManager* gm = GameManager::Core;
  if (!gm) return "the screen changed";
  if (engine::GameObject* letter = engine_.HitTestColliders(at, "Words"))
    if (const engine::GameObject* cover = engine_.CoverAt(*letter, at)) return "covered by " + Snapshot::CoverName(*cover);
  if (gm->openHiddenBookPanel) return "the circle is blocked while a panel is open";
  if (gm->letterCircle.rearrangeCircleWord) return "the letters are being rearranged";
  if (gm->letterCircle.completedLevelNow) return "the level is solved";
  return "the circle took another letter";
}

// Lifts the finger so that the game is not left with a press no line will end.
std::string ScriptDriver::Abandon(const std::string& problem) {
  Release();
  return problem;
}

std::string ScriptDriver::Release() {
  if (!held_) return "release: no swipe is held";
  engine_.Inject({engine::InputEvent::Kind::PointerUp, *held_, {}, engine::Key::None});
  // Cleared before the frame runs, so a second release reports that nothing is held.
  held_.reset();
  Frames(1);
  return {};
}

std::string ScriptDriver::Execute(const std::string& command, const std::string& argument) {
  if (command == "wait") {
    char* end = nullptr;
    const double seconds = std::strtod(argument.c_str(), &end);
    // Written as !(seconds >= 0) so that NaN fails too; the upper bound also stops infinity and
    // keeps the frame count within an int.
    if (argument.empty() || *end != '\0' || !(seconds >= 0) || seconds > 24 * 3600)
      return "wait: expected a number of seconds";
    // Rounds to whole frames, so a wait shorter than half a frame runs none.
    Frames(static_cast<int>(std::lround(seconds / kFrame)));
    return {};
  }
  if (command == "tap") {
    if (!IsNameOrPath(argument)) return "tap: expected the name of an object or a path A/B";
    engine::GameObject* target = FindActive(argument);
    if (!target) return "tap: no active object named '" + argument + "'";
    return Tap(*target);
  }
  if (command == "swipe" || command == "hold") {
    if (argument.empty()) return command + ": expected the letters to spell";
    // A second press would overwrite held_, and the first one could no longer be released at its
    // own point.
    if (held_) return command + ": a held swipe must be released first";
    return Swipe(argument, command == "swipe");
  }
  if (command == "release") {
    if (!argument.empty()) return "release: takes no argument";
    return Release();
  }
  if (command == "until") {
    std::istringstream words(argument);
    std::string name, limit, extra;
    words >> name >> limit >> extra;
    char* end = nullptr;
    // Without a limit, end stays null and the check of the number is skipped; the wait is then 10
    // seconds.
    const double seconds = limit.empty() ? 10 : std::strtod(limit.c_str(), &end);
    if (!IsNameOrPath(name) || !extra.empty() || (end && *end != '\0') || !(seconds > 0) || seconds > 3600)
      return "until: expected the name of an object and at most a number of seconds";
    // The first look comes before any frame, so an object that is already active costs no waiting
    // beyond the one settling frame.
    for (int frame = 0; frame * kFrame <= seconds; ++frame) {
      if (FindActive(name)) {
        // One more frame, so that layouts have placed what just appeared.
        Frames(1);
        return {};
      }
      Frames(1);
      // Not a problem: Run sees the same quit and ends the script with 0.
      if (engine_.quitRequested()) return {};
    }
    return "until: no active object named '" + name + "' after " + FormatSeconds(seconds) + " s";
  }
  if (command == "back") {
    if (!argument.empty()) return "back: takes no argument";
    engine_.Inject({engine::InputEvent::Kind::Back, {}, {}, engine::Key::None});
    Frames(1);
    return {};
  }
  if (command == "pause" || command == "resume") {
    if (!argument.empty()) return command + ": takes no argument";
    // Shares the recorded app command, then plays the frame that command leaves to the script.
    const std::string problem = ExecuteRecorded("app", command);
    Frames(1);
    return problem;
  }
  if (command == "answer") {
    MessageScript* messages = MessageScript::Core;
    if (!messages || !messages->messagePanel || !MessageScript::openMessage) return "answer: no dialog is open";
    const char* name = argument == "ok"       ? MessagePanelView::kOk
                       : argument == "cancel" ? MessagePanelView::kCancel
                       : argument == "close"  ? MessagePanelView::kClose
                                              : nullptr;
    if (!name) return "answer: expected ok, cancel or close";
    // Searched inside the message panel only, so a button of the same name elsewhere on the screen
    // is not pressed.
    engine::GameObject* button = messages->messagePanel->gameObject().FindInChildren(name);
    if (!button || !button->activeInHierarchy()) return "answer: the dialog shows no '" + argument + "' button";
    // Goes through Tap, so a covered button is reported, with a message that starts with "tap:"
    // and not "answer:".
    return Tap(*button);
  }
  if (command == "frame" || command == "pointer" || command == "key" || command == "text" || command == "app")
    return ExecuteRecorded(command, argument);
  if (command == "dump" || command == "screenshot") {
    if (argument.empty()) return command + ": expected a file name";
    std::string why;
    const std::optional<std::filesystem::path> file = OutputFile(argument, why);
    if (!file) return command + ": will not write '" + argument + "': " + why;
    if (command == "screenshot") {
      if (!engine_.backend().Capture(file->string())) return "screenshot: cannot write '" + argument + "'";
      return {};
    }
    std::ofstream out(*file);
    // A saved value that is not UTF-8 shows replaced, rather than aborting the dump.
    out << Snapshot::Take().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // Tested after writing, so a file that could not be opened is reported here as well.
    if (!out) return "dump: cannot write '" + argument + "'";
    return {};
  }
  return "unknown command '" + command + "'";
}

// Decides where a dump or screenshot may go. With no output folders set, the name is used as
// given; otherwise the result is a path whose real folder is one of them or lies below one.
std::optional<std::filesystem::path> ScriptDriver::OutputFile(const std::string& name, std::string& why) const {
  namespace fs = std::filesystem;
  if (outputFolders_.empty()) return fs::path(name);
  std::error_code ec;
  // A relative name is taken from the first output folder; an absolute one must still pass the
  // check against all of them.
  fs::path file = fs::path(name).is_absolute() ? fs::path(name) : outputFolders_.front() / name;
  // Through the real folder it lies in, so that a link on the way cannot lead out.
  const fs::path folder = fs::canonical(file.parent_path(), ec);
  if (ec || file.filename().empty() || file.filename() == "." || file.filename() == "..") {
    why = "no such folder, or no file name";
    return std::nullopt;
  }
  file = folder / file.filename();
  // symlink_status looks at the link and not at its target, so a link is refused even when it
  // points to a regular file. A file that does not exist yet passes.
  const fs::file_status status = fs::symlink_status(file, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    why = "it is a link or not a regular file";
    return std::nullopt;
  }
  for (const fs::path& allowed : outputFolders_) {
    const fs::path root = fs::canonical(allowed, ec);
    // An output folder that cannot be resolved is passed over, and the others still count.
    if (ec) continue;
    // Compared step by step, not as text. For the root /out, the folder /out gives "." and /out/a
    // gives "a", both accepted; /outer gives "../outer" and is refused, though it begins with the
    // same letters.
    const fs::path inside = folder.lexically_relative(root);
    if (!inside.empty() && *inside.begin() != "..") return file;
  }
  why = "it lies outside the folders this run writes in";
  return std::nullopt;
}

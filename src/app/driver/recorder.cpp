/*
 * Turns input events into driver script lines and puts them in a file whose descriptor the
 * recorder owns until its destructor closes it. Create writes the header at once; after that Input
 * gathers lines in memory, and EndFrame adds the frame's length and hands the whole block to
 * Write. An event must therefore be passed to Input before the EndFrame of the frame it belongs
 * to, since a replay plays the lines above a frame line in that frame.
 */
#include "app/driver/recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "app/driver/script_driver.h"

namespace {
// Enough digits that a float read back is the same float.
std::string Number(float value) {
  char text[32];
  // The longest result, such as -1.17549435e-38, takes 15 characters, so the buffer has room to
  // spare.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}
}  // namespace

std::unique_ptr<Recorder> Recorder::Create(const std::filesystem::path& file, const std::vector<std::string>& flags,
                                           std::string& error) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write the recording '" + file.string() + "': " + std::strerror(errno);
    return nullptr;
  }
  // From here the destructor closes the descriptor on every way out. The constructor is private,
  // which rules out make_unique.
  std::unique_ptr<Recorder> recorder(new Recorder(fd));
  std::string name = file.filename().string();
  // Quoted for the shell when it is more than plain letters.
  if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-+") != std::string::npos) {
    std::string quoted = "'";
    // A quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
    // opens them again: it's becomes 'it'\''s'.
    for (char c : name) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    name = quoted + "'";
  }
  std::string header = "# A recorded run of niso; replay it with: niso --script " + name + "\n";
  header += "#!";
  for (const std::string& flag : flags) header += " " + flag;
  recorder->Write(header + "\n");
  return recorder;
}

Recorder::~Recorder() { ::close(fd_); }

std::string Recorder::LineOf(const engine::InputEvent& e) {
  using Kind = engine::InputEvent::Kind;
  const std::string at = " " + Number(e.position.x) + " " + Number(e.position.y);
  switch (e.kind) {
    case Kind::PointerDown:
      return "pointer down" + at;
    case Kind::PointerMove:
      return "pointer move" + at;
    case Kind::PointerUp:
      return "pointer up" + at;
    case Kind::Back:
      return "key Back";
    case Kind::KeyDown:
      return e.key == engine::Key::None ? "" : "key " + ScriptDriver::KeyName(e.key);
    case Kind::Text:
      // As a JSON string, so that spaces and any character survive the line.
      return "text " + nlohmann::json(e.text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    case Kind::Pause:
      return "app pause";
    case Kind::Resume:
      return "app resume";
    case Kind::Quit:
      return "";
  }
  return "";
}

void Recorder::Input(const engine::InputEvent& event) {
  const std::string line = LineOf(event);
  if (!line.empty()) pending_ += line + "\n";
}

void Recorder::EndFrame(float seconds, bool afterIdleWait) {
  pending_ += "frame " + Number(seconds) + (afterIdleWait ? " idle\n" : "\n");
  Write(pending_);
  pending_.clear();
}

void Recorder::Write(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // A write may take part of the text; the loop goes on from what was taken.
    const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      spdlog::error("[Record] the recording could not be written: {}", std::strerror(errno));
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

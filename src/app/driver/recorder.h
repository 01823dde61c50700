#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/input_event.h"

// Writes a run as a driver script while it is played: a header of the flags that fix the run, then
// each frame's input and its length ("pointer down X Y", "key Back", "text \"…\"", "frame S", "frame S idle"
// after a wait that nothing was owed in). Each
// frame is one write, so a run killed at any moment leaves a script that replays up to the kill.
class Recorder {
 public:
  // Creates FILE with the header lines (`flags` are its words, quoted where they hold a space); none,
  // with `error`, when it cannot be written.
  static std::unique_ptr<Recorder> Create(const std::filesystem::path& file, const std::vector<std::string>& flags,
                                          std::string& error);
  ~Recorder();

  void Input(const engine::InputEvent& event);
  void EndFrame(float seconds, bool afterIdleWait = false);

  // The script line of an event (empty for one a script cannot replay, such as quitting).
  static std::string LineOf(const engine::InputEvent& event);

 private:
  explicit Recorder(int fd) : fd_(fd) {}
  void Write(const std::string& text);

  int fd_;
  std::string pending_;
};

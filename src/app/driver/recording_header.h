#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/settings.h"

// The "#!" lines at the top of a recorded script: the flags that fixed the run. A word in double
// quotes is a JSON string, so that a path may hold spaces; paths are relative to the recording's
// folder, the one base both the recorder and a replay read them against.
struct RecordingHeader {
  platform::RunOptions flags;
  bool present = false;  // the script is a recording: what it names is a stranger's

  // The header of the script at `script` whose text is `text`. Only the flags `given` leaves unset
  // are taken, and the paths among them (--data-from, --content, --settings) must lie inside the
  // script's folder, through no link. None, with `error`, for a bad header.
  static std::optional<RecordingHeader> Read(const std::string& script, const std::string& text,
                                             const platform::RunOptions& given, std::string& error);

  // A value as a header word: as it is, or quoted when it holds a space or a quote.
  static std::string Word(const std::string& value);
  // A path as a header gives it: relative to the recording's folder (absolute on another root).
  static std::string Path(const std::string& path, const std::filesystem::path& recordingFolder);
};

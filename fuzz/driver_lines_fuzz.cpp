// The driver's lines, and the flags of a recording's "#!" header, over a game with no scene loaded.
// Lines that would write files (dump, screenshot) are left out: a fuzzer must not write where it likes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver/script_driver.h"
#include "fuzz_quiet.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/settings.h"

namespace {

struct World {
  engine::HeadlessBackend backend;
  engine::Engine engine{backend};
  World() { QuietLog(); }
};

// Frames past this only count: a long wait must not make one input take seconds.
constexpr int kTickedFrames = 600;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string script;
  std::vector<std::string> flags{"niso"};
  for (std::string line; std::getline(in, line);) {
    if (line.find("dump") != std::string::npos || line.find("screenshot") != std::string::npos) continue;
    if (line.rfind("#!", 0) == 0) {
      std::istringstream words(line.substr(2));
      for (std::string word; words >> word;) flags.push_back(word);
    }
    script += line + "\n";
  }
  int code = 0;
  std::string message;
  platform::RunOptions::Parse(flags, code, message);

  int frames = 0;
  ScriptDriver driver(
      world.engine, [&] { if (++frames <= kTickedFrames) world.engine.Tick(ScriptDriver::kFrame); },
      [&](float seconds, bool) { if (++frames <= kTickedFrames) world.engine.Tick(seconds); });
  std::istringstream lines(script);
  std::string error;
  driver.Run(lines, "fuzz", error);
  return 0;
}

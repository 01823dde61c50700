// Running the niso program from a test, and reading the PNGs its driver writes.
#pragma once

#include <cairo.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace niso_test {

namespace fs = std::filesystem;

struct Result {
  int status;
  std::string output;
};

// Runs a shell command line; its standard output and error, and its exit status (-1 when it did not
// exit on its own).
inline Result RunCommand(const std::string& command) {
  Result r{-1, {}};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) r.output += buffer.data();
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// Runs `script` with `flags` over the data folder `data`; the script is written to `scriptFile`.
// Standard error is part of the output, so a bad script line shows in a failure message.
inline Result RunNiso(const fs::path& scriptFile, const std::string& script, const std::string& flags,
                      const fs::path& data) {
  std::ofstream(scriptFile) << script;
  return RunCommand(std::string(NISO_BINARY) + " " + flags + " --script " + scriptFile.string() + " --data-dir " +
                    data.string());
}

// Runs `command` in a shell and kills it with SIGKILL `killAfter` after its output first shows
// `mark`; without `killAfter` it runs to its end. How long it ran on after the mark.
inline std::chrono::duration<double> RunOnAfterMark(const std::string& command, const std::string& mark,
                                             std::optional<std::chrono::duration<double>> killAfter) {
  FILE* pipe = popen(("echo $$; exec " + command + " 2>&1").c_str(), "r");
  if (!pipe) return {};
  std::array<char, 1024> line{};
  const pid_t pid = fgets(line.data(), line.size(), pipe) ? std::atoi(line.data()) : 0;
  std::optional<std::chrono::steady_clock::time_point> marked;
  while (pid > 0 && fgets(line.data(), line.size(), pipe)) {
    if (marked || std::string_view(line.data()).find(mark) == std::string_view::npos) continue;
    marked = std::chrono::steady_clock::now();
    if (!killAfter) continue;
    std::this_thread::sleep_for(*killAfter);
    kill(pid, SIGKILL);
    break;
  }
  pclose(pipe);
  return marked ? std::chrono::steady_clock::now() - *marked : std::chrono::duration<double>{};
}

inline nlohmann::json LoadJson(const fs::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in, nullptr, false);
}

// A folder of its own for each test, under the system's temporary folder.
class NisoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("niso_program_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  Result Niso(const std::string& script, const std::string& flags) {
    return RunNiso(dir / "script.txt", script, flags, dir / "data");
  }

  fs::path dir;
};

using Rgb = std::array<int, 3>;

// A box in canvas units (720 x 1280, origin at the top left).
struct Rect {
  float x0, y0, x1, y1;
  static Rect Around(float cx, float cy, float halfWidth, float halfHeight) {
    return {cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight};
  }
};

// A screenshot; the window shows the canvas scaled to fit, centred.
struct Png {
  explicit Png(const fs::path& p) : surface(cairo_image_surface_create_from_png(p.c_str())) {}
  ~Png() { cairo_surface_destroy(surface); }
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;

  bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface); }
  int height() const { return cairo_image_surface_get_height(surface); }
  float scale() const { return std::min(width() / 720.f, height() / 1280.f); }
  float left() const { return (width() - 720 * scale()) / 2; }
  float top() const { return (height() - 1280 * scale()) / 2; }

  Rgb Pixel(int px, int py) const {
    px = std::clamp(px, 0, width() - 1);
    py = std::clamp(py, 0, height() - 1);
    const auto* row = cairo_image_surface_get_data(surface) + py * cairo_image_surface_get_stride(surface);
    const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[px];
    return {int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF)};
  }
  // r, g, b of the pixel under a canvas point.
  Rgb AtCanvas(float x, float y) const {
    return Pixel(static_cast<int>(left() + x * scale()), static_cast<int>(top() + y * scale()));
  }
  // The image pixels under a canvas box, as [x0, x1) x [y0, y1).
  std::array<int, 4> PixelsOf(const Rect& r) const {
    auto px = [&](float x) { return std::clamp(static_cast<int>(left() + x * scale()), 0, width()); };
    auto py = [&](float y) { return std::clamp(static_cast<int>(top() + y * scale()), 0, height()); };
    return {px(r.x0), py(r.y0), px(r.x1), py(r.y1)};
  }
  // How many image pixels under the canvas box pass `test`.
  template <class Test>
  int Count(const Rect& r, Test test) const {
    const auto [x0, y0, x1, y1] = PixelsOf(r);
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(Pixel(x, y)) ? 1 : 0;
    return n;
  }
  // The share of the canvas box's pixels that pass `test`.
  template <class Test>
  float Share(const Rect& r, Test test) const {
    const auto [x0, y0, x1, y1] = PixelsOf(r);
    const int all = std::max(1, (x1 - x0) * (y1 - y0));
    return static_cast<float>(Count(r, test)) / all;
  }

  cairo_surface_t* surface;
};

inline bool IsDarkInk(Rgb c) { return c[0] < 120 && c[1] < 100 && c[2] < 140; }
inline bool IsWhite(Rgb c) { return c[0] > 225 && c[1] > 225 && c[2] > 225; }
inline int Distance(Rgb a, Rgb b) { return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]); }

}  // namespace niso_test

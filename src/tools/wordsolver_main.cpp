// niso-wordsolver: the sub-word finder's tool screen in a window, or on the headless platform for
// a scripted run that ends with a screenshot.
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include <CLI/CLI.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/input_field.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/sdl_backend.h"
#include "tools/batch_search.h"
#include "tools/sub_word_finder.h"
#include "tools/word_solver.h"
#include "tools/word_solver_screen.h"

namespace {

// The headless run steps by a fixed sixtieth of a second, whatever time a frame really takes.
constexpr float kFrame = 1.f / 60;

// Answers the exit code: 0 when the search ended, 1 when the frame limit was reached first or the
// screenshot could not be written. A search that never started, such as one for a word of two
// characters, leaves busy() false and also gives 0.
int RunHeadless(engine::Engine& engine, WordSolver& solver, const std::string& screenshot) {
  // A frame per accepted word, and a margin for a whole batch.
  constexpr long kMaxFrames = 10'000'000;
  long frames = 0;
  while (solver.busy() && frames++ < kMaxFrames) engine.Tick(kFrame);
  engine.Tick(kFrame);  // lay out the rows of the last result
  if (!screenshot.empty() && !engine.backend().Capture(screenshot)) return 1;
  return solver.busy() ? 1 : 0;
}

void RunWindow(engine::Engine& engine) {
  using clock = std::chrono::steady_clock;
  // A sixtieth of a second in microseconds. A frame that took 5000 leaves 11667 to sleep; one that
  // took longer is followed by the next at once.
  constexpr auto kBudget = std::chrono::microseconds(16667);
  auto last = clock::now();
  while (!engine.quitRequested()) {
    const auto now = clock::now();
    // Each tick gets the real time since the start of the previous one, sleep included, so a slow
    // frame does not slow the screen's clock.
    engine.Tick(std::chrono::duration<float>(now - last).count());
    last = now;
    const auto spent = clock::now() - now;
    if (spent < kBudget) std::this_thread::sleep_for(kBudget - spent);
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"niso-wordsolver: every word of a list that the letters of a main word spell"};
  WordSolverScreen::Files files{SubWordFinder::PersianList(), BatchSearch::kListName, "."};
  bool headless = false, automatic = false;
  std::string word, screenshot;
  app.add_option("--dict", files.dictionary, "the word list (default: the Persian list of this machine)");
  app.add_option("--batch", files.batchList, "the batch list, one main word a line");
  app.add_option("--out", files.resultFolder, "the folder of the result files");
  app.add_option("--word", word, "search this main word at once");
  app.add_flag("--auto", automatic, "search the whole batch list at once");
  app.add_flag("--headless", headless, "no window: run the search, then quit");
  app.add_option("--screenshot", screenshot, "with --headless: write the screen as PNG at the end");
  // Returns from main by itself on a bad option or after printing the help.
  CLI11_PARSE(app, argc, argv);
  if (headless && word.empty() && !automatic) {
    std::cerr << "niso-wordsolver: --headless needs --word WORD or --auto\n";
    return 1;
  }

  // Declared before the engine that refers to it, and so destroyed after it.
  std::unique_ptr<engine::Backend> backend;
  try {
    if (headless) backend = std::make_unique<engine::HeadlessBackend>();
    else backend = std::make_unique<engine::SdlBackend>("niso-wordsolver");
  } catch (const std::exception& e) {
    std::cerr << "niso-wordsolver: " << e.what() << "\n";
    return 1;
  }
  engine::Engine engine(*backend);
  WordSolver* solver = nullptr;
  // Only registers the builder: solver stays null until the scene is built, and the captured
  // locals must outlive the engine's use of it.
  engine.scenes().Register("WordSolver", [&](engine::Scene& scene) { solver = &WordSolverScreen::Build(scene, files); });
  engine.scenes().LoadScene(0);
  engine.Tick(0);  // builds the screen
  engine.Tick(0);  // loads the dictionary
  // With both --auto and --word given, the batch wins and the word is ignored.
  if (automatic) solver->StartFindAuto();
  else if (!word.empty()) {
    // Shows the word in the field as if typed; the search itself takes the word from the next
    // call.
    solver->text_input->SetText(word);
    solver->StartFindInput(word);
  }
  if (headless) return RunHeadless(engine, *solver, screenshot);
  RunWindow(engine);
  return 0;
}

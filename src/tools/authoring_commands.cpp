/*
 * Turns the command line of the word tools into calls on the search, permutation and shuffle code.
 * Add registers the subcommands, which share one Options object that the parser fills. The
 * callback of the chosen one moves the log to standard error, runs its handler and stores the
 * handler's result as the exit code. Handlers check their arguments before the costly work, print
 * results to standard output and report failures through Fail. Counts arrive as text and are
 * parsed by the handlers.
 */
#include "tools/authoring_commands.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "platform/engine/random.h"
#include "platform/engine/utf8.h"
#include "tools/batch_search.h"
#include "tools/content_linter.h"
#include "tools/editor_shortcut.h"
#include "core/program.h"
#include "tools/sub_word_finder.h"
#include "tools/word_permute.h"

namespace {

// Standard output carries the result; the log goes beside it.
void LogToStandardError() {
  // Creating a second logger of this name would throw in spdlog, so a repeated call returns early.
  if (spdlog::get("wordtool")) return;
  spdlog::set_default_logger(spdlog::stderr_color_mt("wordtool"));
}

int Fail(const std::string& message) {
  std::cerr << "niso-wordtool: " << message << "\n";
  return 1;
}

// A whole number of at least `least`; none for anything else.
std::optional<int> ParseCount(const std::string& text, int least) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects trailing text: "12x" parses as 12 but stops at the x. Overflow and an
  // empty text come back as errors, and a leading plus sign is not accepted.
  if (error != std::errc() || end != text.data() + text.size() || value < least) return std::nullopt;
  return value;
}

std::optional<SubWordFinder> LoadFinder(const std::string& dict) {
  return SubWordFinder::Load(dict, SubWordFinder::PersianAlphabet());
}

struct Options {
  std::string word, file, folder, length, maxID, isDone, out;
  std::string dict = SubWordFinder::PersianList().string();
  std::optional<std::uint64_t> seed;
};

int RunFind(const Options& o) {
  // Counts characters and not bytes, since a Persian letter takes two bytes in UTF-8.
  if (engine::utf8::Length(o.word) <= 2) return Fail("find: the main word needs more than 2 characters");
  const std::optional<SubWordFinder> finder = LoadFinder(o.dict);
  if (!finder) return Fail("find: cannot read the word list '" + o.dict + "'");
  const std::vector<std::string> found = finder->Find(o.word);
  for (const std::string& w : found) std::cout << w << "\n";
  std::cout << found.size() << "\n";
  return 0;
}

int RunBatch(const Options& o) {
  const std::optional<SubWordFinder> finder = LoadFinder(o.dict);
  if (!finder) return Fail("batch: cannot read the word list '" + o.dict + "'");
  const std::optional<std::vector<std::string>> words = BatchSearch::ReadList(o.file);
  if (!words) return Fail("batch: cannot read the batch list '" + o.file + "'");
  const int saved = BatchSearch::Run(*finder, *words, o.folder);
  std::cout << saved << " result files in " << o.folder << "\n";
  // Files already written stay, but the exit code still tells that the batch is incomplete. An
  // empty list gives 0 of 0 and succeeds.
  if (saved != static_cast<int>(words->size())) return Fail("batch: some results were not saved");
  return 0;
}

// The letters of a circle: what permute, strings and split make strings of.
std::optional<std::string> CircleWordFault(const std::string& command, const std::string& word) {
  const std::size_t letters = engine::utf8::Length(word);
  if (letters <= ContentLinter::kMaxCircleLetters) return std::nullopt;
  return command + ": the word has " + std::to_string(letters) + " characters, more than the " +
         std::to_string(ContentLinter::kMaxCircleLetters) + " a circle holds";
}

// Strings past this are more than an author reads, and would take minutes and gigabytes to make.
constexpr std::uint64_t kMaxStrings = 1'000'000;

std::string TooMany(const std::string& command, std::uint64_t count) {
  return command + ": that makes " + std::to_string(count) + " strings, more than " + std::to_string(kMaxStrings) +
         "; ask for fewer";
}

int RunPermute(const Options& o) {
  const int characters = static_cast<int>(engine::utf8::Length(o.word));
  const std::optional<int> length = ParseCount(o.length, 1);
  // An empty word has no valid LENGTH: at least 1 is asked and at most 0 is allowed.
  if (!length || *length > characters)
    return Fail("permute: LENGTH must be a whole number from 1 to the word's length");
  if (const auto fault = CircleWordFault("permute", o.word)) return Fail(*fault);
  // Counted before the arrangements are built, so an oversized request fails without using the
  // memory.
  if (const std::uint64_t count = Program::StringCount(o.word, *length); count > kMaxStrings)
    return Fail(TooMany("permute", count));
  const std::vector<std::string> arrangements = WordPermute::Arrangements(o.word, *length);
  for (const std::string& a : arrangements) std::cout << a << "\n";
  std::cout << arrangements.size() << "\n";
  return 0;
}

// MAXID limits the shuffles and ISDONE the strings. If 5040 strings exist and ISDONE is 2000000,
// the size check uses 5040 and lets the command run; if 3000000 exist, it uses 2000000 and
// refuses.
int RunStrings(const Options& o) {
  const int characters = static_cast<int>(engine::utf8::Length(o.word));
  const std::optional<int> length = ParseCount(o.length, 1);
  const std::optional<int> maxID = ParseCount(o.maxID, 1);
  const std::optional<int> isDone = ParseCount(o.isDone, 1);
  if (!length || *length > characters)
    return Fail("strings: LENGTH must be a whole number from 1 to the word's length");
  if (!maxID || !isDone) return Fail("strings: MAXID and ISDONE must be whole numbers from 1 to 2147483647");
  if (const auto fault = CircleWordFault("strings", o.word)) return Fail(*fault);
  // Collecting stops at ISDONE or at every string there is; MAXID alone never ends it sooner.
  if (const std::uint64_t count = std::min<std::uint64_t>(Program::StringCount(o.word, *length), *isDone);
      count > kMaxStrings)
    return Fail(TooMany("strings", count));
  // Seeded just before the draw, so that a given seed leads to the same strings.
  if (o.seed) engine::Random::Seed(*o.seed);
  std::cout << Program::MainWord(o.word, *length, *maxID, *isDone);
  return 0;
}

int RunSplit(const Options& o) {
  EditorShortcut shortcut;
  shortcut.splitWordTest = o.word;
  shortcut.output = o.out;
  std::string clipboard;
  // WORD wins over standard input, which is read only when WORD is empty.
  if (o.word.empty()) {
    // What a clipboard holds of a word, and a little more to tell that it was longer.
    constexpr std::size_t kMaxClipboard = 4096;
    // One byte more than the limit: getting all 4097 bytes proves that the input is too long,
    // while shorter input ends at its true size.
    clipboard.resize(kMaxClipboard + 1);
    std::cin.read(clipboard.data(), static_cast<std::streamsize>(clipboard.size()));
    // gcount gives what was really read; cutting to it removes the zero bytes that the first
    // resize added.
    clipboard.resize(static_cast<std::size_t>(std::cin.gcount()));
    if (clipboard.size() > kMaxClipboard) return Fail("split: standard input holds more than a word");
    while (!clipboard.empty() && (clipboard.back() == '\n' || clipboard.back() == '\r')) clipboard.pop_back();
  }
  if (const auto fault = CircleWordFault("split", shortcut.Word(clipboard))) return Fail(*fault);
  if (o.seed) engine::Random::Seed(*o.seed);
  const std::optional<std::string> text = shortcut.SplitWord(clipboard);
  // No value means that the output file failed; an empty text, tested next, means that there was
  // nothing to split.
  if (!text) return Fail("split: cannot write '" + o.out + "'");
  if (text->empty()) return Fail("split: no word of 2 characters or more (give WORD or pipe one in)");
  std::cout << *text;
  return 0;
}

}  // namespace

void AuthoringCommands::Add(CLI::App& app, int& exitCode) {
  // The callbacks run after Add has returned, so each holds a shared pointer that keeps the
  // options alive. `exitCode` is held by reference and must outlive the parsing.
  auto options = std::make_shared<Options>();
  // This helper dies with Add, so the inner callback takes its own copies of `options` and `run`.
  auto command = [&exitCode, options](CLI::App* sub, int (*run)(const Options&)) {
    sub->callback([&exitCode, options, run] {
      LogToStandardError();
      exitCode = run(*options);
    });
  };

  CLI::App* find = app.add_subcommand("find", "list the words of the list that the letters of WORD spell, then their count");
  find->add_option("WORD", options->word, "the main word")->required();
  find->add_option("--dict", options->dict, "the word list (default: the Persian list of this machine)");
  command(find, RunFind);

  CLI::App* batch = app.add_subcommand("batch", "search every main word of FILE and write <word>.json into OUTDIR");
  batch->add_option("FILE", options->file, "the batch list, one main word a line (AutoBuildWords.txt)")->required();
  batch->add_option("OUTDIR", options->folder, "the result folder")->required();
  batch->add_option("--dict", options->dict, "the word list (default: the Persian list of this machine)");
  command(batch, RunBatch);

  CLI::App* permute = app.add_subcommand("permute", "list the arrangements of LENGTH characters of WORD, then their count");
  permute->add_option("WORD", options->word)->required();
  permute->add_option("LENGTH", options->length)->required();
  command(permute, RunPermute);

  CLI::App* strings = app.add_subcommand("strings", "random letter strings of WORD: up to MAXID shuffles, stop at ISDONE strings");
  strings->add_option("WORD", options->word)->required();
  strings->add_option("LENGTH", options->length)->required();
  strings->add_option("MAXID", options->maxID)->required();
  strings->add_option("ISDONE", options->isDone)->required();
  // An absent flag leaves the optional empty, so even 0 counts as a given seed.
  strings->add_option("--seed", options->seed, "fix the random source");
  command(strings, RunStrings);

  CLI::App* split = app.add_subcommand("split", "the editor shortcut: random strings of WORD (or of standard input) at every length down to 2");
  // Not marked as required: an absent WORD leaves the string empty, which RunSplit takes as the
  // sign to read standard input.
  split->add_option("WORD", options->word, "the word; without it, standard input stands for the clipboard");
  split->add_option("--out", options->out, "also write the text to this file");
  split->add_option("--seed", options->seed, "fix the random source");
  command(split, RunSplit);
}

/*
 * Adds the content subcommands to a CLI11 app and carries them out when one is parsed. The Add
 * functions share one shape: options are bound to a shared Args, and a callback sends logs to
 * stderr, reads the pass lock, hands the work to the builder, linter, statistics or crypto class,
 * and prints the result. A failure sets the exit code to 1 and returns from the callback. On
 * success lint and decrypt write 0, while build, stats and encrypt leave the caller's value, so
 * the caller must start it at 0.
 */
#include "tools/content_commands.h"

#include <cctype>
#include <iostream>
#include <memory>
#include <optional>

#include <CLI/CLI.hpp>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "core/asset_crypto.h"
#include "core/utf8_text.h"
#include "platform/regular_file.h"
#include "platform/settings.h"
#include "tools/content_builder.h"
#include "tools/content_linter.h"
#include "tools/content_stats.h"
#include "tools/english_answer_filter.h"
#include "tools/word_list.h"
#include "tools/word_list_sources.h"

namespace {

constexpr const char* kPassLockKey = "MyPassLock";

// stdout carries the commands' results (plain text, Base64); log lines must not mix into it.
void LogContentToStandardError() {
  // Replaces the process-wide default logger, so the callbacks call this first, before settings or
  // content are read.
  spdlog::set_default_logger(
      std::make_shared<spdlog::logger>("content", std::make_shared<spdlog::sinks::stderr_sink_st>()));
}

// Where the pass lock is read by default: the settings the game itself reads.
std::string SettingsFolder() { return platform::DefaultDataFolder("settings", NISO_SETTINGS_DIR); }

// An empty lock counts as no lock. The message is printed here, so a callback that gets nullopt
// only has to set the exit code.
std::optional<std::string> PassLock(const std::string& settingsDir) {
  std::string lock = platform::BuildSettings::LoadFolder(settingsDir).GetString(kPassLockKey);
  if (lock.empty()) {
    std::cerr << "no pass lock (\"" << kPassLockKey << "\") in the settings of " << settingsDir << "\n";
    return std::nullopt;
  }
  return lock;
}

// Far above any content file; a device or a FIFO would never end.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024 * 1024;

// `command` only prefixes the error message. The reason for a failure is printed here, and callers
// just test for nullopt.
std::optional<std::string> ReadFile(const std::string& command, const std::string& path) {
  std::string why;
  std::optional<std::string> text = platform::ReadRegularFile(path, kMaxFileBytes, &why);
  if (!text) std::cerr << command << ": cannot read " << path << " (" << why << ")\n";
  return text;
}

// The option keeps a reference to `settingsDir`, so the string must outlive the parse. It must
// also hold its default before this call, because capture_default_str copies the value into the
// help text right away.
void AddPassLockOption(CLI::App& command, std::string& settingsDir) {
  command.add_option("--pass-lock-from", settingsDir, "settings folder holding the pass lock")->capture_default_str();
}

void AddBuild(CLI::App& app, int& exitCode) {
  struct Args {
    std::string out, lists, settings = SettingsFolder();
    std::uint64_t seed = 1;
  };
  // CLI11 writes into these fields during the parse, after this function has returned. The
  // callback's copy of the shared_ptr keeps them alive until then; a local Args would leave the
  // options with dangling references.
  auto args = std::make_shared<Args>();
  CLI::App* command = app.add_subcommand("build", "make the content set from the word lists");
  command->add_option("--out", args->out, "content folder to write")->required();
  command->add_option("--seed", args->seed, "the same seed gives the same bytes")->capture_default_str();
  command->add_option("--lists", args->lists,
                      "folder with fa_IR.dic, fa-generic.txt, american-english and american-english-small");
  AddPassLockOption(*command, args->settings);
  command->callback([args, &exitCode] {
    LogContentToStandardError();
    const std::optional<std::string> lock = PassLock(args->settings);
    if (!lock) {
      exitCode = 1;
      return;
    }
    ContentBuilder::Options options;
    options.out = args->out;
    options.seed = args->seed;
    options.passLock = *lock;
    // Left unset, `lists` means the installed word lists, so an omitted --lists must not turn into
    // an empty path.
    if (!args->lists.empty()) options.lists = args->lists;
    std::string error;
    const std::optional<ContentBuilder::Summary> built = ContentBuilder::Build(options, error);
    if (!built) {
      std::cerr << "build failed: " << error << "\n";
      exitCode = 1;
      return;
    }
    // The figures go to stdout as the command's result, while the failures above go to stderr. The
    // exit code is not touched here.
    std::cout << "built " << built->chapters << " chapters (" << built->levels << " levels, " << built->answerWords
              << " answer words), " << built->extraChapters << " extra chapters, " << built->challenges
              << " challenge files, " << built->englishChapters << " English chapters (" << built->englishLevels
              << " levels), " << built->extraWords << " extra words into " << args->out
              << "; no answer word in more than " << built->mostLevelsOfAnAnswer << " levels of the chapters\n";
  });
}

void AddLint(CLI::App& app, int& exitCode) {
  struct Args {
    std::string folder, lists, settings = SettingsFolder();
  };
  auto args = std::make_shared<Args>();
  CLI::App* command = app.add_subcommand("lint", "check a content set; exit 1 on any fault");
  command->add_option("DIR", args->folder, "content folder")->required();
  command->add_option("--lists", args->lists,
                      "folder with the american-english and american-english-small the English answers come from");
  AddPassLockOption(*command, args->settings);
  command->callback([args, &exitCode] {
    LogContentToStandardError();
    const std::optional<std::string> lock = PassLock(args->settings);
    if (!lock) {
      exitCode = 1;
      return;
    }
    const std::optional<std::filesystem::path> lists =
        args->lists.empty() ? std::nullopt : std::optional<std::filesystem::path>(args->lists);
    // Index 0 is the full English list and index 1 the common one. Both arrays keep this order,
    // and the filter below takes its arguments in it.
    std::vector<std::string> read[2];
    const std::filesystem::path files[2] = {WordListSources::EnglishFile(lists),
                                            WordListSources::EnglishCommonFile(lists)};
    for (int i = 0; i < 2; ++i) {
      read[i] = WordList::ReadLines(files[i]);
      // Lint stops before looking at the content when either list has no lines, since the English
      // answers could not be judged against it. The message goes to stdout, where the faults go
      // too.
      if (read[i].empty()) {
        std::cout << files[i].string() << ": no words to check the English answers against\n";
        exitCode = 1;
        return;
      }
    }
    // The linter borrows this filter by pointer, so it has to live until Lint returns.
    const EnglishAnswerFilter english(read[0], read[1]);
    const ContentLinter::Result result = ContentLinter::Lint(args->folder, *lock, &english);
    for (const std::string& fault : result.faults) std::cout << fault << "\n";
    if (result.faults.empty()) std::cout << result.summary << "\n";
    // The summary and exit code 0 go together: a single fault suppresses the summary and gives 1.
    exitCode = result.faults.empty() ? 0 : 1;
  });
}

void AddStats(CLI::App& app, int& exitCode) {
  struct Args {
    std::string folder, settings = SettingsFolder();
    std::size_t top = 20;
  };
  auto args = std::make_shared<Args>();
  CLI::App* command = app.add_subcommand("stats", "print the figures of a content set: repeats and the curve");
  command->add_option("DIR", args->folder, "content folder")->required();
  command->add_option("--top", args->top, "how many of the most repeated answers to list")->capture_default_str();
  AddPassLockOption(*command, args->settings);
  command->callback([args, &exitCode] {
    LogContentToStandardError();
    const std::optional<std::string> lock = PassLock(args->settings);
    if (!lock) {
      exitCode = 1;
      return;
    }
    // Collect fills this instead of printing, so the message is written below. --top is used only
    // by Format and does not change what is collected.
    std::string error;
    const std::optional<ContentStats> stats = ContentStats::Collect(args->folder, *lock, error);
    if (!stats) {
      std::cerr << error << "\n";
      exitCode = 1;
      return;
    }
    std::cout << stats->Format(args->top);
  });
}

void AddDecrypt(CLI::App& app, int& exitCode) {
  struct Args {
    std::string file, settings = SettingsFolder();
  };
  auto args = std::make_shared<Args>();
  CLI::App* command = app.add_subcommand("decrypt", "print the plain text of an encrypted content file");
  command->add_option("FILE", args->file, "encrypted file (Base64)")->required();
  AddPassLockOption(*command, args->settings);
  command->callback([args, &exitCode] {
    LogContentToStandardError();
    const std::optional<std::string> lock = PassLock(args->settings);
    // Without a lock the file is not read at all. Both failures have already printed their own
    // message, so the one test below covers them.
    std::optional<std::string> text = lock ? ReadFile("decrypt", args->file) : std::nullopt;
    if (!text) {
      exitCode = 1;
      return;
    }
    while (!text->empty() && std::isspace(static_cast<unsigned char>(text->back()))) text->pop_back();
    // A file of nothing but whitespace also ends here after the trimming, and is reported as empty
    // rather than as a wrong pass lock.
    if (text->empty()) {
      std::cerr << "decrypt: " << args->file << " is empty\n";
      exitCode = 1;
      return;
    }
    const std::string plain = AssetCrypto::Decrypt(*text, *lock);
    // Another pass lock can still end in valid padding; what it gives is not text.
    if (plain.empty() || !IsUtf8Text(plain)) {
      std::cerr << "decrypt: " << args->file << " does not decrypt to text with this pass lock\n";
      exitCode = 1;
      return;
    }
    exitCode = 0;
    // No newline is added, so redirected output holds exactly the decrypted bytes.
    std::cout << plain;
  });
}

void AddEncrypt(CLI::App& app, int& exitCode) {
  struct Args {
    std::string file, settings = SettingsFolder();
  };
  auto args = std::make_shared<Args>();
  CLI::App* command = app.add_subcommand("encrypt", "print the Base64 cipher text of a file, with a random salt");
  command->add_option("FILE", args->file, "plain file")->required();
  AddPassLockOption(*command, args->settings);
  command->callback([args, &exitCode] {
    LogContentToStandardError();
    const std::optional<std::string> lock = PassLock(args->settings);
    // The text is encrypted as read, with no trimming, so a final newline in the plain file
    // survives a round trip through decrypt.
    const std::optional<std::string> text = lock ? ReadFile("encrypt", args->file) : std::nullopt;
    if (!text) {
      exitCode = 1;
      return;
    }
    // This newline is outside the Base64 text; decrypt trims trailing whitespace before decoding.
    std::cout << AssetCrypto::Encrypt(*text, *lock) << "\n";
  });
}

}  // namespace

void ContentCommands::Add(CLI::App& app, int& exitCode) {
  // The callbacks keep `exitCode` by reference, so the variable must still exist when the app
  // parses its arguments.
  AddBuild(app, exitCode);
  AddLint(app, exitCode);
  AddStats(app, exitCode);
  AddDecrypt(app, exitCode);
  AddEncrypt(app, exitCode);
}

#pragma once

namespace CLI {
class App;
}

// The content commands of niso-wordtool: build, lint, stats, decrypt, encrypt.
class ContentCommands {
 public:
  // Registers the subcommands; each sets `exitCode` when it runs.
  static void Add(CLI::App& app, int& exitCode);
};

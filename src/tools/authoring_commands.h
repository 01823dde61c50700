#pragma once

namespace CLI {
class App;
}

// The authoring commands of niso-wordtool: find, batch, permute, strings, split.
class AuthoringCommands {
 public:
  // Registers the subcommands; each sets `exitCode` when it runs.
  static void Add(CLI::App& app, int& exitCode);
};

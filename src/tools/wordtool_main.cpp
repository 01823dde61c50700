// niso-wordtool: the content authors' tools and the content build.
#include <CLI/CLI.hpp>

#include "tools/authoring_commands.h"
#include "tools/content_commands.h"

int main(int argc, char** argv) {
  CLI::App app{"niso-wordtool: word-list authoring tools and the content build"};
  app.require_subcommand(1);
  int exitCode = 0;
  AuthoringCommands::Add(app, exitCode);
  ContentCommands::Add(app, exitCode);
  CLI11_PARSE(app, argc, argv);
  return exitCode;
}

/*
 * Turns the command line into options and runs the game, or prints the parser's message and exits.
 */
#include <iostream>

#include "app/game_app.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  std::string message;
  const auto options = platform::RunOptions::Parse(argc, argv, exitCode, message);
  if (!options) {
    (exitCode == 0 ? std::cout : std::cerr) << message << "\n";
    return exitCode;
  }
  return GameApp::Run(*options);
}

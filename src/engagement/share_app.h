#pragma once

#include <string>
#include <string_view>

// The app a share goes to; every share button of the game lets the player choose (AllApp).
enum class Target { WhatsApp = 0, Telegram = 1, Instagram = 2, AllApp = 3, SMS = 4, Email = 5 };

// The package id of a share target; empty for the platform's chooser.
std::string_view TargetPackage(Target target);

// One share as the share sheet is handed it: the picture, the message and the titles.
class ShareApp {
 public:
  std::string Logo = "GameLogo";
  std::string Name;         // the share sheet's title
  std::string Subject;
  std::string Description;  // the message with its link
  ::Target Target = ::Target::AllApp;
  int IsCounter = 0;        // number of the last screenshot file
  std::string Path;         // full path of the last screenshot file

  // True when the share sheet took the request.
  bool Share(const std::string& file, const std::string& text, const std::string& subject, const std::string& title,
             ::Target target);
};

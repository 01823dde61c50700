#pragma once

#include <functional>

#include "platform/engine/component.h"

class Coins;
class ItemScript;

// The free-coins panel: a rewarded video, and the once-only rewards (one hint's coins each) for
// following the maker's Instagram page, installing the maker's other game or the game the remote
// configuration names, and visiting the comment page. Each entry is an ItemScript of the scene.
// It pays through the screen's coins and asks the screen for the video and the two pages; the view
// (app/rewards/free_coins_view.cpp) fills those from the menu's controller.
class FreeCoins : public engine::Component {
 public:
  Coins* coins = nullptr;
  // Runs what a press started, so that closing the panel does not cancel it.
  engine::Component* controller = nullptr;
  std::function<void()> playVideoAds;
  // True when the page opened.
  std::function<bool()> openInstagram;
  std::function<bool()> openAppCounter;

  ItemScript* videoAds = nullptr;
  ItemScript* followInstagram = nullptr;
  ItemScript* pelkoGame = nullptr;
  ItemScript* otherGames = nullptr;
  ItemScript* gameSupport = nullptr;

  void PlayVideoAds();
  void OpenInstagram();
  void PelkoSupport();
  void OtherGamesSupport();
  void OnSupport();
  void InstagramStatus();
  void NoInternet();

  void OnEnable() override;

 private:
  void RunOnController(engine::Routine routine);
  // Pays once the game has been in the background (in the page) since the press, and is back.
  engine::Routine FollowRoutine(int visitsAtPress);

  // A follow is waiting for the player's return: a second press must not start another.
  bool following_ = false;
};

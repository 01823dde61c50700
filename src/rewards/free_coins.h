#pragma once

#include "platform/engine/component.h"

class ItemScript;

// The free-coins panel: a rewarded video, and the once-only rewards (one hint's coins each) for
// following the maker's Instagram page, installing the maker's other game or the game the remote
// configuration names, and visiting the comment page. Each entry is an ItemScript of the scene.
class FreeCoins : public engine::Component {
 public:
  ItemScript* videoAds = nullptr;
  ItemScript* GameSave = nullptr;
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
  // Pays once the game has been in the background (in the page) since the press, and is back.
  engine::Routine FollowRoutine(int visitsAtPress);

  // A follow is waiting for the player's return: a second press must not start another.
  bool following_ = false;
};

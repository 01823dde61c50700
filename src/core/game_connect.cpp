/*
 * Presses are forwarded only while there is something to receive them: dialog presses need both
 * MessageScript::Core and a panel, video presses a filled hook. Otherwise a press does nothing.
 */
#include "core/game_connect.h"

#include "core/item_script.h"
#include "core/message_script.h"

void GameConnect::MessageOk() {
  if (MessageScript::Core && panel) MessageScript::Core->Button_Ok(*panel);
}

void GameConnect::MessageCancel() {
  if (MessageScript::Core && panel) MessageScript::Core->Button_Cancel(*panel);
}

void GameConnect::MessageClose() {
  if (MessageScript::Core && panel) MessageScript::Core->CloseMessage(*panel);
}

void GameConnect::PlayVideoAds() {
  if (levelPlayVideoAds) levelPlayVideoAds();
}

void GameConnect::OnCompletedLevelVideoAds() {
  if (levelCompletedVideoAds) levelCompletedVideoAds();
}

/*
 * Carries out the player's answer to a message box. The levelRespond hook set in the GameManager
 * constructor brings the dialog's id and the button number to MessageRespond, which offers them to
 * the prize wheel first and then compares the id with the known ones. An id that matches none only
 * plays the closing sound.
 */
#include <spdlog/spdlog.h>

#include "platform/device.h"
#include "platform/engine/engine.h"
#include "platform/service_hub.h"
#include "rewards/prize_wheel_script.h"
#include "screen/game_manager.h"
#include "startup/services.h"

namespace {
// The device service does the quitting when the hub has one; the engine is the fallback.
void QuitApplication() {
  if (platform::Device* device = platform::ServiceHub::Get().device)
    device->Quit();
  else
    engine::Engine::current().Quit();
}
}  // namespace

void GameManager::MessageRespond(const std::string& message_id, int respond_id) {
  spdlog::info("[Message ID [{}] Respond ID [{}] ", message_id, respond_id);
  CloseWindows();
  // 1 and above count as yes, 0 and negative numbers as no.
  const bool positive = respond_id >= 1;
  // A true result means the dialog was the wheel's own, so the ids below are not tried.
  if (dailyBonus.dailyPrizeWheel && dailyBonus.dailyPrizeWheel->Respond(message_id, positive)) return;
  if (message_id == "QuitGame") {
    // Cleared on either answer. Left set, it would make the next back press go to closing a
    // message that has already been answered.
    escapeKey = false;
    if (positive) QuitApplication();
  } else if (message_id == "QuitGame_Challenge") {
    escapeKey = false;
    if (positive) chapterMenu.PreviousPage();
  } else if (message_id == "StartGame") {
    escapeKey = false;
    if (positive) chapterMenu.StartGame();
  } else if (message_id == "OpenChapters") {
    escapeKey = false;
    if (positive) chapterMenu.ChapterManager();
  } else if (message_id == "OpenChallenge") {
    escapeKey = false;
    if (positive) challengeMenu.Menu_OpenDailyChallenge();
  } else if (message_id == "ChallengeStart_Tutorial") {
    if (positive) {
      // Set before the challenge starts: with a step above 0 the circle's challengeCircleBuilt
      // hook holds back its first-half message.
      ChallengeRecords::cht_taturial_step = 5;
      challengeMenu.Menu_StartDailyChallenge();
    }
  } else if (message_id == "Replay_VideoAds_Open") {
    if (positive) StartCoroutine(challengeMenu.VideoReplayChallenge());
  } else if (message_id == "StartGame_Update") {
    if (positive)
      completion.OpenApp();
    else
      chapterMenu.StartGame_Push();
  } else if (message_id == "EndGame_Update") {
    if (positive) completion.OpenApp();
  } else if (message_id == "Hints_VideoAds_Open") {
    if (positive)
      StartCoroutine(hints.FreeHintRewarding());
    else
      Hints::adsOnShop = false;
  } else if (message_id == "VideoAds_CompletedLevel") {
    // Play goes on to the next level whichever button was pressed.
    completion.NextMainLevels();
  } else if (message_id == "open_url") {
    // The answer brings only an id and a button number, so the link is read from where the
    // services keep it.
    const std::string& link = GameServer::Services::message_buttonEvent;
    // The device opens only http, https and market links.
    if (positive && !link.empty())
      if (platform::Device* device = platform::ServiceHub::Get().device) device->OpenLink(link);
  }
}

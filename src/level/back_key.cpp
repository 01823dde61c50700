/*
 * Decides what a back key press does, from the innermost window outwards: the newest panel on
 * escapeList closes first, and with none listed an open book or panel flag swallows the press.
 * Otherwise the press asks whether to quit or, when escapeKey says that question is already up,
 * takes it away again.
 */
#include <memory>

#include "core/dialog_box.h"
#include "core/game_center.h"
#include "core/message_script.h"
#include "level/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sound_source.h"

void GameManager::EscapeManager() {
  if (!GameCenter::other_language) return;
  if (!escapeList.empty()) {
    engine::GameObject* panel = escapeList.back();
    escapeList.pop_back();
    if (panel) panel->SetActive(false);
    if (openHiddenBookPanel) openHiddenBookPanel = false;
    CloseWindows();
    return;
  }
  if (openHiddenBookPanel) return;
  // On the menu ExitApplication sets escapeKey, so a second press closes the question; on the
  // level screen it returns early and the flag stays false.
  if (!escapeKey) {
    ExitApplication();
    return;
  }
  escapeKey = false;
  if (MessageScript::Core) MessageScript::Core->CloseMessage();
}

void GameManager::ExitApplication() {
  if (!mainMenu) return;  // the level screen's way back to the menu comes with the level screen
  escapeKey = true;
  auto dialog = std::make_shared<DialogBox>();
  dialog->EventId = "QuitGame";
  dialog->Title = "تایید خروج";
  dialog->Text = "میخواهی از بازی خارج شوی؟";
  dialog->VerifyText = "خروج";
  dialog->CancelText = "برگشت";
  if (MessageScript::Core) MessageScript::Core->Dialog(dialog);
}

void GameManager::CloseWindows(bool openBook) {
  openHiddenBookPanel = openBook;
  if (!openBook) LockedWindows = false;
  CloseWindows();
}

void GameManager::CloseWindows() {
  PlaySounds(gameObject().GetComponent<engine::SoundSource>(), chestButtonAudio, false);
}

/*
 * Decides what one press of the back key does and opens the dialogs that leaving needs.
 * EscapeManager tries its cases in a fixed order: the newest panel on escapeList, then the input
 * block, then an open message, and last the way out through ExitApplication. escapeKey is the link
 * between presses: it is set when an exit dialog opens, and cleared by the next press or by
 * MessageRespond. The exit dialogs are told apart there by their EventId, while the support dialog
 * brings its own Callback.
 */
#include <memory>

#include <spdlog/spdlog.h>

#include "core/dialog_box.h"
#include "core/game_center.h"
#include "core/message_script.h"
#include "core/screen_text.h"
#include "platform/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sound_source.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "screen/escape_scipt.h"
#include "screen/game_manager.h"

// One press does one step. With two panels listed, the first two presses close them, newest first,
// and the third goes on to the checks below.
void GameManager::EscapeManager() {
  if (!escapeList.empty()) {
    engine::GameObject* panel = escapeList.back();
    // Hiding a panel does not take it off the list: EscapeScipt joins in OnEnable and leaves
    // through RemoveEscape. Without this pop the next press would meet the same hidden panel
    // again.
    escapeList.pop_back();
    panel->SetActive(false);
    if (EscapeScipt* escape = panel->GetComponent<EscapeScipt>()) {
      if (escape->customeEscape) escape->customeEscape->SetActive(true);
      // With allClose false the flag stays set, so once the list is empty further presses stop at
      // the check below until something else clears it.
      if (escape->allClose && openHiddenBookPanel) openHiddenBookPanel = false;
    }
    CloseWindows();
    return;
  }
  if (openHiddenBookPanel) return;
  if (!escapeKey) {
    // Leaving from under a panel the back key cannot close (a dialog, the level's end, a wait)
    // would act behind what the player sees.
    if (const engine::GameObject* cover = BoardCover()) {
      spdlog::info("[Back] ignored under '{}'", cover->name());
      return;
    }
    ExitApplication();
    return;
  }
  // This press is spent on the message; the flag goes first, so the following press can reach
  // ExitApplication again.
  escapeKey = false;
  if (MessageScript::Core) MessageScript::Core->CloseMessage();
}

// Without a board object the answer is null, which EscapeManager takes as nothing in the way.
const engine::GameObject* GameManager::BoardCover() const {
  const engine::GameObject* board = mainMenu ? chapterMenu.chapterManager.mainRoot : letterCircle.circleWordParent;
  if (!board) return nullptr;
  return engine::Engine::current().CoverAt(*board, board->WorldPosition());
}

void GameManager::ExitApplication() {
  if (!mainMenu && GameCenter::challengeTimer) {
    // Makes the next back press close this dialog instead of opening a second one over it.
    escapeKey = true;
    auto dialog = std::make_shared<DialogBox>();
    dialog->EventId = "QuitGame_Challenge";
    dialog->Scale = 400;
    dialog->Title = ScreenText::Of("خروج از چالش");
    dialog->Text = ScreenText::Of("میخواهی از چالش روزانه خارج شوی؟\n\nبا انتخاب بله به خانه اصلی بر میگردید.");
    dialog->VerifyText = ScreenText::Of("بله");
    dialog->CancelText = ScreenText::Of("نه");
    MessageScript::Open(dialog);
    return;
  }
  // An ordinary level goes back without asking; only the menu reaches the quit dialog below.
  if (!mainMenu) {
    chapterMenu.PreviousPage();
    return;
  }
  escapeKey = true;
  auto dialog = std::make_shared<DialogBox>();
  dialog->EventId = "QuitGame";
  dialog->Title = ScreenText::Of("تایید خروج");
  dialog->Text = ScreenText::Of("میخواهی از بازی خارج شوی؟");
  dialog->VerifyText = ScreenText::Of("خروج");
  dialog->CancelText = ScreenText::Of("برگشت");
  MessageScript::Open(dialog);
}

// openBook becomes the new state of openHiddenBookPanel. LockedWindows is lifted on false, but
// true leaves it as it was.
void GameManager::CloseWindows(bool openBook) {
  openHiddenBookPanel = openBook;
  if (!openBook) LockedWindows = false;
  CloseWindows();
}

// Hides nothing and changes no flag: it plays the closing sound for callers that do the closing
// themselves.
void GameManager::CloseWindows() {
  soundBoard.PlaySounds(gameObject().GetComponent<engine::SoundSource>(), soundBoard.chestButtonAudio, false);
}

void GameManager::SendEmail_Support() {
  auto dialog = std::make_shared<DialogBox>();
  dialog->EventId = "EmailDetail";
  dialog->Scale = 350;
  dialog->Cancel = false;
  dialog->Title = ScreenText::Of("پشتیبانی بازی");
  dialog->Text = ScreenText::Of("لطفا به همراه ایمیل، مشکل یا درخواست خود را قید نمایید تا سریع پیگیری شود.\nبا تشکر");
  dialog->VerifyText = ScreenText::Of("قبول");
  const platform::ServiceHub& hub = platform::ServiceHub::Get();
  const std::string address = hub.settings ? hub.settings->GetString("support_email") : std::string();
  // A player without a mail app still needs the address to write to.
  if (!address.empty()) dialog->Text += "\n" + address;
  // The address is captured by value because the answer can come after this function has returned.
  // The device is looked up again at that time, and a Click other than 0 does nothing.
  dialog->Callback = [address](DialogBox& answered) {
    if (answered.Click != 0) return;
    platform::Device* device = platform::ServiceHub::Get().device;
    if (address.empty() || !device || !device->OpenLink("mailto:" + address)) spdlog::warn("[Support] no mail opened");
  };
  MessageScript::Open(dialog);
}

bool GameManager::OpenInstagram() {
  const platform::ServiceHub& hub = platform::ServiceHub::Get();
  const std::string url = hub.settings ? hub.settings->GetString("instagram_url") : std::string();
  // The device refuses anything but http, https and market links.
  if (!url.empty() && hub.device && hub.device->OpenLink(url)) return true;
  spdlog::warn("[Instagram] no page opened");
  return false;
}

/*
 * Fills one message panel from a DialogBox record and turns the way the dialog ends into a click
 * code for that record's callback. Dialog writes the record onto the panel and raises
 * awaitingAnswer_; a button press then goes through Answer, while a close from code, a covering
 * dialog or a closing screen reaches ReportClick by a shorter path. Each of these paths lowers the
 * flag, so an answered dialog is not reported again as a cancel.
 */
#include "core/message_script.h"

#include <utility>

#include <spdlog/spdlog.h>

#include "core/game_center.h"
#include "core/item_script.h"
#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/grid_layout.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"

namespace {
constexpr int kSingleButtonWidth = 300;
// Click codes for the record's callback: OK 0, cancel 1, close -1. levelRespond uses another
// scale, 1 for OK and -1 for both cancel and close.
constexpr int kOkClick = 0;
constexpr int kCancelClick = 1;
constexpr int kClosedClick = -1;
}  // namespace

void MessageScript::Awake() { Core = this; }

void MessageScript::OnDestroy() {
  CancelUnanswered("its screen closed");
  // Another screen's Awake may have taken Core over already; clearing it then would leave that
  // screen without dialogs.
  if (Core == this) Core = nullptr;
}

bool MessageScript::Open(std::shared_ptr<DialogBox> dialog) {
  if (!Core || !Core->messagePanel) {
    spdlog::warn("[Dialog] no message panel for '{}'", dialog ? dialog->EventId : std::string());
    return false;
  }
  Core->Dialog(std::move(dialog));
  return true;
}

void MessageScript::Dialog(std::shared_ptr<DialogBox> dialog) {
  if (!dialog || !messagePanel) return;
  // Must run while MainDialog is still the old record, because that record's callback hears the
  // cancel. Opening the same record again cancels nothing.
  if (dialog != MainDialog) CancelUnanswered("another dialog covered it");
  button_save_name.clear();
  button_save_data.clear();
  MainDialog = dialog;
  DialogBox& d = *dialog;
  ItemScript& p = *messagePanel;

  engine::SetActive(engine::ItemAt(p.eventHidden, 0), d.text_box);
  if (p.progressUI) p.progressUI->gameObject().size.y = static_cast<float>(d.Scale);
  // A lone OK button is 300 wide whatever width the record asked for. The width is written into
  // the record itself, so it is still there when the record is shown again.
  if (d.Verify && !d.Cancel && !d.Currency) d.ButtonScale = kSingleButtonWidth;
  if (engine::GameObject* row = engine::ItemAt(p.eventShow, 1))
    if (auto* grid = row->GetComponent<engine::GridLayout>()) grid->cellSize.x = static_cast<float>(d.ButtonScale);
  p.itemUid = d.EventId;
  p.SetText(d.Title);
  p.SetMainText(d.Text);
  p.SetMainText2(d.CurrencyNumber);
  engine::SetActive(p.buttonItem, d.Verify);
  engine::SetActive(p.buttonItem2, d.Cancel);
  engine::SetActive(engine::ItemAt(p.extraButtonItem, 0), !d.Cancel);
  engine::SetActive(engine::ItemAt(p.eventShow, 0), d.Currency);
  engine::SetActive(p.warningUI, d.line_box);
  engine::SetActive(engine::ItemAt(p.eventHidden, 1), d.hand_tutorial);
  p.SetExtraText(0, d.VerifyText);
  p.SetExtraText(1, d.CancelText);

  // Hidden and shown again so that the opening animation restarts on a panel already open.
  engine::GameObject& panel = p.gameObject();
  panel.SetActive(false);
  panel.SetActive(true);
  if (auto* animator = panel.GetComponent<engine::Animator>()) animator->Play("OpenBox");

  engine::SetActive(engine::ItemAt(p.extraTextUI, 2), !d.text_box);
  engine::SetActive(engine::ItemAt(p.extraTextUI, 3), !d.text_box);
  p.SetExtraText(2, d.NewTitle);
  p.SetExtraText(3, d.NewText);
  p.SetExtraText(4, d.NewEndText);
  button_save_name = d.button_save_name;
  button_save_data = d.button_save_data;
  engine::GameObject* iconSlot = engine::ItemAt(p.eventHidden, 2);
  engine::SetActive(iconSlot, d.adv_icon != nullptr);
  if (iconSlot && d.adv_icon)
    if (auto* icon = iconSlot->GetComponent<engine::Image>()) icon->sprite = d.adv_icon;

  awaitingAnswer_ = true;
  openMessage = true;
}

void MessageScript::Button_Ok(ItemScript& panel) { Answer(panel, 1, kOkClick); }

void MessageScript::Button_Cancel(ItemScript& panel) { Answer(panel, -1, kCancelClick); }

void MessageScript::CloseMessage(ItemScript& panel) { Answer(panel, -1, kClosedClick); }

void MessageScript::Answer(ItemScript& panel, int respond, int click) {
  // Taken first: the level controller's action may open the next dialog.
  awaitingAnswer_ = false;
  const std::string key = std::exchange(button_save_name, {});
  const std::string value = std::exchange(button_save_data, {});
  const std::shared_ptr<DialogBox> answered = MainDialog;
  // Runs before the pair is saved and the panel hidden, and may replace MainDialog; `answered`
  // keeps the old record alive for its callback.
  if (levelRespond) levelRespond(panel.itemUid, respond);
  if (!key.empty()) {
    GameCenter::SaveGame(key, value);
    spdlog::info("Store data after click!");
  }
  // Hidden only if the answer did not open the next dialog on the same panel.
  if (MainDialog == answered) {
    HidePanel();
    openMessage = false;
  }
  // Comes after the hiding, so that a dialog opened by the callback stays visible.
  ReportClick(answered, click);
}

void MessageScript::CloseMessage() {
  HidePanel();
  openMessage = false;
  if (std::exchange(awaitingAnswer_, false)) ReportClick(MainDialog, kClosedClick);
}

void MessageScript::CancelUnanswered(const char* why) {
  // The flag is lowered before the callback runs, so a callback that leads back here is not called
  // a second time.
  if (!std::exchange(awaitingAnswer_, false)) return;
  spdlog::info("[Dialog] '{}' answered as a cancel: {}", MainDialog ? MainDialog->EventId : std::string(), why);
  ReportClick(MainDialog, kCancelClick);
}

void MessageScript::ReportClick(const std::shared_ptr<DialogBox>& dialog, int click) {
  if (!dialog || !dialog->Callback) return;
  spdlog::info("[EVENT ID] == {}", click);
  dialog->Click = click;
  dialog->Callback(*dialog);
}

void MessageScript::HidePanel() {
  if (messagePanel) messagePanel->gameObject().SetActive(false);
}

engine::Vec2 MessageScript::TransformCoins() const {
  if (messagePanel && messagePanel->orginalUI) return messagePanel->orginalUI->gameObject().WorldPosition();
  return {};
}

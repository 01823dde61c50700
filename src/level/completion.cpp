#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

#include "core/dialog_box.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "core/screen_text.h"
#include "engagement/app.h"
#include "level/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/label.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/service_hub.h"
#include "engagement/game_shared.h"
#include "startup/startup_game.h"

namespace {

constexpr float kPanelDelay = 1.75f;
constexpr float kShareDelay = 1.1f;
constexpr float kRateDelay = 0.5f;

// The texts are named by their Persian form.
void ShowDialog(std::string id, std::string_view title, std::string_view text, std::string_view ok,
                std::string_view cancel) {
  auto dialog = std::make_shared<DialogBox>();
  dialog->EventId = std::move(id);
  dialog->Title = ScreenText::Of(title);
  dialog->Text = ScreenText::Of(text);
  dialog->VerifyText = ScreenText::Of(ok);
  dialog->CancelText = ScreenText::Of(cancel);
  MessageScript::Open(dialog);
}

}  // namespace

engine::Routine GameManager::CheckingCompletedLevel() {
  chapter_now = false;
  if (answerGrid.wordCounterCompleted < static_cast<int>(inPlay.levelRecord.words.size())) co_return;
  // A check after the last word must not advance the record a second time.
  if (letterCircle.completedLevelNow) co_return;
  letterCircle.completedLevelNow = true;
  int k = 0;
  if (mainLevelNumber >= static_cast<int>(chapterWords.levels.size()) && !inPlay.previousLevels) {
    k = 1;
    chapter_now = true;
  }
  co_await engine::WaitSeconds{kPanelDelay};

  // Only a screen with the panel can ask: the wait below ends when the panel is answered.
  if (GameCenter::LoadGame("rateOk", 0) <= 0 && k == 1 && gameRatePanel) {
    int r = GameCenter::LoadGame("rateN", 2);
    spdlog::info("Rate Level: {}", r);
    if (inPlay.chapterNumber >= r) {
      gameRatePanel->SetActive(true);
      openHiddenBookPanel = true;
      watingForRating = true;
      ++r;
    }
    GameCenter::SaveGame("rateN", r);
  }
  if (inPlay.fakeLevel <= 2 && !inPlay.previousLevels) GameCenter::SaveGame("tut", 1);
  while (watingForRating) co_await engine::NextFrame{};
  CompletedLevelVideoAdsReward();

  if (completedImage && k < static_cast<int>(completedType.size()))
    if (auto* picture = completedImage->GetComponent<engine::Image>()) picture->shape = completedType[k];
  SetActive(levelCompletedButton, k == 0);
  if (levelCompletedText) levelCompletedText->SetText(ScreenText::Format("مرحله {} تمام شد!", inPlay.fakeLevel));
  SetActive(chapterCompletedPanel, k == 1);
  if (k == 1) ShowChapterChest();
  SetActive(completedPanel, true);
  soundBoard.PlaySounds(completedAudio, soundBoard.victorySelectAudio, false);
  NextLevelUpdate();
}

void GameManager::NextLevelUpdate() {
  // The solved level's state goes with the move to the next: a stop between them would replay the
  // level from nothing, its coin row payable again.
  GameCenter::InOneTransaction([this] {
    GameCenter::DeleteKey(AnswerGrid::FoundRowsKey(inPlay.fakeLevel));
    GameCenter::DeleteKey(Hints::GuessWordsKey(inPlay.chapterNumber, inPlay.levelNumber));
    GameCenter::DeleteKey("stRand");
    GameCenter::DeleteKey("dis_lv" + std::to_string(inPlay.fakeLevel));
    const int paidLevel = GameCenter::LoadGame("fcx", -1);
    if (paidLevel > 0 && paidLevel == inPlay.fakeLevel) GameCenter::DeleteKey("fcx");
    SaveNextLevels();
  });
}

void GameManager::SaveNextLevels() {
  const int c = static_cast<int>(chapterWords.levels.size());
  store r = LoadJsonLevels();
  if (r.curLv < r.lastLv || r.curCh < r.lastCh) {
    // A replay moves on without touching the frontier.
    if (r.curLv < c) {
      ++r.curLv;
    } else {
      ++r.curCh;
      r.curLv = 1;
    }
  } else if (r.lastLv < c) {
    r.curLv += 1;
    r.lastLv = r.curLv;
  } else {
    ++r.lastCh;
    r.lastLv = 1;
    r.curCh = r.lastCh;
    r.curLv = 1;
  }
  ++r.allLv;
  r.lalv = std::max(r.lalv, r.allLv);
  GameCenter::SaveProgress(r);
}

void GameManager::SaveLevels() {
  store r = LoadJsonLevels();
  if (inPlay.chapterNumber >= r.lastCh && inPlay.levelNumber >= r.lastLv) {
    r.lastCh = inPlay.chapterNumber;
    r.lastLv = inPlay.levelNumber;
  }
  r.curCh = inPlay.chapterNumber;
  r.curLv = inPlay.levelNumber;
  r.allLv = inPlay.fakeLevel;
  r.lalv = std::max(r.lalv, inPlay.fakeLevel);
  GameCenter::SaveProgress(r);
}

void GameManager::StartNewLevel(ItemScript& gItem) {
  inPlay.chapterNumber = static_cast<int>(gItem.advID[0]);
  inPlay.levelNumber = static_cast<int>(gItem.advID[1]);
  inPlay.fakeLevel = static_cast<int>(gItem.advID[3]);
  SaveLevels();
  NextPage();
}

bool GameManager::GetNewLevels() {
  const store r = LoadJsonLevels();
  return r.curLv >= r.lastLv && r.curCh >= r.lastCh;
}

bool GameManager::GetChapterExist(int chNumber) { return GameCenter::GetAssets(chNumber).has_value(); }

void GameManager::NextMainLevels() {
  if (!BeginScreenChange()) return;
  ShowAds();
  const bool more = GetChapterExist(LoadJsonLevels().curCh);
  if (!more) newLevelInWay = true;
  const engine::Scene* scene = engine::Engine::current().scenes().active();
  const int here = scene ? scene->buildIndex() : -1;
  LoadSceneLater(more ? here : here - 1);
}

engine::Routine GameManager::NextLevelAndShared() {
  nextLevelX = true;
  if (GameShared::Core)
    GameShared::Core->ShareGame(Target::AllApp);
  else
    spdlog::info("[Share] no sharing on this screen");
  co_await engine::WaitSeconds{kShareDelay};
  NextMainLevels();
  nextLevelX = false;
}

void GameManager::NewLevelMessage() {
  if (GameCenter::push_new_update)
    ShowDialog("EndGame_Update", "مراحل جدید", "نسخه جدید نیسو با مراحل بیشتر عرضه شده.\nآیا نسخه جدید را دریافت میکنید؟",
               "بله", "خیر");
  else
    ShowDialog("EndGame", "مراحل جدید", "مراحل جدید بزودی به بازی اضافه خواهند شد.\nبا ما در تماس باشید.", "تماس",
               "باشه");
}

void GameManager::NewUpdatePush() {
  ShowDialog("StartGame_Update", "بروز رسانی جدید!", "نسخه جدید بازی با مراحل بیشتر عرضه شده\n آیا بروز می کنید؟",
             "بله", "خیر");
  cancelUpdate = true;
}

engine::Routine GameManager::RateTheGame(bool rateBool) {
  if (rateWaite) co_return;
  rateWaite = true;
  co_await engine::NextFrame{};
  if (rateBool) {
    // Asked again at a later chapter when no page opened.
    if (OpenAppCounter()) GameCenter::SaveRewardMark("rateOk", 1);
    co_await engine::WaitSeconds{kRateDelay};
  }
  watingForRating = false;
  SetActive(gameRatePanel, false);
  openHiddenBookPanel = false;
  soundBoard.PlaySounds(soundBoard.GetAudioSource(), soundBoard.closeButtonSelectAudio, false);
  rateWaite = false;
}

bool GameManager::OpenApp() { return App::Open(App::RateType::App); }

bool GameManager::OpenAppCounter() { return App::Open(App::RateType::Comment); }

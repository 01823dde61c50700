/*
 * Ends a solved level and moves the saved progress on. CheckingCompletedLevel waits until all
 * words are found, may hold for the rating panel, shows the completed panel and then stores the
 * next level through NextLevelUpdate, so NextMainLevels later has only the screen to change. In
 * the record curCh and curLv are the level to play, lastCh and lastLv the furthest one reached,
 * which a replay leaves alone. RateTheGame runs as a second routine and releases the first by
 * clearing watingForRating.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <spdlog/spdlog.h>

#include "assist/hints.h"
#include "audio/sound_board.h"
#include "board/answer_grid.h"
#include "board/level_in_play.h"
#include "core/dialog_box.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "core/screen_text.h"
#include "core/store.h"
#include "engagement/app.h"
#include "engagement/game_shared.h"
#include "level/chapter_menu.h"
#include "level/completion.h"
#include "level/level_ads.h"
#include "level/level_start_up.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/label.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/service_hub.h"
#include "rewards/daily_bonus.h"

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

Completion::Completion(LevelInPlay& inPlay, const AnswerGrid& answerGrid, SoundBoard& soundBoard,
                       ChapterMenu& chapterMenu, LevelAds& levelAds, DailyBonus& dailyBonus, Screen screen)
    : inPlay_(inPlay),
      answerGrid_(answerGrid),
      soundBoard_(soundBoard),
      chapterMenu_(chapterMenu),
      levelAds_(levelAds),
      dailyBonus_(dailyBonus),
      screen_(screen) {}

engine::Routine Completion::CheckingCompletedLevel() {
  chapter_now = false;
  if (answerGrid_.wordCounterCompleted < static_cast<int>(inPlay_.levelRecord.words.size())) co_return;
  // A check after the last word must not advance the record a second time.
  if (screen_.completedLevelNow) co_return;
  // Set before the first wait, so a check started during the panel delay already finds it and
  // ends.
  screen_.completedLevelNow = true;
  int k = 0;
  // k is 1 when the last level of a chapter was solved for the first time, as level 12 of 12, and
  // 0 for other levels and replays. It also serves as the index into completedType.
  if (LevelStartUp::mainLevelNumber >= static_cast<int>(screen_.chapterWords.levels.size()) && !inPlay_.previousLevels) {
    k = 1;
    chapter_now = true;
  }
  co_await engine::WaitSeconds{kPanelDelay};

  // Only a screen with the panel can ask: the wait below ends when the panel is answered.
  if (GameCenter::LoadGame("rateOk", 0) <= 0 && k == 1 && gameRatePanel) {
    // rateN is the first chapter whose end may ask. From the default 2, the end of chapter 1 asks
    // nothing, the end of chapter 2 asks and stores 3, and chapter 3 asks again unless rateOk has
    // been saved.
    int r = GameCenter::LoadGame("rateN", 2);
    spdlog::info("Rate Level: {}", r);
    if (inPlay_.chapterNumber >= r) {
      gameRatePanel->SetActive(true);
      screen_.openHiddenBookPanel = true;
      watingForRating = true;
      ++r;
    }
    GameCenter::SaveGame("rateN", r);
  }
  if (inPlay_.fakeLevel <= 2 && !inPlay_.previousLevels) GameCenter::SaveGame("tut", 1);
  while (watingForRating) co_await engine::NextFrame{};
  levelAds_.CompletedLevelVideoAdsReward();

  if (completedImage && k < static_cast<int>(completedType.size()))
    if (auto* picture = completedImage->GetComponent<engine::Image>()) picture->shape = completedType[k];
  SetActive(levelCompletedButton, k == 0);
  if (levelCompletedText) levelCompletedText->SetText(ScreenText::Format("مرحله {} تمام شد!", inPlay_.fakeLevel));
  SetActive(chapterCompletedPanel, k == 1);
  if (k == 1) dailyBonus_.ShowChapterChest();
  SetActive(completedPanel, true);
  soundBoard_.PlaySounds(completedAudio, soundBoard_.victorySelectAudio, false);
  // Comes after the texts and pictures; inPlay_ still describes the solved level, and the keys
  // deleted there are built from it.
  NextLevelUpdate();
}

void Completion::NextLevelUpdate() {
  // The solved level's state goes with the move to the next: a stop between them would replay the
  // level from nothing, its coin row payable again.
  GameCenter::InOneTransaction([this] {
    GameCenter::DeleteKey(AnswerGrid::FoundRowsKey(inPlay_.fakeLevel));
    GameCenter::DeleteKey(Hints::GuessWordsKey(inPlay_.chapterNumber, inPlay_.levelNumber));
    GameCenter::DeleteKey("stRand");
    GameCenter::DeleteKey("dis_lv" + std::to_string(inPlay_.fakeLevel));
    // Dropped only when it names the level just solved; another level's number stays, and so does
    // the default -1.
    const int paidLevel = GameCenter::LoadGame("fcx", -1);
    if (paidLevel > 0 && paidLevel == inPlay_.fakeLevel) GameCenter::DeleteKey("fcx");
    SaveNextLevels();
  });
}

void Completion::SaveNextLevels() {
  const int c = static_cast<int>(screen_.chapterWords.levels.size());
  store r = LevelStartUp::LoadJsonLevels();
  // The record's current level lies behind the furthest one. With lastCh 3 and lastLv 5, solving
  // the last level of chapter 2 makes the current level 3/1 while the frontier stays at 3/5.
  if (r.curLv < r.lastLv || r.curCh < r.lastCh) {
    // A replay moves on without touching the frontier.
    if (r.curLv < c) {
      ++r.curLv;
    } else {
      ++r.curCh;
      r.curLv = 1;
    }
  } else if (r.lastLv < c) {
    // On the frontier inside a chapter both move together: 3/5 becomes 3/6 for the current and the
    // furthest level.
    r.curLv += 1;
    r.lastLv = r.curLv;
  } else {
    // Solving the last level opens the next chapter whether or not it has content, so readers of
    // curCh ask GetChapterExist before playing it.
    ++r.lastCh;
    r.lastLv = 1;
    r.curCh = r.lastCh;
    r.curLv = 1;
  }
  // allLv is the running number of the current level and lalv the highest it has been, so after a
  // replay only allLv may be the lower.
  ++r.allLv;
  r.lalv = std::max(r.lalv, r.allLv);
  GameCenter::SaveProgress(r);
}

void Completion::SaveLevels() {
  store r = LevelStartUp::LoadJsonLevels();
  // A replay fails this test, by an earlier chapter or by an earlier level of the same one, so
  // only the current-level fields below change.
  if (inPlay_.chapterNumber >= r.lastCh && inPlay_.levelNumber >= r.lastLv) {
    r.lastCh = inPlay_.chapterNumber;
    r.lastLv = inPlay_.levelNumber;
  }
  r.curCh = inPlay_.chapterNumber;
  r.curLv = inPlay_.levelNumber;
  r.allLv = inPlay_.fakeLevel;
  r.lalv = std::max(r.lalv, inPlay_.fakeLevel);
  GameCenter::SaveProgress(r);
}

void Completion::StartNewLevel(ItemScript& gItem) {
  // These slots are the ones ChapterMenu::OpenChapter fills; slot 2, the chapter size, is not
  // needed here.
  inPlay_.chapterNumber = static_cast<int>(gItem.advID[0]);
  inPlay_.levelNumber = static_cast<int>(gItem.advID[1]);
  inPlay_.fakeLevel = static_cast<int>(gItem.advID[3]);
  SaveLevels();
  chapterMenu_.NextPage();
}

bool Completion::GetNewLevels() {
  const store r = LevelStartUp::LoadJsonLevels();
  // False for a replay, whose current level lies behind the furthest one.
  return r.curLv >= r.lastLv && r.curCh >= r.lastCh;
}

bool Completion::GetChapterExist(int chNumber) { return GameCenter::GetAssets(chNumber).has_value(); }

void Completion::NextMainLevels() {
  if (!chapterMenu_.BeginScreenChange()) return;
  levelAds_.ShowAds();
  // The record already points at the next level. If its chapter has content this scene loads
  // again; otherwise newLevelInWay is set and the scene before it loads.
  const bool more = GetChapterExist(LevelStartUp::LoadJsonLevels().curCh);
  if (!more) LevelStartUp::newLevelInWay = true;
  const engine::Scene* scene = engine::Engine::current().scenes().active();
  const int here = scene ? scene->buildIndex() : -1;
  chapterMenu_.LoadSceneLater(more ? here : here - 1);
}

engine::Routine Completion::NextLevelAndShared() {
  nextLevelX = true;
  if (GameShared::Core)
    GameShared::Core->ShareGame(Target::AllApp);
  else
    spdlog::info("[Share] no sharing on this screen");
  // The next level follows after this wait whether or not anything was shared.
  co_await engine::WaitSeconds{kShareDelay};
  NextMainLevels();
  nextLevelX = false;
}

void Completion::NewLevelMessage() {
  // With a new version out, the dialog offers to fetch it for more levels; otherwise it says new
  // levels are coming and offers contact. The different ids let the answer be told apart.
  if (GameCenter::push_new_update)
    ShowDialog("EndGame_Update", "مراحل جدید", "نسخه جدید نیسو با مراحل بیشتر عرضه شده.\nآیا نسخه جدید را دریافت میکنید؟",
               "بله", "خیر");
  else
    ShowDialog("EndGame", "مراحل جدید", "مراحل جدید بزودی به بازی اضافه خواهند شد.\nبا ما در تماس باشید.", "تماس",
               "باشه");
}

void Completion::NewUpdatePush() {
  ShowDialog("StartGame_Update", "بروز رسانی جدید!", "نسخه جدید بازی با مراحل بیشتر عرضه شده\n آیا بروز می کنید؟",
             "بله", "خیر");
  // Set by showing the prompt, not by the answer, so a refusal is not followed by the same
  // question.
  cancelUpdate = true;
}

engine::Routine Completion::RateTheGame(bool rateBool) {
  if (rateWaite) co_return;
  // Held until the routine ends, so a second press on the panel cannot open the page twice.
  rateWaite = true;
  co_await engine::NextFrame{};
  if (rateBool) {
    // Asked again at a later chapter when no page opened.
    if (OpenAppCounter()) GameCenter::SaveRewardMark("rateOk", 1);
    co_await engine::WaitSeconds{kRateDelay};
  }
  // Lets CheckingCompletedLevel leave its wait loop and go on to the completed panel, for either
  // answer.
  watingForRating = false;
  SetActive(gameRatePanel, false);
  screen_.openHiddenBookPanel = false;
  soundBoard_.PlaySounds(soundBoard_.GetAudioSource(), soundBoard_.closeButtonSelectAudio, false);
  rateWaite = false;
}

bool Completion::OpenApp() { return App::Open(App::RateType::App); }

bool Completion::OpenAppCounter() { return App::Open(App::RateType::Comment); }

#include "level/game_manager.h"

#include "core/game_connect.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "startup/services.h"

GameManager::GameManager()
    : spelledWordCheck(*this, inPlay, answerGrid, soundBoard, coins, completion,
                       {.mainWriteText = mainWriteText,
                        .circleWordParent = circleWordParent,
                        .completedLevelNow = completedLevelNow,
                        .checkSpelledWord = checkSpelledWord,
                        .hiddenWordCompleted = hiddenWordCompleted,
                        .specialWordFound = [this](int id) { StartCoroutine(SpecialWordUpdate(id)); },
                        .challengeRowFound =
                            [this](int row) {
                              if (mainAnswerChallengeHelpPanel)
                                mainAnswerChallengeHelpPanel->gameObject().SetActive(false);
                              AddPoints(row);
                            },
                        .checkingHiddenWords = [this](const std::string& w) { return CheckingHiddenWords(w); },
                        .getUsingHiddenWords = [this](const std::string& w) { return GetUsingHiddenWords(w); },
                        .addHiddenWord =
                            [this](const std::string& w) {
                              SaveHiddenWords();
                              HiddenWordsUpdate(w, 0);
                            },
                        .wrongWord = [this] { StartCoroutine(WrongWordCounter()); }}),
      completion(inPlay, answerGrid, soundBoard, chapterMenu, levelAds,
                 {.chapterWords = chapterWords,
                  .mainLevelNumber = mainLevelNumber,
                  .loadJsonLevels = [] { return LoadJsonLevels(); },
                  .newLevelInWay = newLevelInWay,
                  .completedLevelNow = completedLevelNow,
                  .openHiddenBookPanel = openHiddenBookPanel,
                  .guessWordsKey = [](int chapter, int level) { return GuessWordsKey(chapter, level); },
                  .showChapterChest = [this] { ShowChapterChest(); }}),
      chapterMenu(
          *this, levelAds, openHiddenBookPanel, [] { return LoadJsonLevels(); }, [this] { return StartTimer; }),
      answerGrid(inPlay),
      coins(*this, [this](engine::SoundSource* source, Coins::Sound sound) {
        const auto& clip = sound == Coins::Sound::Collect ? soundBoard.collectCoinsAudio : soundBoard.addCoinsAudio;
        soundBoard.PlaySounds(source, clip, false);
      }),
      levelAds(
          *this, inPlay, coins, mainMenu, [] { return UnlockedFeatures(); },
          [this] { return completion.chapter_now; }) {
  answerGrid.setupChallengeGrid = [this] { SetupChallengeGrid(); };
  answerGrid.displayGuessWords = [this] { DisplayGuessWords(); };
  answerGrid.offerGiftWord = [this](int ar, int id) { OfferGiftWord(ar, id); };
  // The buttons of core/ and the configuration's loads of startup/ reach whichever controller is the
  // screen's at the time.
  MessageScript::levelRespond = [](const std::string& message_id, int respond_id) {
    if (Core) Core->MessageRespond(message_id, respond_id);
  };
  GameConnect::levelPlayVideoAds = [] {
    if (Core) Core->levelAds.PlayVideoAds();
  };
  GameConnect::levelCompletedVideoAds = [] {
    if (Core) Core->levelAds.OnCompletedLevelVideoAds();
  };
  GameServer::Services::levelOnScreen = [] { return Core != nullptr; };
  GameServer::Services::showUpdateButton = [](bool act) {
    if (Core && Core->updateButton) Core->updateButton->SetActive(act);
  };
  GameServer::Services::rewardGameUpdate = [](int reward, const std::string& title, const std::string& text,
                                              const std::string& event_name) {
    if (Core) Core->coins.RewardGameUpdate(reward, title, text, event_name);
  };
}

void GameManager::Awake() { Core = this; }

void GameManager::Start() {
  CreateScreen();
  FirstActivation();
}

void GameManager::OnDestroy() {
  if (Core == this) Core = nullptr;
}

void GameManager::Update() {
  HintOfferUpdate();
  if (!mainMenu && !completedLevelNow) {
    UpdateCircleWordSelect();
    UpdateConnectWordEffect();
    ChallengeTimerUpdate();
  }
  // The back key waits while the circle is being built or rearranged.
  if (!rearrangeCircleWord && engine::Engine::current().input().backPressed()) EscapeManager();
}

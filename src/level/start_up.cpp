#include <algorithm>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>
#include <unicode/calendar.h>
#include <unicode/smpdtfmt.h>

#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "core/screen_text.h"
#include "level/game_manager.h"
#include "core/program.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/label.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/utf8.h"
#include "platform/settings.h"
#include "startup/remote_settings.h"
#include "startup/services.h"
#include "startup/startup_game.h"
#include "startup/terms_of_service.h"

namespace {

constexpr const char* kPersianCalendar = "fa@calendar=persian;numbers=latn";
constexpr const char* kGregorianCalendar = "en@calendar=gregorian;numbers=latn";

// The version label's month in the non-Persian mode, read once per process like checkigVersion.
std::string gregorianVersionMonth;

// "MMMM yyyy" of today in the calendar of `localeId`, with Latin digits like every number of the game.
std::string MonthYear(const char* localeId) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale(localeId);
  std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(locale, status));
  icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8("MMMM yyyy"), locale, status);
  if (U_FAILURE(status) || !calendar) {
    spdlog::warn("[Version] no calendar for {}: {}", localeId, u_errorName(status));
    return {};
  }
  format.setCalendar(*calendar);
  icu::UnicodeString text;
  format.format(GameCenter::NowSeconds() * 1000.0, text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

// The named game and the reward come with the remote configuration, which may still be loading when
// the menu opens.
engine::Routine InstallRewardsCheck() {
  co_await engine::WaitUntil{[] { return GameServer::Services::loadMessageData; }};
  GameServer::Services::PelkoInstalled();
  GameServer::Services::OtherGamesInstalled(GameCenter::other_game_package, GameCenter::other_game_name);
}

void SetChildrenActive(engine::GameObject& parent, bool active) {
  for (std::size_t i = 0; i < parent.childCount(); ++i) parent.GetChild(i)->SetActive(active);
}

// The first tutorial speaks of the circle's letters and of the rows above them: its card shows once the
// letters stand on the circle. Till then its shade alone holds the screen, so that the circle and the
// panels that open by themselves wait for it as for any open tutorial.
engine::Routine ShowCardOverTheBuiltCircle(GameManager& controller, engine::GameObject& panel) {
  SetChildrenActive(panel, false);
  co_await engine::WaitUntil{[&controller] { return !controller.letterCircle.rearrangeCircleWord; }};
  SetChildrenActive(panel, true);
}

}  // namespace

bool GameManager::UnlockedFeatures() {
  return GameCenter::other_language &&
         (!GameCenter::GoogleplaySupport || TermsOfService::IsPersian || LoadJsonLevels().allLv > 14);
}

void GameManager::CreateScreen() {
  GetUnlockedFeature = UnlockedFeatures();
  GameCenter::unlockedFeature = [] { return Core && Core->GetUnlockedFeature; };
  GameCenter::passLock = GameCenter::MyPassLock();
  GameCenter::LoadChallengeTags();
  if (!GetUnlockedFeature) {
    tryDecrypt = false;
    GameCenter::tryDecrypt = false;
  }
  Core = this;
  if (StartupGame::Core) StartupGame::Core->FadePage(false);
  coins.CoinsUpdate();

  if (mainMenu) {
    // A challenge lasts until the menu: never saved, so a stop in one comes back to ordinary play.
    GameCenter::challengeTimer = false;
    GameCenter::tryDecrypt = tryDecrypt;
    // Ten levels a challenge file: the calendar plays every one of them before it starts again.
    ChallengeRecords::max_challenge_days =
        StartupGame::Core ? 10 * static_cast<int>(StartupGame::Core->assets.challenges.size()) : 270;
  } else if (PlaysLevel()) {
    spdlog::info("GameCenter.challengeTimer: {}", GameCenter::challengeTimer);
    if (GameCenter::challengeTimer) {
      if (challengePlay.SetupChallengeLevel()) Invoke([this] { challengePlay.ChallengeTimerSetup(); }, 0.375f);
    } else {
      LoadStartLevels();
      if (SetupDataWords()) Invoke([this] { StartupLevels(); }, 0.375f);
    }
  }

  // Also finds or creates the music player.
  soundBoard.LoadAudioStore();
  SetLastVersion(lastVersionText);
  levelAds.AdsAccess();
}

bool GameManager::PlaysLevel() const {
  return !mainMenu && answerGrid.mainAnswerPanel && letterCircle.circleWordParent;
}

void GameManager::FirstActivation() {
  StartTimer = engine::Time::unscaledTime;
  if (GameCenter::LoadGame("inDate", "").empty()) {
    // A new player must not be paid the update reward of the version they installed.
    if (StartupGame::Core) GameCenter::SaveGame("pdfrSu", StartupGame::Core->updateReward.code);
    GameCenter::SaveGame("inDate", platform::FormatIsoUtc(static_cast<std::int64_t>(GameCenter::NowSeconds())));
  }

  if (mainMenu) {
    if (ChapterMenu::displayChapters) Invoke([this] { chapterMenu.ChapterManager(); }, 0.15f);
    inPlay.fakeLevel = LoadJsonLevels().allLv;
    StartCoroutine(dailyBonus.DailyBonusStartup());
    StartCoroutine(challengeMenu.Menu_SetupDailyChallenge());
    if (newLevelInWay) {
      newLevelInWay = false;
      Invoke([this] { completion.NewLevelMessage(); }, 1.5f);
    }
    GameServer::Services::UpdateButton(GameServer::Services::updateButton);
    // On the boot object, which outlives the menu: a load must not die with a scene change halfway.
    if (StartupGame::Core)
      StartupGame::Core->StartCoroutine(GameServer::Services::ServerMessageUpdate());
    else
      StartCoroutine(GameServer::Services::ServerMessageUpdate());
  } else if (PlaysLevel() && !inPlay.levelRecord.words.empty()) {
    GameServer::Services::FirstLoad = false;
    StartCoroutine(dailyBonus.DailyBonusStartup());
    // Input waits from now on, not from the routine's first step a frame later.
    letterCircle.rearrangeCircleWord = true;
    StartCoroutine(letterCircle.CircleWordBuilder());
    letterCircle.WriteWordEmpty();
    answerGrid.GenerateWordsInRows();
    // A level whose last word was saved just before the game stopped comes back solved: finish it
    // now, or the player would face a full grid with no way on.
    if (!GameCenter::challengeTimer &&
        answerGrid.wordCounterCompleted >= static_cast<int>(inPlay.levelRecord.words.size()))
      StartCoroutine(completion.CheckingCompletedLevel());
    if (!GameCenter::challengeTimer) StartCoroutine(wordBook.HiddenWordUpdate(false));
    StartCoroutine(AttentionPulse());
  }
  StartCoroutine(hintDiscount.HintOfferSetup());
  if (mainMenu) {
    StartCoroutine(InstallRewardsCheck());
  } else if (PlaysLevel() && !inPlay.levelRecord.words.empty()) {
    letterCircle.CurvedRender();
    if (hints.hintOffer) hints.hintOffer->SetMainText(std::to_string(hints.hintCoins()));
    // The stuck player's prompt would open over a round against the clock.
    if (!GameCenter::challengeTimer) StartCoroutine(hints.FreeHintAuto());
  }
  // The wrong-word counter (WorngManager) begins here.
}

store GameManager::LoadJsonLevels() {
  const store record = GameCenter::LoadProgress();
  GameCenter::CurrentLevel = record.lalv;
  spdlog::info("Current level: {}", record.lalv);
  return record;
}

void GameManager::LoadStartLevels() {
  const store r = LoadJsonLevels();
  inPlay.previousLevels = !(r.curLv >= r.lastLv && r.curCh >= r.lastCh);
  inPlay.chapterNumber = r.curCh;
  mainLevelNumber = r.curLv;
  inPlay.fakeLevel = r.allLv;
  inPlay.levelNumber = std::max(inPlay.levelNumber, mainLevelNumber);
  if (levelNumberText) levelNumberText->SetText(ScreenText::Format("مرحله {}", inPlay.fakeLevel));
}

void GameManager::SetupLevel() { LoadStartLevels(); }

bool GameManager::SetupDataWords() {
  letterCircle.circleWordSelect.fill(nullptr);
  letterCircle.circleSelectNumber = 0;

  std::optional<chapterM> chapter = GameCenter::LoadChapter(inPlay.chapterNumber, inPlay.levelNumber);
  // An unreadable chapter or a level past its end is as unplayable as a missing chapter.
  if (!chapter || inPlay.levelNumber < 1 || inPlay.levelNumber > static_cast<int>(chapter->levels.size())) {
    spdlog::error("[Level] chapter {} level {} is not in the content: back to the menu", inPlay.chapterNumber,
                  inPlay.levelNumber);
    GoToMenu();
    return false;
  }
  spdlog::info("Chapter is {}", inPlay.chapterNumber);
  chapterWords = std::move(*chapter);
  inPlay.levelRecord = chapterWords.levels[inPlay.levelNumber - 1];
  inPlay.mainWordText = inPlay.levelRecord.mainWordText;

  const std::string saved = GameCenter::LoadGame("stRand", "");
  if (!saved.empty() && GetDoubleCheck(inPlay.mainWordText, saved)) {
    inPlay.mainWordText = saved;
  } else {
    // The order of other letters was saved with other words (content of an older version): the rows
    // found and the hints given then are rows of those words, not of these.
    if (!saved.empty()) {
      spdlog::info("[Level] the saved letters are not those of chapter {} level {}: its rows found and hints go",
                   inPlay.chapterNumber, inPlay.levelNumber);
      GameCenter::DeleteKey(AnswerGrid::FoundRowsKey(inPlay.fakeLevel));
      GameCenter::DeleteKey(Hints::GuessWordsKey(inPlay.chapterNumber, inPlay.levelNumber));
    }
    inPlay.mainWordText = Program::RandomStringMain(inPlay.mainWordText);
    GameCenter::SaveGame("stRand", inPlay.mainWordText);
  }

  inPlay.wordCompleted.assign(inPlay.levelRecord.words.size(), false);
  hiddenWordCompleted.assign(inPlay.levelRecord.hiddenWord.size(), false);
  return true;
}

bool GameManager::GetDoubleCheck(const std::string& str_a, const std::string& str_b) {
  const std::u32string a = engine::utf8::Decode(str_a);
  const std::u32string b = engine::utf8::Decode(str_b);
  if (a.size() != b.size()) return false;
  return std::all_of(a.begin(), a.end(), [&b](char32_t c) { return b.find(c) != std::u32string::npos; });
}

void GameManager::StartupLevels() {
  const int t = GameCenter::LoadGame("tut", 0);
  spdlog::info("Tutorial: {} {}", t, inPlay.fakeLevel);
  // A tutorial blocks the circle only when it is on screen to be closed again.
  const auto showTutorial = [this](std::size_t index) {
    if (index >= tutorialsPanel.size() || !tutorialsPanel[index]) return false;
    tutorialsPanel[index]->SetActive(true);
    openHiddenBookPanel = true;
    return true;
  };

  if (inPlay.fakeLevel == 1 && t <= 0 && showTutorial(0))
    StartCoroutine(ShowCardOverTheBuiltCircle(*this, *tutorialsPanel[0]));
  if (wordBook.hiddenWordsUI) wordBook.hiddenWordsUI->gameObject().SetActive(false);
  if (inPlay.fakeLevel > 2) {
    if (wordBook.hiddenWordsUI) wordBook.hiddenWordsUI->gameObject().SetActive(true);
    if (t <= 0) GameCenter::SaveGame("tut", t + 1);
    if (inPlay.fakeLevel > 4 && askFriendsButton) askFriendsButton->SetActive(true);
  }
  hints.SetupFreeHint();
  if (inPlay.fakeLevel > 4 && t == 1) {
    showTutorial(2);
    GameCenter::SaveGame("tut", 2);
    return;
  }
  if (inPlay.fakeLevel >= RemoteSettings::videoProcessLevel && GameCenter::LoadGame("tut2", 0) == 0 &&
      GameCenter::VideoFullAccess()) {
    showTutorial(4);
    GameCenter::SaveGame("tut2", 1);
  }
}

int GameManager::OpenTutorial() const {
  for (std::size_t i = 0; i < tutorialsPanel.size(); ++i)
    if (tutorialsPanel[i] && tutorialsPanel[i]->activeInHierarchy()) return static_cast<int>(i);
  return -1;
}

void GameManager::SetLastVersion(engine::Label* lText) {
  if (!lText) return;
  if (checkigVersion.empty()) {
    const std::optional<std::string> built = GameCenter::GetRoots("MonthDate");
    checkigVersion = built ? *built : MonthYear(kPersianCalendar);
    // A build's own month is a Persian-calendar text, which no one Gregorian month matches: the
    // English label then goes without a month.
    gregorianVersionMonth = built ? "" : MonthYear(kGregorianCalendar);
  }
  const std::string version = "Version " + DailyBonus::AppVersion();
  if (GameCenter::other_language)
    lText->SetText(version + "\n" + checkigVersion);
  else
    lText->SetText(gregorianVersionMonth.empty() ? version : version + "\n" + gregorianVersionMonth);
}

void GameManager::LoadingPanel(bool act) {
  if (loadingPanel) loadingPanel->SetActive(act);
}

void GameManager::LoadingTopPanel(bool act) {
  if (loadingTopPanel) loadingTopPanel->SetActive(act);
}

void GameManager::GoToMenu() {
  MessageScript::openMessage = false;
  engine::SceneManager& scenes = engine::Engine::current().scenes();
  const engine::Scene* active = scenes.active();
  scenes.LoadScene(active ? active->buildIndex() - 1 : 0);
}

engine::Routine GameManager::AttentionPulse() {
  co_await engine::NextFrame{};
  int wait = engine::Random::Range(20, 75);
  spdlog::info("Guess Effect Time: {}", wait);
  co_await engine::WaitSeconds{static_cast<float>(wait)};
  while (true) {
    GuessWordPulse();
    co_await engine::WaitSeconds{static_cast<float>(engine::Random::Range(4, 6))};
    GuessWordPulse();
    wait = engine::Random::Range(25, 85);
    spdlog::info("Guess Effect Time: {}", wait);
    co_await engine::WaitSeconds{static_cast<float>(wait)};
  }
}

void GameManager::GuessWordPulse() {
  if (letterCircle.completedLevelNow || openHiddenBookPanel || !guessWordEffect) return;
  guessWordEffect->SetEnabled(true);
  guessWordEffect->CrossFade("GuessWord", 0.1f);
  guessWordEffect->gameObject().SetActive(true);
}

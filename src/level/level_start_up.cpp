#include "level/level_start_up.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <spdlog/spdlog.h>
#include <unicode/calendar.h>
#include <unicode/smpdtfmt.h>

#include "assist/hints.h"
#include "assist/word_book.h"
#include "board/answer_grid.h"
#include "board/letter_circle.h"
#include "board/level_in_play.h"
#include "challenge/challenge_menu.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "core/program.h"
#include "core/screen_text.h"
#include "level/chapter_menu.h"
#include "level/completion.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/label.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/utf8.h"
#include "platform/settings.h"
#include "rewards/daily_bonus.h"
#include "rewards/hint_discount.h"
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
engine::Routine ShowCardOverTheBuiltCircle(const LetterCircle& circle, engine::GameObject& panel) {
  SetChildrenActive(panel, false);
  co_await engine::WaitUntil{[&circle] { return !circle.rearrangeCircleWord; }};
  SetChildrenActive(panel, true);
}

}  // namespace

LevelStartUp::LevelStartUp(engine::Component& host, LevelInPlay& inPlay, AnswerGrid& answerGrid,
                           LetterCircle& letterCircle, ChapterMenu& chapterMenu, Completion& completion,
                           ChallengeMenu& challengeMenu, Hints& hints, WordBook& wordBook, DailyBonus& dailyBonus,
                           HintDiscount& hintDiscount, Screen screen)
    : host_(host),
      inPlay_(inPlay),
      answerGrid_(answerGrid),
      letterCircle_(letterCircle),
      chapterMenu_(chapterMenu),
      completion_(completion),
      challengeMenu_(challengeMenu),
      hints_(hints),
      wordBook_(wordBook),
      dailyBonus_(dailyBonus),
      hintDiscount_(hintDiscount),
      screen_(screen) {}

void LevelStartUp::ShowWordBook(bool show) {
  if (wordBook_.hiddenWordsUI) wordBook_.hiddenWordsUI->gameObject().SetActive(show);
}

bool LevelStartUp::UnlockedFeatures() {
  return GameCenter::other_language &&
         (!GameCenter::GoogleplaySupport || TermsOfService::IsPersian || LoadJsonLevels().allLv > 14);
}

bool LevelStartUp::PlaysLevel() const {
  return !screen_.mainMenu && answerGrid_.mainAnswerPanel && letterCircle_.circleWordParent;
}

void LevelStartUp::FirstActivation() {
  StartTimer = engine::Time::unscaledTime;
  if (GameCenter::LoadGame("inDate", "").empty()) {
    // A new player must not be paid the update reward of the version they installed.
    if (StartupGame::Core) GameCenter::SaveGame("pdfrSu", StartupGame::Core->updateReward.code);
    GameCenter::SaveGame("inDate", platform::FormatIsoUtc(static_cast<std::int64_t>(GameCenter::NowSeconds())));
  }

  if (screen_.mainMenu) {
    if (ChapterMenu::displayChapters) host_.Invoke([this] { chapterMenu_.ChapterManager(); }, 0.15f);
    inPlay_.fakeLevel = LoadJsonLevels().allLv;
    host_.StartCoroutine(dailyBonus_.DailyBonusStartup());
    host_.StartCoroutine(challengeMenu_.Menu_SetupDailyChallenge());
    if (newLevelInWay) {
      newLevelInWay = false;
      host_.Invoke([this] { completion_.NewLevelMessage(); }, 1.5f);
    }
    GameServer::Services::UpdateButton(GameServer::Services::updateButton);
    // On the boot object, which outlives the menu: a load must not die with a scene change halfway.
    if (StartupGame::Core)
      StartupGame::Core->StartCoroutine(GameServer::Services::ServerMessageUpdate());
    else
      host_.StartCoroutine(GameServer::Services::ServerMessageUpdate());
  } else if (PlaysLevel() && !inPlay_.levelRecord.words.empty()) {
    GameServer::Services::FirstLoad = false;
    host_.StartCoroutine(dailyBonus_.DailyBonusStartup());
    // Input waits from now on, not from the routine's first step a frame later.
    letterCircle_.rearrangeCircleWord = true;
    host_.StartCoroutine(letterCircle_.CircleWordBuilder());
    letterCircle_.WriteWordEmpty();
    answerGrid_.GenerateWordsInRows();
    // A level whose last word was saved just before the game stopped comes back solved: finish it
    // now, or the player would face a full grid with no way on.
    if (!GameCenter::challengeTimer &&
        answerGrid_.wordCounterCompleted >= static_cast<int>(inPlay_.levelRecord.words.size()))
      host_.StartCoroutine(completion_.CheckingCompletedLevel());
    if (!GameCenter::challengeTimer) host_.StartCoroutine(wordBook_.HiddenWordUpdate(false));
    host_.StartCoroutine(AttentionPulse());
  }
  host_.StartCoroutine(hintDiscount_.HintOfferSetup());
  if (screen_.mainMenu) {
    host_.StartCoroutine(InstallRewardsCheck());
  } else if (PlaysLevel() && !inPlay_.levelRecord.words.empty()) {
    letterCircle_.CurvedRender();
    if (hints_.hintOffer) hints_.hintOffer->SetMainText(std::to_string(hints_.hintCoins()));
    // The stuck player's prompt would open over a round against the clock.
    if (!GameCenter::challengeTimer) host_.StartCoroutine(hints_.FreeHintAuto());
  }
  // The wrong-word counter (WorngManager) begins here.
}

store LevelStartUp::LoadJsonLevels() {
  const store record = GameCenter::LoadProgress();
  GameCenter::CurrentLevel = record.lalv;
  spdlog::info("Current level: {}", record.lalv);
  return record;
}

void LevelStartUp::LoadStartLevels() {
  const store r = LoadJsonLevels();
  inPlay_.previousLevels = !(r.curLv >= r.lastLv && r.curCh >= r.lastCh);
  inPlay_.chapterNumber = r.curCh;
  mainLevelNumber = r.curLv;
  inPlay_.fakeLevel = r.allLv;
  inPlay_.levelNumber = std::max(inPlay_.levelNumber, mainLevelNumber);
  if (levelNumberText) levelNumberText->SetText(ScreenText::Format("مرحله {}", inPlay_.fakeLevel));
}

bool LevelStartUp::SetupDataWords() {
  letterCircle_.circleWordSelect.fill(nullptr);
  letterCircle_.circleSelectNumber = 0;

  std::optional<chapterM> chapter = GameCenter::LoadChapter(inPlay_.chapterNumber, inPlay_.levelNumber);
  // An unreadable chapter or a level past its end is as unplayable as a missing chapter.
  if (!chapter || inPlay_.levelNumber < 1 || inPlay_.levelNumber > static_cast<int>(chapter->levels.size())) {
    spdlog::error("[Level] chapter {} level {} is not in the content: back to the menu", inPlay_.chapterNumber,
                  inPlay_.levelNumber);
    GoToMenu();
    return false;
  }
  spdlog::info("Chapter is {}", inPlay_.chapterNumber);
  chapterWords = std::move(*chapter);
  inPlay_.levelRecord = chapterWords.levels[inPlay_.levelNumber - 1];
  inPlay_.mainWordText = inPlay_.levelRecord.mainWordText;

  const std::string saved = GameCenter::LoadGame("stRand", "");
  if (!saved.empty() && GetDoubleCheck(inPlay_.mainWordText, saved)) {
    inPlay_.mainWordText = saved;
  } else {
    // The order of other letters was saved with other words (content of an older version): the rows
    // found and the hints given then are rows of those words, not of these.
    if (!saved.empty()) {
      spdlog::info("[Level] the saved letters are not those of chapter {} level {}: its rows found and hints go",
                   inPlay_.chapterNumber, inPlay_.levelNumber);
      GameCenter::DeleteKey(AnswerGrid::FoundRowsKey(inPlay_.fakeLevel));
      GameCenter::DeleteKey(Hints::GuessWordsKey(inPlay_.chapterNumber, inPlay_.levelNumber));
    }
    inPlay_.mainWordText = Program::RandomStringMain(inPlay_.mainWordText);
    GameCenter::SaveGame("stRand", inPlay_.mainWordText);
  }

  inPlay_.wordCompleted.assign(inPlay_.levelRecord.words.size(), false);
  hiddenWordCompleted.assign(inPlay_.levelRecord.hiddenWord.size(), false);
  return true;
}

bool LevelStartUp::GetDoubleCheck(const std::string& str_a, const std::string& str_b) {
  const std::u32string a = engine::utf8::Decode(str_a);
  const std::u32string b = engine::utf8::Decode(str_b);
  if (a.size() != b.size()) return false;
  return std::all_of(a.begin(), a.end(), [&b](char32_t c) { return b.find(c) != std::u32string::npos; });
}

void LevelStartUp::StartupLevels() {
  const int t = GameCenter::LoadGame("tut", 0);
  spdlog::info("Tutorial: {} {}", t, inPlay_.fakeLevel);
  // A tutorial blocks the circle only when it is on screen to be closed again.
  const auto showTutorial = [this](std::size_t index) {
    if (index >= tutorialsPanel.size() || !tutorialsPanel[index]) return false;
    tutorialsPanel[index]->SetActive(true);
    screen_.openHiddenBookPanel = true;
    return true;
  };

  if (inPlay_.fakeLevel == 1 && t <= 0 && showTutorial(0))
    host_.StartCoroutine(ShowCardOverTheBuiltCircle(letterCircle_, *tutorialsPanel[0]));
  ShowWordBook(false);
  if (inPlay_.fakeLevel > 2) {
    ShowWordBook(true);
    if (t <= 0) GameCenter::SaveGame("tut", t + 1);
    if (inPlay_.fakeLevel > 4 && askFriendsButton) askFriendsButton->SetActive(true);
  }
  hints_.SetupFreeHint();
  if (inPlay_.fakeLevel > 4 && t == 1) {
    showTutorial(2);
    GameCenter::SaveGame("tut", 2);
    return;
  }
  if (inPlay_.fakeLevel >= RemoteSettings::videoProcessLevel && GameCenter::LoadGame("tut2", 0) == 0 &&
      GameCenter::VideoFullAccess()) {
    showTutorial(4);
    GameCenter::SaveGame("tut2", 1);
  }
}

int LevelStartUp::OpenTutorial() const {
  for (std::size_t i = 0; i < tutorialsPanel.size(); ++i)
    if (tutorialsPanel[i] && tutorialsPanel[i]->activeInHierarchy()) return static_cast<int>(i);
  return -1;
}

void LevelStartUp::SetLastVersion(engine::Label* lText) {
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

void LevelStartUp::LoadingPanel(bool act) {
  if (loadingPanel) loadingPanel->SetActive(act);
}

void LevelStartUp::LoadingTopPanel(bool act) {
  if (loadingTopPanel) loadingTopPanel->SetActive(act);
}

void LevelStartUp::GoToMenu() {
  MessageScript::openMessage = false;
  engine::SceneManager& scenes = engine::Engine::current().scenes();
  const engine::Scene* active = scenes.active();
  scenes.LoadScene(active ? active->buildIndex() - 1 : 0);
}

engine::Routine LevelStartUp::AttentionPulse() {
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

void LevelStartUp::GuessWordPulse() {
  if (letterCircle_.completedLevelNow || screen_.openHiddenBookPanel || !guessWordEffect) return;
  guessWordEffect->SetEnabled(true);
  guessWordEffect->CrossFade("GuessWord", 0.1f);
  guessWordEffect->gameObject().SetActive(true);
}

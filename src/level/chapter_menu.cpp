/*
 * Builds the menu's chapter list, the level list of a pressed chapter, and the moves between
 * screens. ChapterListBuilder combines the content's chapter sizes with the saved progress and
 * leaves the result in each button's advID; OpenChapter reads it back from there and gives the
 * level buttons four numbers of their own. Screen changes share one guard, nextLevelStart, which
 * nothing here clears, so a change once begun shuts out later requests. The scene load itself
 * follows after a delay on the host component.
 */
#include <algorithm>
#include <string>

#include <spdlog/spdlog.h>

#include "core/ch_str.h"
#include "core/content_assets.h"
#include "core/content_json.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "core/screen_text.h"
#include "core/store.h"
#include "level/chapter_menu.h"
#include "level/completion.h"
#include "level/level_ads.h"
#include "level/level_start_up.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/scroll_content.h"
#include "platform/engine/templates.h"
#include "platform/engine/time.h"
#include "startup/startup_game.h"

namespace {

// Row heights and padding are in the content's own units: ten chapters need 10 * 75 + 25 = 775.
// The scroll offsets count in the same rows, so a button template of another height needs these
// changed too.
constexpr float kChapterRow = 75;
constexpr float kLevelRow = 70;
constexpr float kListPadding = 25;
constexpr float kPlayDelay = 2;
constexpr float kLoadDelay = 0.75f;
// Far more chapters than the content has.
constexpr std::size_t kMaxChapters = 1000;


void SetPicture(engine::Image* image, const engine::ShapeStyle& picture) {
  if (image) image->shape = picture;
}

void SetPicture(engine::Image* image, const std::string& picture) {
  if (image) image->picture = picture;
}

void SetPressable(ItemScript& item, bool pressable) {
  if (item.buttonItem) item.buttonItem->interactable = pressable;
}

// Puts `offset` units of the content above the top of its scroll view, within what can scroll.
void ScrollTo(engine::GameObject& content, float offset) {
  engine::GameObject* view = content.parent();
  engine::ScrollContent* scroll = view ? view->GetComponent<engine::ScrollContent>() : nullptr;
  if (!scroll) return;
  // Content 775 tall in a view of 500 can scroll by 275, so an offset of 150 becomes 150 / 275,
  // about 0.55. Content that fits has no overflow and stays at 0, which also avoids dividing by
  // zero.
  const float overflow = content.size.y - view->size.y;
  scroll->SetNormalizedPosition(overflow > 0 ? offset / overflow : 0);
}

int ActiveBuildIndex() {
  const engine::Scene* scene = engine::Engine::current().scenes().active();
  return scene ? scene->buildIndex() : -1;
}

}  // namespace

ChapterMenu::ChapterMenu(engine::Component& host, LevelAds& levelAds, bool& openHiddenBookPanel,
                         const float& startTimer)
    : host_(host),
      levelAds_(levelAds),
      openHiddenBookPanel_(openHiddenBookPanel),
      startTimer_(startTimer) {}

chStr ChapterMenu::ChapterSummary() {
  const std::string text = GameCenter::TryDecrypt_2V(ContentAssets::Current().allchapters_split);
  chStr summary = ContentJson::FromJson<chStr>(text).value_or(chStr{});
  // Held to what a list and a chapter hold: the list builds a button a chapter, one a frame, and sums
  // their levels into running levels.
  if (summary.levels.size() > kMaxChapters) {
    spdlog::error("[Chapters] the summary lists {} chapters; the list shows {}", summary.levels.size(), kMaxChapters);
    summary.levels.resize(kMaxChapters);
  }
  // A negative count would make the running level numbers go backwards; the upper bound is the
  // number of button slots OpenChapter sets aside.
  for (int& levels : summary.levels) levels = std::clamp(levels, 0, chapterM::kMaxLevels);
  return summary;
}

void ChapterMenu::StartGame() {
  if (engine::Time::unscaledTime - startTimer_ <= kPlayDelay) return;
  // Showing the prompt sets cancelUpdate, so it takes one press per process and the next press
  // goes on to the game.
  if (GameCenter::push_new_update && !Completion::cancelUpdate) {
    Completion::NewUpdatePush();
    return;
  }
  StartGame_Push();
}

void ChapterMenu::StartGame_Push() {
  // After the last shipped chapter is solved the record points at a chapter that has no content;
  // the chapter list then opens in place of a level.
  if (Completion::GetChapterExist(LevelStartUp::LoadJsonLevels().curCh))
    NextPage();
  else
    ChapterManager();
}

void ChapterMenu::ChapterManager() {
  // Cleared as the request is served, so one request from the level screen opens the list once.
  displayChapters = false;
  host_.StartCoroutine(ChapterListBuilder());
}

engine::Routine ChapterMenu::ChapterListBuilder() {
  chpN& m = chapterManager;
  engine::SetActive(m.mainRoot, false);
  // A list built earlier is shown again as it is; the buttons are not refreshed from the record.
  if (lastLoadedChapter) {
    engine::SetActive(m.chapterRoot, true);
    ScrollChapterList();
    co_return;
  }
  if (!m.content) {
    spdlog::warn("[Chapters] the screen has no chapter list");
    co_return;
  }
  engine::SetActive(m.loadingUI, true);
  const store r = LevelStartUp::LoadJsonLevels();
  m.content->size.y = m.maxChapters * kChapterRow + kListPadding;
  // Gives up a frame with loadingUI already on before the summary is decrypted and mapped.
  co_await engine::EndOfFrame{};

  const chStr summary = ChapterSummary();
  spdlog::info("[Chapters] words {} hideWords {}", summary.words, summary.hideWords);
  const int count = static_cast<int>(summary.levels.size());
  // All slots exist before the loop, so a missing template ends the build with the remaining
  // entries null.
  m.chapters.assign(count, nullptr);
  int t = 0;
  for (int a = 1; a <= count; ++a) {
    engine::GameObject* object = engine::Templates::Instantiate(m.newChapter, *m.content);
    ItemScript* item = object ? object->GetComponent<ItemScript>() : nullptr;
    if (!item) {
      spdlog::warn("[Chapters] no chapter button template '{}'", m.newChapter);
      break;
    }
    object->SetActive(true);
    object->SetName(chpN::kChapterPrefix + std::to_string(a));
    item->itemID = a;
    FixParent(*object, *m.content);
    m.chapters[a - 1] = item;

    const int n = summary.levels[a - 1];
    // t is the running level number at this chapter's end. With sizes 10, 12 and 15, chapter 3
    // ends at 37 and t - n = 22 levels lie before it.
    t += n;
    // A record past the chapter's end counts as the chapter solved.
    const int s = a < r.lastCh ? n : a > r.lastCh ? -1 : std::clamp(r.lastLv - 1, 0, n);
    // s counts the solved levels. With lastCh 3, lastLv 5 and 15 levels a chapter, chapter 2 gets
    // s = 15 and is solved, chapter 3 gets s = 4 and is open, chapter 4 gets s = -1 and is locked.
    const bool solved = s == n;
    if (s < 0) {
      item->SetText(ScreenText::Format("فصل {}", a));
      item->SetMainText("-/-");
      SetPressable(*item, false);
      SetPicture(item->progressUI, m.flagLocked);
    } else {
      item->SetText(ScreenText::Format("فصل {} - تا مرحله {}", a, t));
      SetPressable(*item, true);
      if (!solved) {
        item->SetMainText(std::to_string(s + 1) + "/" + std::to_string(n));
        // Only the chapter equal to lastCh can be open and unsolved, so this is set at most once,
        // to its zero-based index.
        currentChapterStop = a - 1;
      }
      SetPicture(item->progressUI, solved ? m.flagOn : m.flagOff);
    }
    if (!item->eventShow.empty()) engine::SetActive(item->eventShow[0], solved);
    if (item->mainTextUI) engine::SetActive(&item->mainTextUI->gameObject(), !solved);
    // The order is a contract with OpenChapter: chapter, solved levels (-1 when locked), chapter
    // size, levels before this chapter.
    item->advID[0] = static_cast<float>(a);
    item->advID[1] = static_cast<float>(s);
    item->advID[2] = static_cast<float>(n);
    item->advID[3] = static_cast<float>(t - n);
    co_await engine::EndOfFrame{};
  }

  m.content->size.y = count * kChapterRow + kListPadding;
  // Still -1 when no listed chapter is in progress, as when all are solved; count then scrolls to
  // the last chapter.
  if (currentChapterStop < 0) currentChapterStop = count;
  ScrollChapterList();
  lastLoadedChapter = true;
  engine::SetActive(m.loadingUI, false);
  engine::SetActive(m.chapterRoot, true);
  GameCenter::DeleteKey("stRand");
}

// The chapter before the one in progress comes to the top.
void ChapterMenu::ScrollChapterList() {
  // Index 4, chapter 5, scrolls by 3 * 75 = 225 units and leaves chapter 4 on top; indexes 0 and 1
  // do not scroll.
  if (chapterManager.content)
    ScrollTo(*chapterManager.content, static_cast<float>(std::max(0, currentChapterStop - 1)) * kChapterRow);
}

void ChapterMenu::OpenChapter(ItemScript& gItem) {
  chpN& m = chapterManager;
  ItemScript* list = m.levelChapterUI;
  if (!list || list->eventShow.empty() || !list->eventShow[0]) {
    spdlog::warn("[Chapters] the screen has no level list");
    return;
  }
  const int x = static_cast<int>(gItem.advID[0]);
  const int s = static_cast<int>(gItem.advID[1]);
  // Held to the slot count because j indexes m.levels below.
  const int n = std::min(static_cast<int>(gItem.advID[2]), chapterM::kMaxLevels);
  const int b = static_cast<int>(gItem.advID[3]);
  engine::GameObject& content = *list->eventShow[0];

  list->gameObject().SetActive(true);
  content.size.y = n * kLevelRow + kListPadding;
  if (!levelIsBuild) {
    m.levels.assign(chapterM::kMaxLevels, nullptr);
    levelIsBuild = true;
  }
  // One set of buttons serves every chapter, so a long chapter's extra buttons must be hidden
  // before a shorter one is laid out.
  for (ItemScript* level : m.levels)
    if (level) level->gameObject().SetActive(false);

  for (int j = 0; j < n; ++j) {
    // A reference to the slot itself, so a button created here is kept and reused by the next
    // chapter opened.
    ItemScript*& level = m.levels[j];
    if (!level) {
      engine::GameObject* object = engine::Templates::Instantiate(list->itemUid, content);
      level = object ? object->GetComponent<ItemScript>() : nullptr;
      if (!level) {
        spdlog::warn("[Chapters] no level button template '{}'", list->itemUid);
        break;
      }
    }
    // The level's number across all chapters: with b = 22, the fifth level (j = 4) is 27.
    const int g = b + j + 1;
    engine::GameObject& object = level->gameObject();
    object.SetActive(true);
    object.SetName(chpN::kLevelPrefix + std::to_string(g));
    level->itemID = g;
    FixParent(object, content);
    level->SetText(ScreenText::Format("مرحله {}", g));
    if (level->orginalUI) engine::SetActive(&level->orginalUI->gameObject(), j < s);
    // With s = 4 the first four levels can be replayed, the fifth is the one to play and the rest
    // are shut. A locked chapter's s = -1 leaves none pressable.
    SetPressable(*level, j <= s);
    SetPicture(level->progressUI, j < s ? m.restart : j == s ? m.start : m.startOff);
    // Unlike a chapter button's, these are chapter, level within it, chapter size and running
    // number; Completion::StartNewLevel reads slots 0, 1 and 3.
    level->advID[0] = static_cast<float>(x);
    level->advID[1] = static_cast<float>(j + 1);
    level->advID[2] = static_cast<float>(n);
    level->advID[3] = static_cast<float>(g);
  }
  const bool currentListed = s >= 0 && s < n;
  // The current level comes third, below two solved ones: s = 4 scrolls by 2 * 70 = 140. A solved
  // or locked chapter opens at its top.
  ScrollTo(content, currentListed ? static_cast<float>(std::max(0, s - 2)) * kLevelRow : 0);
  spdlog::info("[Chapters] open ({}, {}, {}, {}) chapter index {}", x, s, n, b, x - 1);
}

void ChapterMenu::GoToChapterMenu() {
  // Static, so the request outlives this screen's controller.
  displayChapters = true;
  PreviousPage();
}

void ChapterMenu::FixParent(engine::GameObject& uiC, engine::GameObject& parentUI) {
  if (uiC.parent() != &parentUI) uiC.SetParent(&parentUI);
  uiC.localRotation = 0;
  uiC.localPosition = {0, 0};
  uiC.localScale = {1, 1};
}

bool ChapterMenu::BeginScreenChange() {
  if (nextLevelStart) return false;
  nextLevelStart = true;
  openHiddenBookPanel_ = true;
  if (StartupGame::Core) StartupGame::Core->FadePage(true);
  return true;
}

void ChapterMenu::LoadSceneLater(int buildIndex) {
  host_.Invoke(
      [buildIndex] {
        // openMessage is static too; left set, it would carry over to the next screen.
        MessageScript::openMessage = false;
        if (!engine::Engine::current().scenes().LoadScene(buildIndex))
          spdlog::warn("[Screens] no scene at build index {}", buildIndex);
      },
      kLoadDelay);
}

void ChapterMenu::NextPage() {
  if (!BeginScreenChange()) return;
  engine::SetActive(clickOff, true);
  LoadSceneLater(ActiveBuildIndex() + 1);
}

void ChapterMenu::PreviousPage() {
  if (!BeginScreenChange()) return;
  // Comes after the guard, so a repeated press is not counted as another screen change.
  levelAds_.ShowAds();
  // The non-Persian mode starts on a second level screen further on: the way back is the menu's own.
  const int menu = engine::Engine::current().scenes().BuildIndex(kMenuScene);
  LoadSceneLater(menu >= 0 ? menu : ActiveBuildIndex() - 1);
}

engine::Routine ChapterMenu::NextPage(bool m_menu) {
  if (nextLevelStart) co_return;
  // Takes the guard by hand, since BeginScreenChange would start the fade at once; here input is
  // blocked now and the fade comes a second later.
  nextLevelStart = true;
  openHiddenBookPanel_ = true;
  engine::SetActive(clickOff, true);
  co_await engine::WaitSeconds{1};
  if (StartupGame::Core) StartupGame::Core->FadePage(true);
  const int here = ActiveBuildIndex();
  // True moves on to the next scene, false loads the current one again.
  LoadSceneLater(m_menu ? here + 1 : here);
}

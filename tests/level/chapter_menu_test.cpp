/*
 * Checks the menu's chapter list, the level list of a chapter, and the moves between the menu and
 * the level screen. The fixture encrypts made-up content and hands it to ContentAssets, and Record
 * saves the player's progress, which has to happen before the list is built from it. Lists grow
 * over several frames and scene loads are delayed, so the checks count frames, 60 to the second.
 * The current content, the key and the request to open the chapters are global and are put back in
 * TearDown.
 */
#include <string>
#include <vector>

#include "app/level/chapter_list_view.h"
#include "core/asset_crypto.h"
#include "core/content_assets.h"
#include "core/content_json.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "level/chp_n.h"
#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/scene.h"
#include "platform/settings.h"
#include "screen/game_manager.h"
#include "support/game_fixture.h"

namespace {

constexpr const char* kPassLock = "Chapter-menu-tests-pass-lock-42";
constexpr int kChapters = 20;
constexpr int kChapterSize = 20;
// Chapters with a file; the summary lists more, as when the content is used up.
constexpr int kChapterFiles = 3;

// The levels differ only in their number: these tests look at the lists, not at the puzzles.
chapterM Chapter() {
  chapterM chapter;
  for (int i = 1; i <= kChapterSize; ++i)
    chapter.levels.push_back({std::to_string(i), "سالام", 1, 0, 0, {"سلام", "سال", "لام"}, {}});
  return chapter;
}

// The menu over twenty chapters of 20 levels, of which the first three have files.
class ChapterMenuTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    settings.Set("MyPassLock", kPassLock);
    platform::ServiceHub::Get().settings = &settings;
    // The content below is encrypted with this key, so the game must hold the same one to read it.
    GameCenter::passLock = kPassLock;
    const chStr summary{400, 40, std::vector<int>(kChapters, kChapterSize)};
    content.allchapters_split = AssetCrypto::Encrypt(ContentJson::ToJson(summary), kPassLock);
    for (int c = 0; c < kChapterFiles; ++c)
      content.chapters.push_back(AssetCrypto::Encrypt(ContentJson::ToJson(Chapter()), kPassLock));
    ContentAssets::SetCurrent(&content);
  }

  // The game goes down first, while the content it may use is still set. The pointer is then
  // cleared before the content member it refers to is destroyed.
  void TearDown() override {
    GameFixture::TearDown();
    ContentAssets::SetCurrent(nullptr);
    GameCenter::passLock.clear();
    ChapterMenu::displayChapters = false;
  }

  // Takes the furthest chapter and level reached, then the chapter and level being played. The
  // last two numbers of the record stay 1, so a label such as level 25 has to come from the
  // chapter sizes.
  void Record(int lastCh, int lastLv, int curCh, int curLv) {
    GameCenter::SaveGame("gjs", ContentJson::ToJson(::store{lastCh, lastLv, curCh, curLv, 1, 1}));
  }

  GameManager& Menu() { return *GameManager::Core; }
  chpN& Lists() { return Menu().chapterMenu.chapterManager; }

  // One frame for each of the twenty chapters and two to spare lets the build finish before a test
  // looks for buttons.
  void OpenChapterList() {
    Menu().chapterMenu.ChapterManager();
    Frames(kChapters + 2);
  }

  ItemScript& Button(const std::string& name) {
    engine::GameObject* object = engine->scenes().active()->FindByName(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<ItemScript>();
  }

  // How far the content of a scroll view has moved up from its start.
  static float Scrolled(const engine::GameObject& content) {
    // The content is placed by its centre and y grows downwards, so at the start its y is half of
    // what it overhangs. Content 1425 high in a view of 825 starts at 300; at 230 it has moved up
    // by 70.
    const float view = content.parent()->size.y;
    return (content.size.y - view) / 2 - content.localPosition.y;
  }

  std::string SceneName() const { return engine->scenes().active()->name(); }

  platform::BuildSettings settings;
  ContentAssets content;
};

std::string Text(const engine::Label* label) { return label ? label->text() : "<no label>"; }
// Looks at the object's own switch and not at its parents; a null object counts as hidden.
bool Shown(const engine::GameObject* object) { return object && object->activeSelf(); }
bool Pressable(const ItemScript& item) { return item.buttonItem && item.buttonItem->interactable; }

TEST_F(ChapterMenuTest, ChapterListShowsSolvedInProgressAndLockedChapters) {
  Record(3, 4, 3, 4);
  // Left here so that the last check can see that opening the list removes it.
  GameCenter::SaveGame("stRand", "letters");
  Menu().chapterMenu.ChapterManager();
  Frames(2);
  EXPECT_TRUE(Shown(Lists().loadingUI)) << "built over frames, with the indicator meanwhile";
  EXPECT_FALSE(Shown(Lists().chapterRoot));
  EXPECT_FALSE(Shown(Lists().mainRoot));
  Frames(kChapters);
  EXPECT_FALSE(Shown(Lists().loadingUI));
  ASSERT_TRUE(Shown(Lists().chapterRoot));
  ASSERT_EQ(Lists().chapters.size(), static_cast<size_t>(kChapters));

  // Chapters before the furthest one are solved. Their label names the last level counted over the
  // whole game, 20 and 40, and a mark takes the place of the progress text.
  for (int a : {1, 2}) {
    ItemScript& chapter = Button(chpN::kChapterPrefix + std::to_string(a));
    EXPECT_EQ(Text(chapter.textUI), "فصل " + std::to_string(a) + " - تا مرحله " + std::to_string(20 * a));
    EXPECT_TRUE(Shown(chapter.eventShow[0])) << "solved mark";
    EXPECT_FALSE(Shown(&chapter.mainTextUI->gameObject()));
    EXPECT_EQ(chapter.progressUI->picture, Lists().flagOn);
    EXPECT_TRUE(Pressable(chapter));
  }
  ItemScript& current = Button("Chapter_3");
  EXPECT_EQ(Text(current.textUI), "فصل 3 - تا مرحله 60");
  // The level to play over the size of the chapter, so 4/20 means that three levels are solved.
  EXPECT_EQ(Text(current.mainTextUI), "4/20");
  EXPECT_FALSE(Shown(current.eventShow[0]));
  EXPECT_EQ(current.progressUI->picture, Lists().flagOff);
  EXPECT_TRUE(Pressable(current));
  // The third value is the chapter's size and the fourth the number of levels before it, 2 x 20 =
  // 40.
  EXPECT_EQ(std::vector<float>(current.advID, current.advID + 4), (std::vector<float>{3, 3, 20, 40}));
  // The first chapter past the furthest one and the very last: both are locked, and -1 in the
  // second slot goes with that.
  for (int a : {4, kChapters}) {
    ItemScript& locked = Button(chpN::kChapterPrefix + std::to_string(a));
    EXPECT_EQ(Text(locked.textUI), "فصل " + std::to_string(a));
    EXPECT_EQ(Text(locked.mainTextUI), "-/-");
    EXPECT_EQ(locked.progressUI->picture, Lists().flagLocked);
    EXPECT_FALSE(Pressable(locked));
    EXPECT_EQ(locked.advID[1], -1);
  }
  // Twenty rows of 75 and 25 more make 1525. The list is moved up by one row, so the chapter
  // before the current one stays in view.
  EXPECT_FLOAT_EQ(Lists().content->size.y, kChapters * 75 + 25);
  EXPECT_FLOAT_EQ(Scrolled(*Lists().content), 75) << "chapter 2 at the top";
  EXPECT_EQ(GameCenter::LoadGame("stRand", ""), "");
}

TEST_F(ChapterMenuTest, OpeningAChapterListsReplayCurrentAndLockedLevels) {
  Record(3, 4, 3, 4);
  OpenChapterList();
  Button("Chapter_3").buttonItem->Press();
  ASSERT_TRUE(Shown(&Lists().levelChapterUI->gameObject()));
  // Levels are numbered through the whole game: chapter 3 begins at 2 x 20 + 1 = 41, so its level
  // 4 is 44. Lower numbers are replays, 44 is the one to play and higher ones are locked.
  for (int g = 41; g <= 60; ++g) {
    SCOPED_TRACE(g);
    ItemScript& level = Button(chpN::kLevelPrefix + std::to_string(g));
    EXPECT_EQ(level.itemID, g);
    EXPECT_EQ(Text(level.textUI), "مرحله " + std::to_string(g));
    const engine::ShapeStyle& picture = g < 44 ? Lists().restart : g == 44 ? Lists().start : Lists().startOff;
    EXPECT_EQ(*level.progressUI->shape, picture);
    EXPECT_EQ(Shown(&level.orginalUI->gameObject()), g < 44);
    EXPECT_EQ(Pressable(level), g <= 44);
    // Chapter, level within the chapter, chapter size and running number: the button for 44
    // carries 3, 4, 20, 44. A level is started from these four values.
    EXPECT_EQ(std::vector<float>(level.advID, level.advID + 4),
              (std::vector<float>{3, static_cast<float>(g - 40), 20, static_cast<float>(g)}));
  }
  engine::GameObject& levels = *Lists().levelChapterUI->eventShow[0];
  // Twenty rows of 70 and 25 more make 1425. Moved up by one row, the list begins at level 42 and
  // the current level is the third in view.
  EXPECT_FLOAT_EQ(levels.size.y, 20 * 70 + 25);
  EXPECT_FLOAT_EQ(Scrolled(levels), 70);

  // The same buttons serve the next chapter opened, renamed; a solved chapter has no current level.
  Button("Chapter_1").buttonItem->Press();
  EXPECT_EQ(engine->scenes().active()->FindByName("Level_41"), nullptr);
  EXPECT_EQ(*Button("Level_20").progressUI->shape, Lists().restart);
  EXPECT_FLOAT_EQ(Scrolled(levels), 0);
}

// With no saved record, level 1 of chapter 1 is the one to play, and a list whose current row is
// the first stays at its start.
TEST_F(ChapterMenuTest, FreshInstallHasLevelOneOfChapterOneCurrent) {
  OpenChapterList();
  EXPECT_EQ(Text(Button("Chapter_1").mainTextUI), "1/20");
  EXPECT_EQ(Text(Button("Chapter_2").mainTextUI), "-/-");
  EXPECT_FLOAT_EQ(Scrolled(*Lists().content), 0);
  Button("Chapter_1").buttonItem->Press();
  EXPECT_EQ(*Button("Level_1").progressUI->shape, Lists().start);
  EXPECT_FALSE(Pressable(Button("Level_2")));
}

TEST_F(ChapterMenuTest, TheListIsBuiltOncePerVisitAndTheBackButtonReturnsToTheMainPage) {
  OpenChapterList();
  engine->scenes().active()->FindByName(ChapterListView::kChapterBack)->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(Shown(Lists().chapterRoot));
  EXPECT_TRUE(Shown(Lists().mainRoot));
  Menu().chapterMenu.ChapterManager();
  // One frame would not be enough to build twenty rows, so the old ones must have been kept; the
  // child count shows that none were added twice.
  Frames(1);
  EXPECT_TRUE(Shown(Lists().chapterRoot)) << "shown again at once";
  EXPECT_EQ(Lists().content->childCount(), static_cast<size_t>(kChapters));
}

TEST_F(ChapterMenuTest, PlayWaitsTwoSecondsThenContinuesWithTheLevelToPlay) {
  Record(2, 5, 2, 5);
  // The menu is loaded again so that its level number is made from the new record: 20 levels of
  // chapter 1 plus 5 give 25.
  engine->scenes().LoadScene("Menu");
  Frames(2);
  engine::GameObject* number = engine->scenes().active()->FindByName("LevelNumber");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetComponent<engine::Label>()->text(), "مرحله 25");

  engine::Button& play = *engine->scenes().active()->FindByName(ChapterListView::kPlay)->GetComponent<engine::Button>();
  play.Press();
  Frames(60);
  EXPECT_EQ(SceneName(), "Menu");
  EXPECT_FALSE(Menu().chapterMenu.nextLevelStart) << "a press within 2 seconds does nothing";
  // By now 2 + 60 + 70 = 132 frames have passed since the load, more than the 120 that make two
  // seconds, so this press counts.
  Frames(70);
  play.Press();
  EXPECT_TRUE(Shown(Menu().chapterMenu.clickOff));
  // The load comes 0.75 s, or 45 frames, after the press.
  Frames(50);
  EXPECT_EQ(SceneName(), "Level");
  EXPECT_EQ(GameManager::Core->inPlay.chapterNumber, 2);
  EXPECT_EQ(GameManager::Core->inPlay.levelNumber, 5);
}

TEST_F(ChapterMenuTest, PlayOpensTheChapterListWhenTheContentIsUsedUp) {
  // Chapter 4 is in the summary but has no file, so there is no level to start.
  Record(kChapterFiles + 1, 1, kChapterFiles + 1, 1);
  Frames(130);
  Menu().chapterMenu.StartGame();
  Frames(kChapters + 2);
  EXPECT_TRUE(Shown(Lists().chapterRoot));
  EXPECT_EQ(SceneName(), "Menu");
}

TEST_F(ChapterMenuTest, OnlyTheFirstScreenChangeRequestLoads) {
  // Set without a real dialog, to see that the change of screen clears it.
  MessageScript::openMessage = true;
  const int loads = LogCount("scene: loaded");
  Menu().chapterMenu.NextPage();
  // This request comes while the first is still waiting and is dropped: one load is logged, and it
  // is the Level scene of the first call.
  Menu().chapterMenu.PreviousPage();
  EXPECT_TRUE(Menu().openHiddenBookPanel);
  Frames(30);
  EXPECT_EQ(SceneName(), "Menu") << "the load waits 0.75 s";
  Frames(20);
  EXPECT_EQ(SceneName(), "Level");
  EXPECT_EQ(LogCount("scene: loaded"), loads + 1);
  EXPECT_FALSE(MessageScript::openMessage);
}

TEST_F(ChapterMenuTest, TheRoutineFormWaitsASecondThenReloadsTheScreen) {
  const int loads = LogCount("scene: loaded");
  // Given an argument, NextPage returns a routine that the caller has to start. It waits about 60
  // frames instead of 45 and loads the current screen again, so ending on Menu shows that the
  // plain call after it was ignored.
  Menu().StartCoroutine(Menu().chapterMenu.NextPage(false));
  Menu().chapterMenu.NextPage();
  Frames(60);
  EXPECT_TRUE(Shown(Menu().chapterMenu.clickOff));
  EXPECT_EQ(LogCount("scene: loaded"), loads);
  Frames(50);
  EXPECT_EQ(LogCount("scene: loaded"), loads + 1);
  EXPECT_EQ(SceneName(), "Menu");
}

TEST_F(ChapterMenuTest, ServerDialogAnswersStartTheGameOrOpenTheChapters) {
  struct Case {
    const char* id;
    int answer;
    const char* scene;
    bool chaptersOpen;
  };
  const Case cases[] = {
      {"StartGame", 1, "Level", false},
      {"StartGame", -1, "Menu", false},
      {"OpenChapters", 1, "Menu", true},
      {"OpenChapters", -1, "Menu", false},
      // The update prompt declined: the game starts as if it had not been shown.
      {"StartGame_Update", -1, "Level", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.answer));
    engine->scenes().LoadScene("Menu");
    // Puts the two-second wait of the fresh menu behind each case; otherwise StartGame would be
    // refused.
    Frames(130);
    Menu().escapeKey = true;
    Menu().MessageRespond(c.id, c.answer);
    if (std::string(c.id) != "StartGame_Update") {
      EXPECT_FALSE(Menu().escapeKey);
    }
    // Seventy frames cover either outcome: the 45 before a scene load or the twenty that build the
    // chapter list.
    Frames(kChapters + 50);
    EXPECT_EQ(SceneName(), c.scene);
    if (SceneName() == "Menu") {
      EXPECT_EQ(Shown(Lists().chapterRoot), c.chaptersOpen);
    }
  }
}

TEST_F(ChapterMenuTest, TheLevelScreensChapterButtonReturnsToTheChapterList) {
  engine->scenes().LoadScene("Level");
  Frames(30);
  GameManager::Core->chapterMenu.GoToChapterMenu();
  // The first 45 frames are the wait before the load; the rest let the new menu open the list and
  // build it.
  Frames(45 + 9 + kChapters + 5);
  ASSERT_EQ(SceneName(), "Menu");
  EXPECT_TRUE(Shown(Lists().chapterRoot));
  // Being static, the request survives the change of scene. The menu must clear it once used, or
  // each later visit would open the chapters again.
  EXPECT_FALSE(ChapterMenu::displayChapters);
}

}  // namespace

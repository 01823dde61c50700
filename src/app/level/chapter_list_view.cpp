/*
 * Builds the main page's play and chapters buttons, the chapter page and the level list, and fills
 * controller.chapterMenu with the pointers, template names and button faces it works with. Both
 * lists start empty: their entries come from two registered templates, whose buttons pass their
 * own ItemScript on through GameManager::Core. The saved record is read once, while the play
 * button is built, so that button's text does not follow later progress by itself. The page, the
 * level list, the loading sign and the press blocker are all left hidden.
 */
#include "app/level/chapter_list_view.h"

#include <string>

#include "core/item_script.h"
#include "core/screen_text.h"
#include "framework/object_culling.h"
#include "framework/scroll_hint.h"
#include "framework/ui_factory.h"
#include "platform/engine/grid_layout.h"
#include "platform/engine/scroll_content.h"
#include "platform/engine/templates.h"
#include "screen/escape_scipt.h"
#include "screen/game_manager.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeStyle;
using engine::Vec2;

namespace {

constexpr char kChapterTemplate[] = "ChapterButton";
constexpr char kLevelTemplate[] = "LevelButton";
constexpr Vec2 kChapterCell{580, 65};
constexpr Vec2 kLevelCell{500, 60};
constexpr Color kLockedTop = Color::Hex(0xB9B3C9);
constexpr Color kLockedBottom = Color::Hex(0x8C85A0);

ShapeStyle Face(Color top, Color bottom, float radius) {
  ShapeStyle style;
  style.fill = top;
  style.fillBottom = bottom;
  style.radius = radius;
  style.shadow = 4;
  return style;
}

// A mark that sits on a button and leaves the press to it.
GameObject& SolvedMark(GameObject& parent, Vec2 position) {
  engine::Image& disc = UiFactory::Disc(parent, "Solved", position, 40, Face(UiPalette::kGreen, UiPalette::kGreenDark, 0));
  disc.raycastTarget = false;
  UiFactory::Text(disc.gameObject(), "Tick", {0, -1}, {40, 40}, "✓", 26, Color::White(), true);
  disc.gameObject().SetActive(false);
  return disc.gameObject();
}

void BuildChapterButton(GameObject& o) {
  o.size = kChapterCell;
  o.AddComponent<engine::Image>().shape = Face(UiPalette::kPaper, UiPalette::kPaperShade, 20);
  auto& item = o.AddComponent<ItemScript>();
  item.buttonItem = &o.AddComponent<engine::Button>();
  // The texts of a long list are laid out and drawn only for the entries on screen.
  GameObject& face = UiFactory::Node(o, "Face", {0, 0}, kChapterCell);
  // The component sits on the button and not on the face it controls, so that switching the face
  // off does not switch off what has to bring it back.
  o.AddComponent<ObjectCulling>().Object = &face;
  item.progressUI = &UiFactory::Picture(face, "Flag", {248, 0}, {48, 48}, "lock");
  item.progressUI->raycastTarget = false;
  item.textUI = &UiFactory::Text(face, "Title", {30, 0}, {390, 60}, "", 28, UiPalette::kInk, true);
  item.mainTextUI = &UiFactory::Text(face, "Count", {-220, 0}, {120, 60}, "", 28, UiPalette::kRibbonDark, true);
  // The tick takes the same place as the count, at -220, so showing both would draw one over the
  // other.
  item.eventShow = {&SolvedMark(face, {-220, 0})};
  // A template function receives only the object, so the manager is looked up at the press, and a
  // press without one does nothing. The captured item lives on the same object as the button.
  item.buttonItem->AddListener([&item] {
    if (GameManager::Core) GameManager::Core->chapterMenu.OpenChapter(item);
  });
}

void BuildLevelButton(GameObject& o) {
  o.size = kLevelCell;
  auto& item = o.AddComponent<ItemScript>();
  // The button's own background serves as progressUI, so giving that image another shape recolours
  // the whole entry. It begins with the locked look.
  item.progressUI = &o.AddComponent<engine::Image>();
  item.progressUI->shape = Face(kLockedTop, kLockedBottom, 24);
  item.buttonItem = &o.AddComponent<engine::Button>();
  item.textUI = &UiFactory::Text(o, "Title", {0, -2}, kLevelCell, "", 28, Color::White(), true);
  // This is the disc's image, on an object that starts inactive: showing the mark means activating
  // its object, not just changing the image.
  item.orginalUI = SolvedMark(o, {-205, 0}).GetComponent<engine::Image>();
  item.buttonItem->AddListener([&item] {
    if (GameManager::Core) GameManager::Core->completion.StartNewLevel(item);
  });
}

// A vertical scroll view whose content stacks its children one a row, `row` apart, with a sign below
// it while more of the list lies further down.
GameObject& ScrollList(GameObject& parent, const std::string& name, Vec2 position, Vec2 viewSize, Vec2 cell,
                       float row) {
  GameObject& view = UiFactory::Node(parent, name, position, viewSize);
  GameObject& content = UiFactory::Node(view, "Content", {0, 0}, {viewSize.x, 0});
  auto& grid = content.AddComponent<engine::GridLayout>();
  grid.cellSize = cell;
  // The gap is what the row pitch leaves over: 75 - 65 = 10 for chapters and 70 - 60 = 10 for
  // levels. A pitch below the cell height would make the entries overlap.
  grid.spacing = {0, row - cell.y};
  grid.constraint = engine::GridLayout::Constraint::FixedColumnCount;
  grid.constraintCount = 1;
  grid.childAlignment = engine::GridLayout::Alignment::UpperCenter;
  grid.padding[1] = 15;
  auto& scroll = view.AddComponent<engine::ScrollContent>();
  scroll.content = &content;
  // The sign hangs on the parent, outside the view, so it does not scroll with the entries. Its
  // centre lies 26 below the view's lower edge: for the chapter list -40 + 465 + 26 = 451.
  engine::Image& more =
      UiFactory::Picture(parent, name + "More", position + Vec2{0, viewSize.y / 2 + 26}, {66, 44}, "scroll_more");
  more.raycastTarget = false;
  auto& hint = parent.AddComponent<ScrollHint>();
  hint.view = &scroll;
  hint.more = &more.gameObject();
  return content;
}

// The level to play as the player counts it: the chapters before it summed, plus its level.
int LevelToPlay(const store& record) {
  const chStr summary = ChapterMenu::ChapterSummary();
  int level = record.curLv;
  // Chapters count from 1 and the summary from 0. With levels 10, 15, 20 and a record at chapter
  // 3, level 4, the result is 4 + 10 + 15 = 29. Chapter 1 adds nothing, and a chapter number past
  // the summary stops at its end instead of reading beyond it.
  for (int c = 1; c < record.curCh && c <= static_cast<int>(summary.levels.size()); ++c)
    level += summary.levels[c - 1];
  return level;
}

void BuildMainButtons(GameManager& controller, GameObject& mainPage) {
  const store record = LevelStartUp::LoadJsonLevels();
  // The current position alone does not prove a new game: a player back at chapter 1, level 1 with
  // lastLv at 2 has already made progress and gets the numbered button.
  const bool fresh = record.curCh == 1 && record.curLv == 1 && record.lastCh == 1 && record.lastLv == 1;
  engine::Label& play = UiFactory::LabelledButton(mainPage, ChapterListView::kPlay, {0, 160}, {420, 140}, UiPalette::kGreen,
                                                  UiPalette::kGreenDark, ScreenText::Of(fresh ? "بزن بریم" : "شروع"));
  if (!fresh) {
    // Moves the label up to make room for the level number, which is added to the same button as a
    // second line.
    play.gameObject().localPosition = {0, -20};
    UiFactory::Text(*play.gameObject().parent(), "LevelNumber", {0, 36}, {400, 50},
                    ScreenText::Format("مرحله {}", LevelToPlay(record)), 30, Color::White());
  }
  // The listener keeps the controller by reference, so the controller must live as long as this
  // button can be pressed.
  UiFactory::ButtonOf(play).AddListener([&controller] { controller.chapterMenu.StartGame(); });

  engine::Label& chapters =
      UiFactory::LabelledButton(mainPage, ChapterListView::kChapters, {0, 290}, {340, 90}, UiPalette::kRibbon,
                                UiPalette::kRibbonDark, ScreenText::Of("فصل‌ها"));
  UiFactory::ButtonOf(chapters).AddListener([&controller] { controller.chapterMenu.ChapterManager(); });
}

GameObject& BuildChapterPage(GameManager& controller, GameObject& canvas, GameObject& mainPage) {
  chpN& m = controller.chapterMenu.chapterManager;
  GameObject& page = UiFactory::Node(canvas, "ChapterPage", {0, 0}, canvas.size);
  page.SetActive(false);
  UiFactory::Card(page, "Sheet", {0, 0}, {660, 1040}, UiPalette::kRibbonDark);
  m.content = &ScrollList(page, "ChapterScroll", {0, -40}, {640, 930}, kChapterCell, 75);
  auto& escape = page.AddComponent<EscapeScipt>();
  escape.customeEscape = &mainPage;
  engine::Label& back = UiFactory::LabelledButton(page, ChapterListView::kChapterBack, {0, 570}, {300, 90}, UiPalette::kRed,
                                                  UiPalette::kRedDark, ScreenText::Of("برگشت"));
  // Closing the page and showing the main page are two separate steps; without the second, this
  // listener would not itself bring the menu back.
  UiFactory::ButtonOf(back).AddListener([&escape, &page, &mainPage] {
    escape.Close(page);
    mainPage.SetActive(true);
  });
  return page;
}

// The returned ItemScript is the chapter menu's one handle on the list: itemUid names the template
// for its entries and eventShow holds the scroll content they go into.
ItemScript& BuildLevelList(GameObject& canvas) {
  GameObject& list = UiFactory::Node(canvas, "LevelList", {0, 0}, canvas.size);
  list.SetActive(false);
  UiFactory::Fill(list, "Dim", {0, 0}, canvas.size, Color::Black().WithAlpha(0.55f));
  UiFactory::Card(list, "Sheet", {0, -20}, {580, 1000}, UiPalette::kPaper);
  auto& item = list.AddComponent<ItemScript>();
  item.itemUid = kLevelTemplate;
  item.eventShow = {&ScrollList(list, "LevelScroll", {0, -40}, {560, 920}, kLevelCell, 70)};
  auto& escape = list.AddComponent<EscapeScipt>();
  engine::Label& back = UiFactory::LabelledButton(list, ChapterListView::kLevelBack, {0, 570}, {300, 90}, UiPalette::kRed,
                                                  UiPalette::kRedDark, ScreenText::Of("برگشت"));
  // No other page is switched on here, so the player returns to whatever was showing under the dim
  // layer.
  UiFactory::ButtonOf(back).AddListener([&escape, &list] { escape.Close(list); });
  return item;
}

}  // namespace

void ChapterListView::Build(GameManager& controller, GameObject& canvas, GameObject& mainPage) {
  // The same constants are handed out below as newChapter and the list's itemUid. A name that
  // differed from its registration would leave that list without a template.
  engine::Templates::Register(kChapterTemplate, BuildChapterButton);
  engine::Templates::Register(kLevelTemplate, BuildLevelButton);
  BuildMainButtons(controller, mainPage);

  chpN& m = controller.chapterMenu.chapterManager;
  m.mainRoot = &mainPage;
  m.newChapter = kChapterTemplate;
  m.chapterRoot = &BuildChapterPage(controller, canvas, mainPage);
  m.levelChapterUI = &BuildLevelList(canvas);
  m.loadingUI = &UiFactory::Text(canvas, "ChapterLoading", {0, 0}, {400, 120}, "…", 80, Color::White(), true).gameObject();
  m.loadingUI->SetActive(false);
  // The three faces share the level button's radius of 24, so exchanging them changes the colours
  // only. startOff equals the face a level button is built with.
  m.restart = Face(UiPalette::kGold, UiPalette::kGoldDark, 24);
  m.start = Face(UiPalette::kGreen, UiPalette::kGreenDark, 24);
  m.startOff = Face(kLockedTop, kLockedBottom, 24);
  m.flagOn = "flag_done";
  m.flagOff = "flag_open";
  m.flagLocked = "lock";

  // Takes every press while the screen changes.
  engine::Image& clickOff = UiFactory::Fill(canvas, "ClickOff", {0, 0}, canvas.size, Color::Black().WithAlpha(0));
  // With zero alpha the fill shows nothing but still covers the whole canvas. It is added after
  // the pages, and must start inactive, or it would block the menu from the beginning.
  controller.chapterMenu.clickOff = &clickOff.gameObject();
  controller.chapterMenu.clickOff->SetActive(false);
}

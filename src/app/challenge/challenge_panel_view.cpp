/*
 * Builds the daily challenge panel with its changing texts empty and gives the controller an
 * ItemScript whose slots lead to the parts that change. Several slots are lists read by position,
 * so the order in which Build and its helpers append to them matters to the menu code. The buttons
 * only forward to controller.challengeMenu or close the panel; no fee, score or day is worked out
 * here. Special-word rows are not created here either: their builders are registered as templates
 * under names the controller also receives.
 */
#include "app/challenge/challenge_panel_view.h"

#include <string>

#include "core/item_script.h"
#include "core/screen_text.h"
#include "framework/ui_factory.h"
#include "platform/engine/grid_layout.h"
#include "platform/engine/slider.h"
#include "platform/engine/templates.h"
#include "screen/escape_scipt.h"
#include "screen/game_manager.h"

using engine::Color;
using engine::GameObject;
using engine::GridLayout;
using engine::Vec2;

namespace {

constexpr Vec2 kPaperSize{640, 1000};
constexpr Vec2 kPanelBarSize{480, 36};
constexpr Vec2 kEntrySize{300, 96};
constexpr Vec2 kSpecialsSize{560, 230};
constexpr Vec2 kRowSize{540, 56};
constexpr Vec2 kCellSize{44, 44};
constexpr float kMilestoneGap = 190;
constexpr const char* kMilestonePercents[] = {"20%", "50%", "100%"};

// maxValue is 100, so callers set a percentage, and 50 fills half the track. The bar is for
// display only: it is not interactable, and neither track nor fill takes raycasts.
engine::Slider& Bar(GameObject& parent, Vec2 position) {
  GameObject& node = UiFactory::Node(parent, "ProgressBar", position, kPanelBarSize);
  auto& slider = node.AddComponent<engine::Slider>();
  slider.maxValue = 100;
  slider.interactable = false;
  UiFactory::Card(node, "Track", {0, 0}, kPanelBarSize, Color::Black().WithAlpha(0.25f)).raycastTarget = false;
  engine::Image& fill = UiFactory::Card(node, "Fill", {0, 0}, kPanelBarSize, UiPalette::kGreen);
  fill.raycastTarget = false;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  // Persian reads from the right, so the bar fills from the right too.
  fill.fillOrigin = engine::Image::kOriginSecond;
  slider.fill = &fill;
  return slider;
}

// Milestone i, right to left: its percent, an open disc that turns green with a tick once reached,
// and the coins it pays.
void Milestone(ItemScript& panel, GameObject& paper, int i, Vec2 position) {
  UiFactory::Text(paper, "Percent_" + std::to_string(i), position + Vec2{0, -56}, {160, 36}, kMilestonePercents[i], 26,
                  UiPalette::kInk, true);
  // The open and the reached disc share one place and size, so only one of the two should show at
  // a time. The coin is a child of the open disc and the tick a child of the reached one, so each
  // comes and goes with its disc.
  engine::Image& open = UiFactory::Card(paper, "MilestoneOpen_" + std::to_string(i), position, {72, 72},
                                        UiPalette::kPaperShade);
  open.raycastTarget = false;
  UiFactory::Coin(open.gameObject(), "Coin", {0, 0}, 44).raycastTarget = false;
  engine::Image& reached = UiFactory::Card(paper, "MilestoneReached_" + std::to_string(i), position, {72, 72},
                                           UiPalette::kGreen);
  reached.raycastTarget = false;
  UiFactory::Text(reached.gameObject(), "Tick", {0, -2}, {72, 72}, "✓", 40, Color::White(), true);
  reached.gameObject().SetActive(false);
  // Each call adds exactly one entry to each of three lists, which keeps index i the same
  // milestone in all of them.
  panel.eventShow.push_back(&open.gameObject());
  panel.eventHidden.push_back(&reached.gameObject());
  panel.extraTextUI.push_back(&UiFactory::Text(paper, "MilestoneCoins_" + std::to_string(i), position + Vec2{0, 58},
                                               {160, 40}, "", 28, UiPalette::kGoldDark, true));
}

// A special word's row: its coins on the left, then its letters; a tick once found.
void BuildSpecialRow(GameObject& row) {
  // The template builder gets an object that already exists and only sizes and furnishes it; the
  // coins text stays empty until the row is filled.
  row.size = kRowSize;
  auto& item = row.AddComponent<ItemScript>();
  item.textUI = &UiFactory::Text(row, "Coins", {-kRowSize.x / 2 + 50, 0}, {100, kRowSize.y}, "", 28,
                                 UiPalette::kGoldDark, true);
  engine::Image& open = UiFactory::Card(row, "Open", {kRowSize.x / 2 - 24, 0}, {32, 32}, UiPalette::kPaperShade);
  open.raycastTarget = false;
  // With 44 wide cells and gaps of 6, seven letters take 7 * 44 + 6 * 6 = 344 of the 380; eight
  // would need 394. Cells start at the right corner because the words are Persian.
  GameObject& cells = UiFactory::Node(row, "Cells", {20, 0}, {380, kRowSize.y});
  auto& layout = cells.AddComponent<GridLayout>();
  layout.cellSize = kCellSize;
  layout.spacing = {6, 0};
  layout.startCorner = GridLayout::Corner::UpperRight;
  layout.childAlignment = GridLayout::Alignment::MiddleCenter;
  // Covers the same spot as the open disc, x = 540 / 2 - 24 = 246, so the two are switched as a
  // pair through eventShow and eventHidden.
  engine::Image& found = UiFactory::Card(row, "Found", {kRowSize.x / 2 - 24, 0}, {32, 32}, UiPalette::kGreen);
  found.raycastTarget = false;
  UiFactory::Text(found.gameObject(), "Tick", {0, -1}, {32, 32}, "✓", 22, Color::White(), true);
  item.eventShow = {&open.gameObject(), &cells};
  item.eventHidden = {&found.gameObject()};
}

// Card image and letter label are components of the same object, so a cell has no children and its
// letter is found on the cell itself.
void BuildSpecialCell(GameObject& cell) {
  cell.size = kCellSize;
  engine::ShapeStyle style;
  style.fill = Color::White();
  style.fillBottom = UiPalette::kPaperShade;
  style.radius = 8;
  auto& card = cell.AddComponent<engine::Image>();
  card.shape = style;
  card.raycastTarget = false;
  auto& letter = cell.AddComponent<engine::Label>();
  letter.style.size = 28;
  letter.style.bold = true;
  letter.style.color = UiPalette::kInk;
}

// Gives the paid and the free entry the same size, since they stand in the same place and replace
// each other.
engine::Button& Entry(GameObject& parent, const char* name, Vec2 position, Color top, Color bottom,
                      const std::string& text) {
  return UiFactory::ActionButton(parent, name, position, kEntrySize, top, bottom, text);
}

}  // namespace

void ChallengePanelView::Build(GameManager& controller, GameObject& canvas) {
  GameObject& root = UiFactory::DimmedPanel(canvas, kPanel);
  // Hidden before it can join the back key's list: only a shown panel is closed by it.
  root.SetActive(false);
  auto& escape = root.AddComponent<EscapeScipt>();
  auto& panel = root.AddComponent<ItemScript>();
  GameObject& paper = UiFactory::Box(root, "Paper", {0, 0}, kPaperSize, UiFactory::Paper()).gameObject();
  engine::Image& ribbon = UiFactory::Box(paper, "TitleBar", {0, -kPaperSize.y / 2 + 6}, {420, 84}, UiFactory::Ribbon());
  UiFactory::Text(ribbon.gameObject(), "Title", {0, -4}, {400, 80}, ScreenText::Of("چالش روزانه"), 40, Color::White(),
                  true);
  // The handler runs long after Build has returned. Its captures refer to the component and the
  // object in the scene, not to locals, so they hold as long as root exists.
  UiFactory::CloseButton(paper, kClose, {kPaperSize.x / 2 - 40, -kPaperSize.y / 2 + 40}, 64)
      .AddListener([&escape, &root] { escape.Close(root); });

  engine::Label& day = UiFactory::Text(paper, "Day", {0, -400}, {400, 44}, "", 30, UiPalette::kRibbonDark, true);
  panel.textUI = &UiFactory::Text(paper, "Points", {0, -340}, {400, 64}, "", 48, UiPalette::kInk, true);
  engine::Image& warning = UiFactory::Card(paper, "NotPlayed", {170, -340}, {48, 48}, UiPalette::kRed);
  warning.raycastTarget = false;
  UiFactory::Text(warning.gameObject(), "Text", {0, -1}, {48, 48}, "!", 30, Color::White(), true);
  panel.warningUI = &warning;
  panel.progressSliderUI = &Bar(paper, {0, -275});
  // Lies on the progress bar's place, y = -275, so the two overlap if both are shown.
  engine::Label& note = UiFactory::Text(paper, "NotPlayedNote", {0, -275}, {560, 40},
                                        ScreenText::Of("امروز هنوز بازی نکرده‌ای!"), 26, UiPalette::kRedDark);

  // x runs 190, 0, -190 for i = 0, 1, 2. The loop has to come before other additions to these
  // lists: the milestones own indexes 0 to 2, and the day text added next becomes index 3 of
  // extraTextUI.
  for (int i = 0; i < 3; ++i) Milestone(panel, paper, i, {(1 - i) * kMilestoneGap, -150});
  panel.extraTextUI.push_back(&day);  // item ChallengeMenu::kChallengeDayText

  UiFactory::Text(paper, "SpecialsTitle", {0, -40}, {560, 40}, ScreenText::Of("کلمه‌های ویژه امروز"), 28,
                  UiPalette::kInk, true);
  // The offset of half the height puts the top edge at y = -15 and the centre at 100. Three rows
  // need 3 * 56 + 2 * 8 = 184 of the 230; a fourth would bring that to 248.
  GameObject& specials = UiFactory::Node(paper, "Specials", {0, -15 + kSpecialsSize.y / 2}, kSpecialsSize);
  auto& rows = specials.AddComponent<GridLayout>();
  rows.cellSize = kRowSize;
  rows.spacing = {0, 8};
  rows.constraint = GridLayout::Constraint::FixedColumnCount;
  rows.constraintCount = 1;
  rows.childAlignment = GridLayout::Alignment::UpperCenter;
  UseSpecialRows(controller, specials);

  // The balance, and the fee just taken beside it.
  UiFactory::Coin(paper, "BalanceCoin", {90, 240}, 40).raycastTarget = false;
  panel.mainTextV2UI = &UiFactory::Text(paper, "Balance", {-10, 240}, {160, 44}, "", 30, UiPalette::kInk, true);
  engine::Label& fee = UiFactory::Text(paper, "FeeTaken", {-140, 240}, {120, 44}, "", 30, UiPalette::kRedDark, true);
  // The item sits on the fee text's own object, so switching the item's object on or off shows or
  // hides the text itself.
  auto& alarm = fee.gameObject().AddComponent<ItemScript>();
  alarm.textUI = &fee;
  fee.gameObject().SetActive(false);
  controller.challengeMenu.lessCoinsAlarm = &alarm;

  engine::Button& paid = Entry(paper, kStart, {0, 330}, UiPalette::kGreen, UiPalette::kGreenDark, ScreenText::Of("شروع"));
  paid.AddListener([&controller] { controller.challengeMenu.Menu_StartDailyChallenge(); });
  // A child of the paid button, so the coin and the fee vanish with it when the free entry takes
  // its place.
  GameObject& price = UiFactory::Node(paid.gameObject(), "Price", {-95, 0}, {110, 60});
  UiFactory::Coin(price, "Coin", {-28, 0}, 34).raycastTarget = false;
  panel.mainTextUI = &UiFactory::Text(price, "Fee", {18, -2}, {80, 50}, "", 28, Color::White(), true);
  panel.buttonItem2 = &paid;
  // Same place and same action as the paid entry; this view does not tell the menu which one was
  // pressed. It starts hidden so that only the paid one shows at first.
  engine::Button& free = Entry(paper, kStartFree, {0, 330}, UiPalette::kGreen, UiPalette::kGreenDark,
                               ScreenText::Of("شروع رایگان"));
  free.AddListener([&controller] { controller.challengeMenu.Menu_StartDailyChallenge(); });
  free.gameObject().SetActive(false);
  panel.extraButtonItem = {&free};
  engine::Button& video = UiFactory::ActionButton(paper, kVideo, {0, 420}, {300, 64}, UiPalette::kRibbon,
                                                  UiPalette::kRibbonDark, ScreenText::Of("ورود با ویدئو"));
  video.AddListener([&controller] { controller.challengeMenu.FreeReplayChallenge(); });
  // The video entry is kept by its button's image, not by the button; its object is reached
  // through that image.
  panel.orginalUI = video.gameObject().GetComponent<engine::Image>();

  // Ends just left of the start button: its right edge is -238 + 80 = -158, and the button begins
  // at -150.
  engine::Label& hand = UiFactory::Text(paper, "TutorialHand", {-238, 330}, {160, 80}, ScreenText::Of("اینجا را بزن!"), 28,
                                        UiPalette::kRibbonDark, true);
  hand.gameObject().SetActive(false);
  // Items 3 and 4 stay empty: the panel has no decorations that replay when it opens.
  panel.eventHidden.insert(panel.eventHidden.end(), {nullptr, nullptr, &note.gameObject(), &hand.gameObject()});
  // By now eventHidden holds the reached discs at 0 to 2, nulls at 3 and 4, the note at 5 and the
  // hand at 6. Code that walks the whole list has to skip the nulls.
  controller.challengeMenu.dailyChallenge_menu = &panel;
}

// Sets where rows are put and which templates make them. On the same controller a later call
// replaces sp_parent, so rows then go to the last parent given.
void ChallengePanelView::UseSpecialRows(GameManager& controller, GameObject& parent) {
  controller.bonusWordRows.sp_parent = &parent;
  controller.bonusWordRows.sp_rowTemplate = kSpecialRow;
  controller.bonusWordRows.sp_cellTemplate = kSpecialCell;
  engine::Templates::Register(kSpecialRow, BuildSpecialRow);
  engine::Templates::Register(kSpecialCell, BuildSpecialCell);
}

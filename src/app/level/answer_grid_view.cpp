/*
 * Builds the hidden answer panel and registers the two templates from which its rows and letter
 * cards are made later. Build puts the panel, the template names and the two card styles into
 * controller.answerGrid, and creates no row or card itself. A card takes its size from the layout
 * of the row it is added to, so a row needs its cellSize set before its first card.
 */
#include "app/level/answer_grid_view.h"

#include <algorithm>

#include "board/word_line_script.h"
#include "board/word_write_text.h"
#include "core/game_center.h"
#include "framework/ui_factory.h"
#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/grid_layout.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/particle_burst.h"
#include "platform/engine/templates.h"
#include "screen/game_manager.h"

using engine::Color;
using engine::GameObject;
using engine::GridLayout;
using engine::Vec2;

namespace {

constexpr const char* kRowTemplate = "RowLine";
constexpr const char* kCardTemplate = "WordCard";
// The rules size the grid for a small panel; this makes it fill the width of the screen.
constexpr float kPanelScale = 1.4f;
// Of a letter card's side: small enough that a row as long as the circle fits its column.
constexpr float kLetterGap = 0.06f;

engine::ShapeStyle CardStyle(Color top, Color bottom, Color rim) {
  engine::ShapeStyle style;
  style.fill = top;
  style.fillBottom = bottom;
  style.stroke = rim;
  style.strokeWidth = 1;
  style.radius = 5;
  style.shadow = 2;
  return style;
}

// Persian words, and the columns of rows, are read from the right; the other mode's English words
// from the left.
GridLayout::Corner ReadingStart() {
  // Read at the moment of the call: the panel's corner is fixed when Build runs, a row's when that
  // row is made. A change of mode in between would leave the two reading from different sides.
  return GameCenter::other_language ? GridLayout::Corner::UpperRight : GridLayout::Corner::UpperLeft;
}

void BuildRow(GameObject& row) {
  auto& layout = row.AddComponent<GridLayout>();
  layout.startCorner = ReadingStart();
  layout.startAxis = GridLayout::Axis::Horizontal;
  layout.constraint = GridLayout::Constraint::FixedRowCount;
  // One fixed row keeps a word on a single line however many cards it gets. The cell size is not
  // set here, as it is the grid's to choose.
  layout.constraintCount = 1;
  layout.childAlignment = GridLayout::Alignment::MiddleCenter;
  row.AddComponent<WordLineScript>();
}

// Sized once from the row's letter size, which the grid sets before it adds the cards; the row's
// gap follows the same size.
void BuildCard(GameObject& card, const engine::ShapeStyle& normalCard) {
  auto* rowLayout = card.parent() ? card.parent()->GetComponent<GridLayout>() : nullptr;
  // A card with no parent, or whose parent has no GridLayout, falls back to 60 by 60 instead of
  // failing.
  const Vec2 side = rowLayout ? rowLayout->cellSize : Vec2{60, 60};
  card.size = side;
  // The shorter side drives the inner measures, so they also fit a cell that is not square. For a
  // 60 by 60 cell the gap is 3.6, the letter size 37.2, the marks 20.4 and their offsets 18.
  const float unit = std::min(side.x, side.y);
  if (rowLayout) rowLayout->spacing = {unit * kLetterGap, 0};

  auto& picture = card.AddComponent<engine::Image>();
  picture.shape = normalCard;
  picture.raycastTarget = false;
  auto& letter = card.AddComponent<engine::Label>();
  letter.style.size = unit * 0.62f;
  letter.style.bold = true;
  letter.style.color = UiPalette::kInk;
  letter.style.wrap = false;
  letter.style.richText = false;
  letter.style.verticalAlign = engine::VerticalAlign::InkMiddle;
  auto& cell = card.AddComponent<WordWriteText>();
  cell.mainText = &letter;
  cell.wordAnimation = &card.AddComponent<engine::Animator>();

  engine::GameObject& sparks = card.AddChild("Sparks");
  auto& burst = sparks.AddComponent<engine::ParticleBurst>();
  burst.color = UiPalette::kGold;
  burst.sizeMin = unit * 0.08f;
  burst.sizeMax = unit * 0.2f;
  burst.speedMin = unit * 1.5f;
  burst.speedMax = unit * 4;
  burst.gravity = unit * 6;
  burst.lifetime = 0.5f;
  burst.maxParticles = 24;
  cell.particle = &burst;

  engine::ShapeStyle coin;
  coin.fill = UiPalette::kGold;
  coin.fillBottom = UiPalette::kGoldDark;
  coin.stroke = Color::Hex(0xB07408);
  coin.strokeWidth = 1;
  const float mark = unit * 0.34f;
  engine::Image& star = UiFactory::Disc(card, "CoinStar", {-unit * 0.3f, -unit * 0.3f}, mark, coin);
  star.raycastTarget = false;
  star.gameObject().SetActive(false);
  cell.coinsStar = &star.gameObject();

  engine::ShapeStyle ribbon;
  ribbon.fill = UiPalette::kRibbon;
  ribbon.stroke = Color::White();
  ribbon.strokeWidth = 1;
  engine::Image& gift = UiFactory::Disc(card, AnswerGridView::kGiftMark, {unit * 0.3f, -unit * 0.3f}, mark, ribbon);
  // The disc stays a raycast target, unlike the star, because it has to take the press. The
  // listener keeps a reference to the card's own component, so it must not outlive the card.
  gift.gameObject().AddComponent<engine::Button>().AddListener([&cell] { cell.SetDisplayWordGift(); });
  gift.gameObject().SetActive(false);
  cell.wordGift = &gift.gameObject();
}

}  // namespace

GameObject& AnswerGridView::Build(GameManager& controller, GameObject& parent) {
  GameObject& panel = UiFactory::Node(parent, "AnswerPanel", {0, -290}, {560, 440});
  // The scale multiplies all the sizes inside: the 560 by 440 panel covers 784 by 616 of its
  // parent, and a 500 by 70 row covers 700 by 98.
  panel.localScale = {kPanelScale, kPanelScale};
  auto& layout = panel.AddComponent<GridLayout>();
  layout.startCorner = ReadingStart();
  // Rows run down a column first and then start the next one, while the cards inside a row run
  // sideways.
  layout.startAxis = GridLayout::Axis::Vertical;
  layout.childAlignment = GridLayout::Alignment::MiddleCenter;
  layout.cellSize = {500, 70};
  panel.SetActive(false);

  controller.answerGrid.mainAnswerPanel = &panel;
  controller.answerGrid.mainRowLine = kRowTemplate;
  controller.answerGrid.mainWordRows = kCardTemplate;
  controller.answerGrid.normalCard = CardStyle(Color::Hex(0xFFFFFF), UiPalette::kPaper, UiPalette::kPaperShade);
  controller.answerGrid.starCard = CardStyle(Color::Hex(0xFFD95A), UiPalette::kGold, UiPalette::kGoldDark);
  engine::Templates::Register(kRowTemplate, BuildRow);
  // The lambda holds its own copy of the style, since it runs after Build has returned. Changing
  // answerGrid.normalCard later does not alter the cards this template makes.
  engine::Templates::Register(
      kCardTemplate, [normal = controller.answerGrid.normalCard](GameObject& card) { BuildCard(card, normal); });
  return panel;
}

/*
 * Builds a modal message panel in code and leaves it hidden. One call creates the backdrop, frame,
 * texts, badge and buttons, and stores pointers to them in the ItemScript of the root node,
 * through which the panel is filled later. The buttons report to a GameConnect on the same root,
 * which points back at the panel. A MessagePanelLayout on the frame receives the pieces it has to
 * place, so the positions given to those pieces here are only starting values.
 */
#include "app/core/message_panel_view.h"

#include "app/core/message_panel_layout.h"

#include "framework/ui_factory.h"
#include "core/game_connect.h"
#include "core/item_script.h"
#include "core/screen_text.h"
#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/fade_group.h"
#include "platform/engine/grid_layout.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeStyle;
using engine::Vec2;

namespace {
constexpr float kFrameWidth = 620;
constexpr float kButtonHeight = 92;

}  // namespace

// Adds the whole tree below the given canvas and returns the ItemScript of its root. The tree is
// inactive on return, and a second call on the same canvas would add a second panel.
ItemScript& MessagePanelView::Build(GameObject& canvas) {
  GameObject& root = UiFactory::Node(canvas, "MessagePanel", {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight});
  auto& panel = root.AddComponent<ItemScript>();
  root.AddComponent<engine::FadeGroup>();
  root.AddComponent<engine::Animator>();
  auto& connect = root.AddComponent<GameConnect>();
  connect.panel = &panel;

  UiFactory::Fill(root, "Dim", {0, 0}, root.size, Color::Black().WithAlpha(0.55f));

  const ShapeStyle paper = UiFactory::Paper(36);
  engine::Image& frame = UiFactory::Box(root, "Frame", {0, 0}, {kFrameWidth, 320}, paper);
  panel.progressUI = &frame;
  GameObject& f = frame.gameObject();

  const ShapeStyle ribbon = UiFactory::Ribbon();
  engine::Image& titleBar = UiFactory::Box(f, "TitleBar", {0, -6}, {440, 84}, ribbon);
  // The half-unit anchors tie pieces to the frame's edges: -0.5 is the top, where the ribbon and
  // the close button sit, and 0.5 the bottom, where the button row sits. They stay with their edge
  // when the frame's height changes from the initial 320.
  titleBar.gameObject().anchor = {0, -0.5f};
  panel.textUI = &UiFactory::Text(titleBar.gameObject(), "Title", {0, -4}, {420, 80}, "", 38, Color::White(), true);

  // The simple layout: one body text between the ribbon and the buttons.
  // Placed by MessagePanelLayout, as are the coin badge and the separator.
  GameObject& textArea = UiFactory::Node(f, "TextArea", {0, 0}, {kFrameWidth - 100, 180});
  panel.mainTextUI = &UiFactory::Text(textArea, "Text", {0, 0}, textArea.size, "", 34, UiPalette::kInk);
  panel.mainTextUI->style.align = ScreenText::ParagraphStart();

  GameObject& hand = UiFactory::Node(f, "Hand", {150, 0}, {90, 90});
  hand.anchor = {0, 0.5f};
  hand.localPosition = {150, -30};
  ShapeStyle glow;
  glow.fill = UiPalette::kGold.WithAlpha(0.8f);
  UiFactory::Disc(hand, "Glow", {0, 0}, 90, glow);
  UiFactory::Text(hand, "Finger", {0, 0}, {90, 90}, "☝", 56, UiPalette::kInk);
  hand.AddComponent<engine::Animator>().Play("ButtonCircle");

  GameObject& icon = UiFactory::Node(f, "Icon", {0, 40}, {120, 120});
  icon.anchor = {0, -0.5f};
  icon.AddComponent<engine::Image>();

  // Coin badge: the reward flight starts from its coin.
  GameObject& badge = UiFactory::Node(f, "CoinBadge", {0, 0}, {220, 80});
  ShapeStyle pill;
  pill.fill = Color::Hex(0x4A3A78);
  pill.radius = 40;
  UiFactory::Box(badge, "Pill", {0, 0}, badge.size, pill);
  ShapeStyle coin;
  coin.fill = UiPalette::kGold;
  coin.fillBottom = UiPalette::kGoldDark;
  coin.stroke = Color::Hex(0xB8760A);
  coin.strokeWidth = 4;
  panel.orginalUI = &UiFactory::Disc(badge, "Coin", {70, 0}, 64, coin);
  panel.mainTextV2UI = &UiFactory::Text(badge, "Amount", {-30, 0}, {140, 70}, "", 36, UiPalette::kGold, true);

  engine::Image& line = UiFactory::Fill(f, "Separator", {0, 0}, {kFrameWidth - 120, 4}, UiPalette::kPaperShade);
  line.color = Color::Hex(0xD9C3A0);
  panel.warningUI = &line;

  GameObject& row = UiFactory::Node(f, "Buttons", {0, -72}, {kFrameWidth - 40, kButtonHeight});
  row.anchor = {0, 0.5f};
  auto& grid = row.AddComponent<engine::GridLayout>();
  // The grid places the buttons, so they are created at {0, 0}. Two cells of 240 with a gap of 28
  // take 508 of the row's 580 units.
  grid.cellSize = {240, kButtonHeight};
  grid.spacing = {28, 0};
  grid.startCorner = engine::GridLayout::Corner::UpperRight;  // the first button reads first, on the right
  grid.childAlignment = engine::GridLayout::Alignment::MiddleCenter;
  grid.constraint = engine::GridLayout::Constraint::FixedRowCount;
  grid.constraintCount = 1;
  engine::Label& okLabel = UiFactory::LabelledButton(row, MessagePanelView::kOk, {0, 0}, {240, kButtonHeight}, UiPalette::kGreen,
                                                     UiPalette::kGreenDark, "");
  engine::Label& cancelLabel = UiFactory::LabelledButton(row, MessagePanelView::kCancel, {0, 0}, {240, kButtonHeight},
                                                         UiPalette::kRed, UiPalette::kRedDark, "");
  panel.buttonItem = &UiFactory::ButtonOf(okLabel);
  panel.buttonItem2 = &UiFactory::ButtonOf(cancelLabel);
  // The lambdas capture the component behind the reference, not the local name, so they stay valid
  // after this function returns. They do need the GameConnect to live as long as the buttons; both
  // belong to the same root.
  panel.buttonItem->AddListener([&connect] { connect.MessageOk(); });
  panel.buttonItem2->AddListener([&connect] { connect.MessageCancel(); });

  engine::Button& closeButton = UiFactory::CloseButton(f, MessagePanelView::kClose, {-18, 18}, 72);
  closeButton.gameObject().anchor = {0.5f, -0.5f};
  closeButton.AddListener([&connect] { connect.MessageClose(); });
  panel.extraButtonItem.push_back(&closeButton);

  // The rich layout: a heading, a text and a closing line, stacked by MessagePanelLayout in the same
  // room as the simple text.
  GameObject& richArea = UiFactory::Node(f, "RichArea", {0, 0}, {kFrameWidth - 80, 180});
  // The order gives each entry its index: 0 and 1 are the button captions, 2 the heading, 3 the
  // text and 4 the closing line. Add a new label at the end, or the later indexes shift.
  panel.extraTextUI = {&okLabel, &cancelLabel};
  panel.extraTextUI.push_back(
      &UiFactory::Text(richArea, "NewTitle", {0, 0}, {kFrameWidth - 80, 60}, "", 36, UiPalette::kRibbonDark, true));
  panel.extraTextUI.push_back(&UiFactory::Text(richArea, "NewText", {0, 0}, {kFrameWidth - 80, 120}, "", 30, UiPalette::kInk));
  panel.extraTextUI.push_back(
      &UiFactory::Text(richArea, "NewEndText", {0, 0}, {kFrameWidth - 80, 50}, "", 28, UiPalette::kRibbon));

  auto& layout = f.AddComponent<MessagePanelLayout>();
  layout.frame = &f;
  layout.textArea = &textArea;
  layout.richArea = &richArea;
  layout.badge = &badge;
  layout.separator = &line.gameObject();
  layout.text = panel.mainTextUI;
  // A first pass while the tree is still active; it needs the pointers set just above.
  layout.Layout();

  panel.eventShow = {&badge, &row};
  panel.eventHidden = {&textArea, &hand, &icon};
  root.SetActive(false);
  return panel;
}

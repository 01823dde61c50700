/*
 * Builds the word book's button and its opened panel, each described to the word book by an
 * ItemScript that holds its widgets. The same fields mean different things on the two: mainTextUI
 * is the last word on the button but the reward on the panel. The panel is built first because the
 * button's listener refers to it, and is then moved to the front. Opening and closing both change
 * the panel and then tell the word book through OpenHiddenWords. Both start hidden.
 */
#include "app/assist/word_book_view.h"

#include "core/item_script.h"
#include "core/screen_text.h"
#include "framework/progress_bar.h"
#include "framework/ui_factory.h"
#include "platform/engine/animator.h"
#include "platform/engine/backend.h"
#include "platform/engine/button.h"
#include "platform/engine/particle_burst.h"
#include "platform/engine/slider.h"
#include "platform/engine/sound_source.h"
#include "screen/escape_scipt.h"
#include "screen/game_manager.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Vec2 kButtonPosition{-275, 160};
constexpr Vec2 kBookButtonSize{120, 120};
constexpr Vec2 kPanelSize{600, 640};
constexpr Vec2 kBarSize{440, 44};

// A closed book: a purple cover with a lighter page edge.
engine::Image& BookPicture(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
  engine::ShapeStyle cover;
  cover.fill = UiPalette::kRibbon;
  cover.fillBottom = UiPalette::kRibbonDark;
  cover.radius = 8;
  cover.stroke = UiPalette::kGold;
  cover.strokeWidth = 3;
  engine::Image& book = UiFactory::Box(parent, name, position, size, cover);
  book.raycastTarget = false;
  // The offsets are shares of the cover, so the same picture serves both sizes: on the 52 by 60
  // book the pages are about 7 wide and 48 high, with their middle about 19 right of the centre.
  engine::Image& pages = UiFactory::Card(book.gameObject(), "Pages", {size.x * 0.36f, 0}, {size.x * 0.14f, size.y * 0.8f},
                                         UiPalette::kPaper);
  pages.raycastTarget = false;
  return book;
}

// Returns the fill and not the track, as the fill is what progress changes. It has the full size
// of the track, so an amount of 0.5 on the 440 wide bar shows its right 220.
engine::Image& Bar(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
  engine::Image& track = UiFactory::Card(parent, name, position, size, Color::Black().WithAlpha(0.35f));
  track.raycastTarget = false;
  engine::Image& fill = UiFactory::Card(track.gameObject(), "Fill", {0, 0}, size, UiPalette::kGreen);
  fill.raycastTarget = false;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  // Persian reads from the right, so the bar fills from the right too.
  fill.fillOrigin = engine::Image::kOriginSecond;
  fill.fillAmount = 0;
  return fill;
}

ItemScript& BuildButton(GameManager& controller, GameObject& canvas, GameObject& panel) {
  engine::Image& face = UiFactory::Box(canvas, WordBookView::kButton, kButtonPosition, kBookButtonSize, UiFactory::Paper(28));
  GameObject& button = face.gameObject();
  auto& item = button.AddComponent<ItemScript>();
  button.AddComponent<engine::SoundSource>();
  // Shared by the face and the reward badge. The panel is shown before the word book is told, so
  // the book works on a panel that is already active.
  const auto open = [&controller, &panel] {
    panel.SetActive(true);
    controller.wordBook.OpenHiddenWords(true);
  };
  button.AddComponent<engine::Button>().AddListener(open);

  // The book, its count and its bar all stand inside the face, above the paper's shadow.
  item.orginalUI = &BookPicture(button, "BookImage", {0, -24}, {52, 60});
  // While a reward waits the book gives way to a gold badge; it opens the book, where the reward is taken.
  engine::Label& collect = UiFactory::LabelledButton(button, WordBookView::kReward, {0, -24}, {96, 60}, UiPalette::kGold,
                                                     UiPalette::kGoldDark, ScreenText::Of("جایزه"));
  item.buttonItem = &UiFactory::ButtonOf(collect);
  // The badge is a button of its own lying over the face, so it needs the listener too. It only
  // opens the book and collects nothing.
  item.buttonItem->AddListener(open);
  item.buttonItem->gameObject().SetActive(false);

  item.textUI = &UiFactory::Text(button, "Progress", {0, 20}, {110, 30}, "", 24, UiPalette::kInk, true);
  GameObject& barNode = UiFactory::Node(button, "ProgressBar", {0, 40}, {90, 8});
  auto& slider = barNode.AddComponent<engine::Slider>();
  // The slider only displays progress; the player must not be able to drag it.
  slider.interactable = false;
  slider.fill = &Bar(barNode, "Bar", {0, 0}, {90, 8});
  barNode.AddComponent<Game::UI::ProgressBar>().Linear.Bar = &slider;
  item.progressSliderUI = &slider;

  // The flying word, the burst where it lands, and the last word under the button.
  engine::Label& flying = UiFactory::Text(canvas, "FlyingWord", {0, 0}, {260, 64}, "", 40, UiPalette::kGold, true);
  // The flying word and the last word are children of the canvas, so they do not depend on the
  // button being shown. The burst is a child of the button and is hidden along with it.
  flying.gameObject().AddComponent<engine::Animator>();
  flying.gameObject().SetActive(false);
  GameObject& burstNode = UiFactory::Node(button, "Burst", {0, -14}, {10, 10});
  auto& burst = burstNode.AddComponent<engine::ParticleBurst>();
  burst.color = UiPalette::kGold;
  burst.lifetime = 0.5f;
  burst.maxParticles = 24;
  // The button ends at 160 + 60 = 220 and this 44 high text starts at 230, 10 below it.
  engine::Label& last = UiFactory::Text(canvas, "LastWord", kButtonPosition + Vec2{0, 92}, {200, 44}, "", 28,
                                        Color::White(), true);
  last.gameObject().SetActive(false);
  item.mainTextUI = &last;
  // The entries have no names, so their order is what tells them apart: flying word, burst, last
  // word. Keep it when adding one.
  item.eventShow = {&flying.gameObject(), &burstNode, &last.gameObject()};
  return item;
}

ItemScript& BuildPanel(GameManager& controller, GameObject& canvas) {
  GameObject& panel = UiFactory::Fill(canvas, WordBookView::kPanel, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight},
                                      Color::Black().WithAlpha(0.6f))
                          .gameObject();
  // Hidden before it can join the back key's list: only a shown book is closed by it.
  panel.SetActive(false);
  auto& item = panel.AddComponent<ItemScript>();
  // This component is what the close button calls to shut the panel, so it has to sit on the panel
  // itself.
  auto& escape = panel.AddComponent<EscapeScipt>();
  GameObject& paper = UiFactory::Box(panel, "Paper", {0, -40}, kPanelSize, UiFactory::Paper()).gameObject();
  engine::Image& ribbon = UiFactory::Box(paper, "TitleBar", {0, -kPanelSize.y / 2 + 6}, {420, 84}, UiFactory::Ribbon());
  UiFactory::Text(ribbon.gameObject(), "Title", {0, -4}, {400, 80}, ScreenText::Of("کتاب کلمات"), 40, Color::White(),
                  true);
  UiFactory::Text(paper, "Text", {0, -200}, {520, 120},
                  ScreenText::Of("کلمه‌های درستی که در جدول نیستند اینجا جمع می‌شوند. کتاب که پر شود جایزه می‌گیری!"),
                  26, UiPalette::kInk);
  BookPicture(paper, "Book", {0, -70}, {96, 110});

  item.progressUI = &Bar(paper, "ProgressBar", {0, 30}, kBarSize);
  item.progressUI->gameObject().AddComponent<Game::UI::ProgressBar>().Filled.Bar = item.progressUI;
  // Built after the bar at the same place, so the count is drawn over it.
  item.textUI = &UiFactory::Text(paper, "Progress", {0, 30}, kBarSize, "", 28, Color::White(), true);
  item.mainTextUI = &UiFactory::Text(paper, "Reward", {0, 95}, {300, 56}, "", 38, UiPalette::kGoldDark, true);

  engine::Label& ready = UiFactory::Text(paper, "RewardReady", {0, 150}, {420, 44}, ScreenText::Of("جایزه آماده است!"),
                                         28, UiPalette::kGreenDark, true);
  engine::Label& hint = UiFactory::Text(paper, "KeepGoing", {0, 225}, {520, 50},
                                        ScreenText::Of("کلمه‌های بیشتری پیدا کن!"), 28, UiPalette::kInk);
  // Stands on the same spot as the KeepGoing text, at y 225. Neither is hidden here, so whoever
  // shows one has to hide the other.
  engine::Label& collect = UiFactory::LabelledButton(paper, WordBookView::kCollect, {0, 225}, {300, 80}, UiPalette::kGreen,
                                                     UiPalette::kGreenDark, ScreenText::Of("دریافت جایزه"));
  // CollectReward is a routine and needs a runner. The controller runs it and not the panel, so
  // closing the book does not end it halfway.
  UiFactory::ButtonOf(collect).AddListener(
      [&controller] { controller.StartCoroutine(controller.wordBook.CollectReward(false)); });
  // The order is the encouragement, the collect button, the ready text. The button's entry is the
  // label's parent, so that the face goes and comes with its caption.
  item.eventShow = {&hint.gameObject(), collect.gameObject().parent(), &ready.gameObject()};

  // The coin that pops out of the book after a collection.
  engine::ShapeStyle coin;
  coin.fill = UiPalette::kGold;
  coin.fillBottom = UiPalette::kGoldDark;
  coin.stroke = Color::Hex(0xB07408);
  coin.strokeWidth = 3;
  // The book's picture spans -48 to 48 across and -125 to -15 down, so a disc of 56 at (62, -110)
  // overlaps its upper right corner.
  engine::Image& badge = UiFactory::Disc(paper, "CollectedBadge", {62, -110}, 56, coin);
  badge.raycastTarget = false;
  // The animator is off and the coin hidden, so nothing plays until a collection turns them on.
  badge.gameObject().AddComponent<engine::Animator>().SetEnabled(false);
  badge.gameObject().SetActive(false);
  item.eventHidden = {&badge.gameObject()};

  engine::Label& close = UiFactory::LabelledButton(paper, WordBookView::kClose, {kPanelSize.x / 2 - 40, -kPanelSize.y / 2 + 40},
                                                   {72, 72}, UiPalette::kRed, UiPalette::kRedDark, "✕");
  // The panel is closed first and the word book told afterwards. The captured references stay
  // valid after this function, as the panel and its component live in the tree.
  UiFactory::ButtonOf(close).AddListener([&controller, &escape, &panel] {
    escape.Close(panel);
    controller.wordBook.OpenHiddenWords(false);
  });
  return item;
}

}  // namespace

void WordBookView::Build(GameManager& controller, GameObject& canvas) {
  ItemScript& panel = BuildPanel(controller, canvas);
  controller.wordBook.hiddenWordsPanel = &panel;
  ItemScript& button = BuildButton(controller, canvas, panel.gameObject());
  // Hidden only once everything is wired; the word book holds the pointer and can show the button
  // later.
  button.gameObject().SetActive(false);
  controller.wordBook.hiddenWordsUI = &button;
  // The opened book covers the button, so it is drawn after it.
  panel.gameObject().SetAsLastSibling();
}

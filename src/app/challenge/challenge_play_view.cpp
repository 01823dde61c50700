/*
 * Builds the challenge pieces of the level screen and stores pointers to them in the controller,
 * mostly as ItemScripts on the root of each piece. The play code then shows, hides and fills them
 * through those items; the buttons go the other way and only call methods of the controller or the
 * shared game object. The bar, help line, special-words button and panels start inactive, while
 * the flying points are hidden one by one inside an active pool. The result panel is put together
 * by three functions that append to the same lists, so their order fixes the indexes the play code
 * has to use.
 */
#include "app/challenge/challenge_play_view.h"

#include <string>

#include "app/challenge/challenge_panel_view.h"
#include "challenge/move_effect.h"
#include "core/item_script.h"
#include "core/screen_text.h"
#include "engagement/game_shared.h"
#include "framework/progress_bar.h"
#include "framework/ui_factory.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/grid_layout.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/particle_burst.h"
#include "platform/engine/slider.h"
#include "platform/engine/sound_source.h"
#include "screen/game_manager.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Between the level screen's share and chapters buttons, on their row.
constexpr Vec2 kBarPosition{0, -492};
constexpr Vec2 kPlayBarSize{420, 64};
constexpr Vec2 kPlayButtonSize{250, 86};
constexpr float kMilestonesY = 20;
// Read with the same index as kMilestonePercent, so both need an entry for each of the three
// milestones. Here they only make the label texts, such as +15 under 20%; changing them changes no
// payment in this view.
constexpr int kMilestoneCoins[] = {15, 45, 90};
constexpr int kMilestonePercent[] = {20, 50, 100};

// The back is a sibling of the slider's node, not a child, so hiding the node alone leaves the
// back on screen. No maximum is set here; whoever drives the bar has to know its range.
engine::Slider& Bar(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color fill) {
  UiFactory::Card(parent, name + "Back", position, size, Color::Black().WithAlpha(0.35f)).raycastTarget = false;
  GameObject& node = UiFactory::Node(parent, name, position, size);
  auto& slider = node.AddComponent<engine::Slider>();
  slider.interactable = false;
  engine::Image& bar = UiFactory::Card(node, "Fill", {0, 0}, size, fill);
  bar.raycastTarget = false;
  bar.fillMethod = engine::Image::FillMethod::Horizontal;
  // Persian reads from the right, so the bar fills from the right too.
  bar.fillOrigin = engine::Image::kOriginSecond;
  // Starts empty, so no full bar shows before the first value arrives.
  bar.fillAmount = 0;
  slider.fill = &bar;
  // The ProgressBar component sits on the slider's own object and drives this same slider, so
  // either of them leads to the bar.
  node.AddComponent<Game::UI::ProgressBar>().Linear.Bar = &slider;
  return slider;
}

// Clock on the right (read first), the score bar, and the bar's end where the points land.
ItemScript& BuildBar(GameManager& controller, GameObject& canvas) {
  // The pieces fill the 420 width without overlap: the clock spans x 100 to 210 and the score -205
  // to 85.
  GameObject& root = UiFactory::Node(canvas, ChallengePlayView::kBar, kBarPosition, kPlayBarSize);
  auto& item = root.AddComponent<ItemScript>();
  root.AddComponent<engine::SoundSource>();
  item.textUI = &UiFactory::Text(root, "Clock", {155, 0}, {110, 60}, "01:31", 34, Color::White(), true);
  item.progressSliderUI = &Bar(root, "Score", {-60, 0}, {290, 30}, UiPalette::kGold);
  item.mainTextUI = &UiFactory::Text(root, "ScoreText", {-60, 0}, {290, 30}, "0/0", 24, Color::White(), true);
  // The right edge of the score bar, -60 + 290 / 2 = 85. The fill starts from that side, so points
  // land where the bar begins. If the bar is moved or resized, this node has to follow.
  GameObject& end = UiFactory::Node(root, "BarEnd", {85, 0}, {10, 10});
  item.eventShow = {&end};
  root.SetActive(false);
  controller.challengePlay.challengeWordsUI = &item;
  return item;
}

// Two things share the help line: a text, and a row of marks that can be switched as a whole
// through eventHidden or one by one through eventShow.
void BuildHelp(GameManager& controller, GameObject& canvas) {
  GameObject& root = UiFactory::Node(canvas, ChallengePlayView::kHelp, {0, -300}, {600, 160});
  auto& item = root.AddComponent<ItemScript>();
  item.textUI = &UiFactory::Text(root, "HelpText", {0, -40}, {600, 60}, "", 30, Color::White(), true);
  GameObject& markers = UiFactory::Node(root, "LengthMarks", {0, 30}, {600, 60});
  item.eventHidden = {&markers};
  // One marker a word length from two letters up; the half shows those it scores.
  for (int length = 2; length <= 9; ++length) {
    // Runs right to left: length 2 is at x = 210 and length 9 at 210 - 60 * 7 = -210. Steps of 60
    // leave 8 between marks 52 wide.
    const float x = 210.f - 60.f * static_cast<float>(length - 2);
    engine::Image& mark = UiFactory::Card(markers, "Length_" + std::to_string(length), {x, 0}, {52, 52}, UiPalette::kGold);
    UiFactory::Text(mark.gameObject(), "Count", {0, -2}, {52, 52}, std::to_string(length), 28, UiPalette::kInk, true);
    mark.gameObject().SetActive(false);
    // The index is the length minus 2, so the mark for five letters is eventShow[3]. A mark is
    // seen only while the root and the marks' parent are active too.
    item.eventShow.push_back(&mark.gameObject());
  }
  root.SetActive(false);
  controller.challengePlay.mainAnswerChallengeHelpPanel = &item;
}

// The disc is only an image, so the Button component is added to it by hand. The count text starts
// at 0 and is reached through the item.
void BuildSpecialWordsButton(GameManager& controller, GameObject& canvas) {
  engine::Image& disc = UiFactory::Disc(canvas, ChallengePlayView::kSpecialWords, {-290, 120}, 96,
                                        UiFactory::Ribbon());
  GameObject& button = disc.gameObject();
  auto& item = button.AddComponent<ItemScript>();
  UiFactory::Text(button, "Star", {0, -6}, {96, 96}, "★", 50, UiPalette::kGold, true);
  item.textUI = &UiFactory::Text(button, "Count", {30, 30}, {40, 40}, "0", 24, Color::White(), true);
  button.AddComponent<engine::Button>().AddListener(
      [&controller] { controller.challengePlay.ShowSpecialWords(true); });
  button.SetActive(false);
  controller.challengePlay.specialWordsButton = &item;
}

// The level's special words, one row each, over the screen until closed.
void BuildSpecialWordsPanel(GameManager& controller, GameObject& canvas) {
  // This panel has no ItemScript: the controller gets the bare root as sp_panel, and its rows
  // through UseSpecialRows. The opening button and the close button both go through
  // ShowSpecialWords, which gets true or false.
  GameObject& root = UiFactory::DimmedPanel(canvas, ChallengePlayView::kSpecialWordsPanel);
  GameObject& frame = UiFactory::Box(root, "Frame", {0, 0}, {620, 520}, UiFactory::Paper(40)).gameObject();
  UiFactory::Text(frame, "Heading", {0, -200}, {560, 60}, ScreenText::Of("کلمه‌های ویژه امروز"), 36,
                  UiPalette::kRibbonDark, true);
  GameObject& rows = UiFactory::Node(frame, "Rows", {0, 20}, {560, 320});
  auto& layout = rows.AddComponent<engine::GridLayout>();
  // The same size as the row template sets for itself in the challenge panel view; change both
  // together. Five rows need 5 * 56 + 4 * 8 = 312 of the 320 height.
  layout.cellSize = {540, 56};
  layout.spacing = {0, 8};
  layout.constraint = engine::GridLayout::Constraint::FixedColumnCount;
  layout.constraintCount = 1;
  layout.childAlignment = engine::GridLayout::Alignment::UpperCenter;
  // Makes this list the parent for the controller's special-word rows, replacing a parent set
  // earlier on the same controller.
  ChallengePanelView::UseSpecialRows(controller, rows);
  UiFactory::CloseButton(frame, ChallengePlayView::kSpecialWordsClose, {280, -230}, 72)
      .AddListener([&controller] { controller.challengePlay.ShowSpecialWords(false); });
  root.SetActive(false);
  controller.bonusWordRows.sp_panel = &root;
}

// The item is on the dimmed root, not on the frame, so switching its object covers or uncovers the
// whole screen. The new letter and the seconds are empty until they are filled through the item.
void BuildHalfTime(GameManager& controller, GameObject& canvas) {
  GameObject& root = UiFactory::DimmedPanel(canvas, ChallengePlayView::kHalfTimePanel);
  GameObject& frame = UiFactory::Box(root, "Frame", {0, 0}, {560, 560}, UiFactory::Paper(40)).gameObject();
  auto& item = root.AddComponent<ItemScript>();
  UiFactory::Text(frame, "Heading", {0, -220}, {500, 80}, ScreenText::Of("پایان نیمه اول"), 52,
                  UiPalette::kRibbonDark, true);
  UiFactory::Text(frame, "LetterLine", {0, -130}, {500, 50}, ScreenText::Of("حرف جدید دایره:"), 32, UiPalette::kInk);
  engine::Image& letter = UiFactory::Disc(frame, "Letter", {0, -40}, 120, UiFactory::Ribbon());
  item.textUI = &UiFactory::Text(letter.gameObject(), "LetterText", {0, -4}, {120, 120}, "", 72, Color::White(), true);
  // "+30 ثانیه" with the number in its own text, read from the right.
  UiFactory::Text(frame, "SecondsLine", {-40, 70}, {200, 50}, ScreenText::Of("ثانیه"), 34, UiPalette::kInk, true);
  item.mainTextUI = &UiFactory::Text(frame, "Seconds", {60, 70}, {100, 50}, "", 40, UiPalette::kGreenDark, true);
  UiFactory::Text(frame, "Plus", {115, 70}, {30, 50}, "+", 40, UiPalette::kGreenDark, true);
  // The press only calls StartLastStepChallenge; nothing here hides the panel, so that is left to
  // the controller.
  UiFactory::ActionButton(frame, ChallengePlayView::kSecondHalf, {0, 190}, kPlayButtonSize, UiPalette::kGreen,
                          UiPalette::kGreenDark, ScreenText::Of("شروع نیمه دوم"))
      .AddListener([&controller] { controller.challengePlay.StartLastStepChallenge(); });
  root.SetActive(false);
  controller.challengePlay.lastChallengePanelUI = &item;
}

// Appends three entries to each list. For the coins and the paid cards the index is the milestone,
// 0 to 2, but eventShow already holds the two count points, so its open cards are at 2 to 4.
void BuildMilestones(ItemScript& item, GameObject& frame) {
  for (int i = 0; i < 3; ++i) {
    // Right to left again: x = 200, 0, -200 for 20%, 50% and 100%.
    const float x = 200.f - 200.f * static_cast<float>(i);
    GameObject& slot = UiFactory::Node(frame, "Milestone_" + std::to_string(i + 1), {x, kMilestonesY}, {150, 110});
    UiFactory::Text(slot, "Percent", {0, -36}, {150, 36}, std::to_string(kMilestonePercent[i]) + "%", 26,
                    UiPalette::kInk, true);
    engine::Image& open = UiFactory::Card(slot, "Open", {0, 14}, {120, 56}, UiPalette::kPaperShade);
    // Covers the open card exactly. The coin and its amount are children of the slot, not of
    // either card, so they stay visible whichever card shows.
    engine::Image& paid = UiFactory::Card(slot, "Paid", {0, 14}, {120, 56}, UiPalette::kGreen);
    paid.gameObject().SetActive(false);
    UiFactory::Coin(slot, "Coin", {36, 14}, 36);
    engine::Label& coins = UiFactory::Text(slot, "Coins", {-14, 14}, {80, 50},
                                           "+" + std::to_string(kMilestoneCoins[i]), 28, UiPalette::kInk, true);
    item.eventShow.push_back(&open.gameObject());
    item.eventHidden.push_back(&paid.gameObject());
    item.extraTextUI.push_back(&coins);
  }
}

// Shown once the count is over: the replays (for the fee, free, or for a video), the way to the
// menu's challenge panel and the share.
void BuildResultButtons(GameManager& controller, ItemScript& item, GameObject& frame) {
  GameObject& buttons = UiFactory::Node(frame, "ResultButtons", {0, 340}, {600, 120});
  constexpr Vec2 kSmall{180, 86};
  engine::Label& fee = UiFactory::LabelledButton(buttons, ChallengePlayView::kReplay, {195, 0}, kSmall,
                                                 UiPalette::kGreen, UiPalette::kGreenDark, ScreenText::Of("دوباره"));
  // Moves the caption down and to the right, which frees the upper part of the button for the coin
  // and the fee at y = 22.
  fee.gameObject().localPosition = {20, -14};
  item.buttonItem = &UiFactory::ButtonOf(fee);
  item.buttonItem->AddListener([&controller] { controller.challengeMenu.Menu_StartDailyChallenge(); });
  GameObject& feeButton = *fee.gameObject().parent();
  UiFactory::Coin(feeButton, "Coin", {-30, 22}, 28);
  item.mainTextV2UI = &UiFactory::Text(feeButton, "Fee", {20, 22}, {80, 30}, "", 22, Color::White(), true);
  // Stands exactly on the paid replay and calls the same method, so only one of them should be
  // active. The paid one shows first.
  item.buttonItem2 = &UiFactory::ActionButton(buttons, ChallengePlayView::kReplayFree, {195, 0}, kSmall,
                                              UiPalette::kGreen, UiPalette::kGreenDark, ScreenText::Of("دوباره"));
  item.buttonItem2->AddListener([&controller] { controller.challengeMenu.Menu_StartDailyChallenge(); });
  item.buttonItem2->gameObject().SetActive(false);
  UiFactory::ActionButton(buttons, ChallengePlayView::kMenu, {0, 0}, kSmall, UiPalette::kRibbon, UiPalette::kRibbonDark,
                          ScreenText::Of("منو"))
      .AddListener([&controller] { controller.challengeMenu.GoToChallengeMenu(); });
  UiFactory::ActionButton(buttons, ChallengePlayView::kShare, {-195, 0}, kSmall, UiPalette::kRibbon,
                          UiPalette::kRibbonDark, ScreenText::Of("اشتراک"))
      .AddListener([] {
        // Without a shared game object a press on share does nothing.
        if (GameShared::Core) GameShared::Core->ShareGameChallenge();
      });
  // A child of the frame, not of the button row, so it needs its own hidden entry and can stay off
  // when the row appears. It takes the place of the skip button at y = 250, so the two should not
  // show together.
  engine::Label& videoText = UiFactory::LabelledButton(frame, ChallengePlayView::kReplayVideo, {0, 250}, {380, 80},
                                                       UiPalette::kGold, UiPalette::kGoldDark,
                                                       ScreenText::Of("ویدئو ببین و دوباره بازی کن"));
  videoText.style.size = 28;
  engine::Button& video = UiFactory::ButtonOf(videoText);
  video.AddListener([&controller] { controller.challengeMenu.FreeReplayChallenge(); });
  video.gameObject().SetActive(false);
  buttons.SetActive(false);
  // Items 3 and 4 after the milestones' three.
  item.eventHidden.push_back(&buttons);
  // The row becomes item 3 and the video replay item 4, which holds only if BuildMilestones has
  // already added its three entries.
  item.eventHidden.push_back(&video.gameObject());
}

void BuildResult(GameManager& controller, GameObject& canvas) {
  GameObject& root = UiFactory::DimmedPanel(canvas, ChallengePlayView::kResultPanel);
  root.AddComponent<engine::SoundSource>();
  GameObject& frame = UiFactory::Box(root, "Frame", {0, 0}, {620, 860}, UiFactory::Paper(40)).gameObject();
  auto& item = root.AddComponent<ItemScript>();
  UiFactory::Text(frame, "Heading", {0, -370}, {560, 80}, ScreenText::Of("چالش روزانه"), 52, UiPalette::kRibbonDark,
                  true);
  // Where the counting points start and land.
  GameObject& from = UiFactory::Node(frame, "CountFrom", {0, -250}, {10, 10});
  GameObject& to = UiFactory::Node(frame, "CountTo", {250, -150}, {10, 10});
  // This assignment replaces the whole list, so it has to run before BuildMilestones, which
  // appends to it. The start point is item 0 and the landing point item 1.
  item.eventShow = {&from, &to};
  // Its right end is at x = 500 / 2 = 250, the same point as CountTo, so counted points land where
  // the fill begins.
  item.progressSliderUI = &Bar(frame, "Score", {0, -150}, {500, 40}, UiPalette::kGold);
  item.textUI = &UiFactory::Text(frame, "ScoreText", {0, -150}, {500, 40}, "", 28, UiPalette::kInk, true);
  item.warningUI = &UiFactory::Card(frame, "TimeUp", {0, -255}, {320, 60}, UiPalette::kRed);
  UiFactory::Text(item.warningUI->gameObject(), "TimeUpText", {0, -2}, {320, 60}, ScreenText::Of("زمان تمام شد!"), 32,
                  Color::White(), true);
  // Shares its place with the time-up card. Both start hidden, so the heading area stays empty
  // until the play code picks one.
  item.orginalUI = &UiFactory::Disc(frame, "WinBadge", {0, -255}, 90, UiFactory::Ribbon());
  UiFactory::Text(item.orginalUI->gameObject(), "Star", {0, -4}, {90, 90}, "★", 54, UiPalette::kGold, true);
  item.warningUI->gameObject().SetActive(false);
  item.orginalUI->gameObject().SetActive(false);
  BuildMilestones(item, frame);
  // Item 3 of extraTextUI, after the three milestone amounts; the balance coins added further down
  // become item 4.
  item.extraTextUI.push_back(&UiFactory::Text(frame, "StillToCount", {0, -90}, {300, 40}, "", 26, UiPalette::kInk));
  item.mainTextUI = &UiFactory::Text(frame, "CoinsWon", {0, 142}, {300, 46}, "", 36, UiPalette::kGoldDark, true);
  item.mainTextUI->gameObject().SetActive(false);
  GameObject& balance = UiFactory::Node(frame, "Balance", {0, 194}, {200, 40});
  UiFactory::Coin(balance, "Coin", {-50, 0}, 36);
  item.extraTextUI.push_back(&UiFactory::Text(balance, "Coins", {20, 0}, {120, 40}, "", 28, UiPalette::kInk, true));
  balance.SetActive(false);
  // Left active, unlike the replays, since it belongs to the count that runs first. It hands over
  // to SetFastCompletedPoints and does not hide itself.
  engine::Button& skip = UiFactory::ActionButton(frame, ChallengePlayView::kSkipCount, {0, 250}, kPlayButtonSize,
                                                 UiPalette::kRibbon, UiPalette::kRibbonDark, ScreenText::Of("سریع"));
  skip.AddListener([&controller] { controller.challengePlay.SetFastCompletedPoints(); });
  item.extraButtonItem = {&skip};
  // Has to come after BuildMilestones and before the two entries added below, or the positions in
  // eventHidden shift.
  BuildResultButtons(controller, item, frame);
  const std::string leftText = ScreenText::Of("کلمه‌های ویژه را هم پیدا کن!");
  engine::Label& left = UiFactory::Text(frame, ChallengePlayView::kSpecialWordsLeft, {0, 100}, {540, 40}, leftText,
                                        28, UiPalette::kRibbonDark, true);
  left.gameObject().SetActive(false);
  // Items 5 and 6, after the replays.
  item.eventHidden.push_back(&left.gameObject());
  item.eventHidden.push_back(&balance);
  root.SetActive(false);
  controller.challengePlay.challengeCompletedPanel = &item;
}

// Makes the points once so that play can reuse them without creating objects. They are appended to
// pointsEffect, so Build should run once per controller: a second run would leave 48 entries
// instead of 24.
void BuildFlyingPoints(GameManager& controller, GameObject& canvas) {
  GameObject& pool = UiFactory::Node(canvas, "FlyingPoints", {0, 0}, {10, 10});
  for (int i = 0; i < ChallengePlayView::kFlyingPoints; ++i) {
    engine::Image& point = UiFactory::Card(pool, "Point_" + std::to_string(i + 1), {0, 0}, {22, 22}, UiPalette::kGold);
    // Points cross the screen during play and must not catch taps meant for what lies under them.
    point.raycastTarget = false;
    GameObject& object = point.gameObject();
    controller.challengePlay.flyingPoints.pointsEffect.push_back(&object.AddComponent<MoveEffect>());
    object.SetActive(false);
  }
  // One burst node serves the whole pool; it hangs on the canvas, not in the pool, so it does not
  // depend on a point being active.
  GameObject& burstNode = UiFactory::Node(canvas, "PointsHit", {0, 0}, {10, 10});
  auto& burst = burstNode.AddComponent<engine::ParticleBurst>();
  burst.color = UiPalette::kGold;
  burst.lifetime = 0.4f;
  burst.maxParticles = 48;
  controller.challengePlay.flyingPoints.hitEffect = &burst;
}

}  // namespace

// The helpers fill separate slots of the controller and do not read each other's results. Their
// order sets the order of creation on the canvas, with the flying points after the panels.
void ChallengePlayView::Build(GameManager& controller, GameObject& canvas) {
  BuildBar(controller, canvas);
  BuildHelp(controller, canvas);
  BuildSpecialWordsButton(controller, canvas);
  BuildSpecialWordsPanel(controller, canvas);
  BuildHalfTime(controller, canvas);
  BuildResult(controller, canvas);
  BuildFlyingPoints(controller, canvas);
}

/*
 * Builds the first screen, where the player accepts the terms of service. It makes sure the
 * startup object, the ads manager and the engagement parts exist, then lays out a hidden panel
 * with the text, two link buttons, a check box and the start button. TermsOfService receives the
 * panel, the box and the button and decides when to show and enable them. One region flag settles
 * both the language and the reading direction.
 */
#include "app/scenes/consent_scene.h"

#include "app/ads/ads_manager_view.h"
#include "app/engagement/engagement_view.h"
#include "core/screen_text.h"
#include "framework/ui_factory.h"
#include "platform/engine/backend.h"
#include "platform/engine/button.h"
#include "platform/engine/scene.h"
#include "platform/engine/toggle.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "startup/screen_process.h"
#include "startup/startup_game.h"
#include "startup/terms_of_service.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeStyle;

namespace {

// The panel is centred at y = 60, so it spans -320 to 440. The logo ends at -410 and the title
// ribbon starts at -356, which leaves 54 between them; a taller panel would use that up.
constexpr float kPanelWidth = 620;
constexpr float kPanelHeight = 760;

// A square box with a tick drawn from two bars, shown while the box is ticked.
engine::Toggle& CheckBox(GameObject& parent, engine::Vec2 position) {
  ShapeStyle box;
  box.fill = Color::White();
  box.stroke = UiPalette::kRibbonDark;
  box.strokeWidth = 4;
  box.radius = 12;
  engine::Image& face = UiFactory::Box(parent, ConsentScene::kAccept, position, {64, 64}, box);
  GameObject& tick = UiFactory::Node(face.gameObject(), "Tick", {0, 0}, {64, 64});
  // The short bar leans one way and the long bar the other, so that they meet at the bottom and
  // form the tick.
  engine::Image& shortBar = UiFactory::Fill(tick, "Short", {-12, 6}, {8, 26}, UiPalette::kGreenDark);
  shortBar.gameObject().localRotation = -45;
  engine::Image& longBar = UiFactory::Fill(tick, "Long", {7, -2}, {8, 42}, UiPalette::kGreenDark);
  longBar.gameObject().localRotation = 40;
  // The bars lie over the box, so they must let a press through to the toggle on the face beneath
  // them.
  shortBar.raycastTarget = longBar.raycastTarget = false;
  auto& toggle = face.gameObject().AddComponent<engine::Toggle>();
  // The toggle gets the node that holds both bars, so the tick appears and goes as one piece.
  toggle.graphic = &tick;
  return toggle;
}

// The panel is for players outside the Persian region, so it reads in English; the same screen in the
// region only passes through, with the game's title in Persian.
std::string Text(std::string_view persian, bool english) {
  // The Persian text doubles as the key for the English one, so a change to its wording here has
  // to be made in the translations too.
  return english ? ScreenText::InEnglish(persian) : std::string(persian);
}

}  // namespace

void ConsentScene::Build(engine::Scene& scene) {
  // Core tells whether a startup object already exists. Without the check, each build of this
  // scene would add another one.
  if (!StartupGame::Core) scene.CreateObject("StartupGame").AddComponent<StartupGame>();
  AdsManagerView::Build(scene);
  EngagementView::Build(scene);

  const bool english = !TermsOfService::InPersianRegion();
  engine::GameObject& canvas = UiFactory::Canvas(scene);
  UiFactory::Logo(canvas, "GameTitle", {0, -500}, {540, 180}, !english);

  const ShapeStyle paper = UiFactory::Paper(36);
  engine::Image& panelImage = UiFactory::Box(canvas, "ServicePanel", {0, 60}, {kPanelWidth, kPanelHeight}, paper);
  GameObject& panel = panelImage.gameObject();
  // The panel stays reachable while hidden, through the pointer that consent receives below.
  panel.SetActive(false);  // shown only once the screen knows it is wanted

  const ShapeStyle ribbon = UiFactory::Ribbon();
  engine::Image& titleBar = UiFactory::Box(panel, "TitleBar", {0, -kPanelHeight / 2 + 6}, {460, 84}, ribbon);
  UiFactory::Text(titleBar.gameObject(), "Title", {0, -4}, {440, 80}, Text("شرایط استفاده", english), 40,
                  Color::White(), true);

  engine::Label& body = UiFactory::Text(
      panel, "Text", {0, -185}, {kPanelWidth - 90, 250},
      Text("به نیسو خوش آمدی!\nپیش از شروع بازی، شرایط استفاده و سیاست حفظ حریم خصوصی را بخوان. "
           "با زدن دکمه‌ی شروع، این شرایط را می‌پذیری.",
           english),
      30, UiPalette::kInk);
  // The side on which a line of text begins; the body and the text beside the check box both use
  // it, so they stay aligned with the language.
  const engine::HorizontalAlign lineStart = english ? engine::HorizontalAlign::Left : engine::HorizontalAlign::Right;
  body.style.align = lineStart;

  auto& consent = canvas.AddComponent<TermsOfService>();
  auto& display = canvas.AddComponent<ScreenProcess>();
  // Settings can be absent; the two addresses and the resolution then keep the defaults of their
  // components.
  if (const platform::BuildSettings* settings = platform::ServiceHub::Get().settings) {
    consent.TermsConditionsURL = settings->GetString("terms_conditions_url");
    consent.PrivacyPolicyURL = settings->GetString("privacy_policy_url");
    display.ScreenResolution = static_cast<ScreenProcess::Resolution>(settings->GetInt("screen_resolution"));
  }
  consent.ServicePanel = &panel;

  engine::Label& terms = UiFactory::LabelledButton(panel, ConsentScene::kTerms, {0, 10}, {440, 80}, UiPalette::kRibbon,
                                                   UiPalette::kRibbonDark, Text("شرایط استفاده", english));
  // Both link buttons call into the consent component, which shares the canvas with the panel and
  // so outlives the listeners' use of the reference.
  UiFactory::ButtonOf(terms).AddListener([&consent] { consent.TermsConditions(); });
  engine::Label& privacy = UiFactory::LabelledButton(panel, ConsentScene::kPrivacy, {0, 110}, {440, 80}, UiPalette::kRibbon,
                                                     UiPalette::kRibbonDark, Text("حریم خصوصی", english));
  UiFactory::ButtonOf(privacy).AddListener([&consent] { consent.PrivacyPolicy(); });

  // The check box sits where a line starts, its text running on from it.
  const float side = english ? -1.f : 1.f;
  // In English the box is centred at x = -230 and ends at -198, and the text, centred at 40 and
  // 440 wide, starts at -180. In Persian the signs flip and the pair is mirrored.
  engine::Toggle& accepted = CheckBox(panel, {230 * side, 220});
  // Sets the starting state without calling the toggle's listeners, so building the screen never
  // counts as a choice by the player.
  accepted.SetIsOnWithoutNotify(false);
  engine::Label& acceptText = UiFactory::Text(panel, "AcceptText", {-40 * side, 220}, {440, 70},
                                              Text("شرایط را خواندم و می‌پذیرم", english), 32, UiPalette::kInk, true);
  acceptText.style.align = lineStart;
  consent.Accepted = &accepted;

  engine::Label& start = UiFactory::LabelledButton(panel, ConsentScene::kStart, {0, 320}, {360, 96}, UiPalette::kGreen,
                                                   UiPalette::kGreenDark, Text("شروع بازی", english));
  consent.Button = &UiFactory::ButtonOf(start);
  // Starts disabled to match the unticked box. The consent component holds both, so it can let the
  // one follow the other.
  consent.Button->interactable = false;
  consent.Button->AddListener([&consent] { consent.StartPlaying(); });
}

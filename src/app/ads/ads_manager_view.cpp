#include "app/ads/ads_manager_view.h"

#include <string>
#include <string_view>

#include "ads/ads_listener.h"
#include "ads/game_ads.h"
#include "framework/ui_factory.h"
#include "platform/engine/backend.h"
#include "platform/engine/button.h"
#include "platform/engine/label.h"
#include "platform/engine/scene.h"

using engine::GameObject;

namespace {

// Shows the ad manager's message log as it grows.
class AdsDebugLog : public engine::Component {
 public:
  engine::Label* text = nullptr;

  void Update() override {
    if (!text || !GameAds::Core) return;
    // Each line of the log ends with a line break: the last one would leave an empty line at the bottom.
    std::string_view shown = GameAds::Core->Message;
    if (shown.ends_with('\n')) shown.remove_suffix(1);
    if (text->text() != shown) text->SetText(std::string(shown));
  }
};

void BuildDebug(GameAds& ads, GameObject& holder) {
  GameObject& screen = UiFactory::Node(holder, AdsManagerView::kDebug, {engine::kCanvasWidth / 2, engine::kCanvasHeight / 2},
                                       {engine::kCanvasWidth, engine::kCanvasHeight});
  UiFactory::Card(screen, "PrintBox", {0, -560}, {680, 60}, engine::Color::Black().WithAlpha(0.6f));
  UiFactory::Text(screen, "PrintTitle", {0, -560}, {660, 50}, "[Print]", 26, engine::Color::White(), true);
  UiFactory::ActionButton(screen, AdsManagerView::kClear, {-230, -490}, {210, 60}, UiPalette::kRed,
                          UiPalette::kRedDark, "Message Clear")
      .AddListener([&ads] { ads.Message.clear(); });
  UiFactory::ActionButton(screen, AdsManagerView::kInterstitial, {0, -490}, {210, 60}, UiPalette::kRibbon,
                          UiPalette::kRibbonDark, "InterstitialAds")
      .AddListener([&ads] {
        if (ads.InterstitialAd) ads.InterstitialAd->Request(false, 0);
      });
  UiFactory::ActionButton(screen, AdsManagerView::kVideo, {230, -490}, {210, 60}, UiPalette::kGreen,
                          UiPalette::kGreenDark, "VideoAds")
      .AddListener([&ads] { ads.VideoAdReward(); });
  UiFactory::Card(screen, "MessageBox", {0, -330}, {680, 240}, engine::Color::Black().WithAlpha(0.6f));
  engine::Label& log =
      UiFactory::Text(screen, AdsManagerView::kMessage, {0, -330}, {660, 230}, "", 20, engine::Color::White(), false);
  // The newest lines at the bottom, the oldest cut off above them; a network's text is shown as it is.
  log.style.align = engine::HorizontalAlign::Left;
  log.style.verticalAlign = engine::VerticalAlign::Bottom;
  log.style.richText = false;
  screen.AddComponent<AdsDebugLog>().text = &log;
}

}  // namespace

void AdsManagerView::Build(engine::Scene& scene) {
  // A manager that already exists is kept; going on would add a second one with its own listener.
  if (GameAds::Core) return;
  GameObject& holder = scene.CreateObject(kObject);
  holder.AddComponent<AdsListener>();
  GameAds& ads = holder.AddComponent<GameAds>();
  // Debug is read once, right after the component is added, so a later change to it does not bring
  // up the overlay here.
  if (ads.Database.Settings.Debug) BuildDebug(ads, holder);
}

#include "app/ads/banner_panel_view.h"

#include "ads/game_banner.h"
#include "framework/ui_factory.h"
#include "platform/engine/button.h"
#include "platform/engine/fade_group.h"

using engine::Color;
using engine::GameObject;

namespace {
constexpr float kFrameMargin = 12;
constexpr float kPictureY = -30;
}  // namespace

GameBanner& BannerPanelView::Build(GameObject& canvas) {
  // The component stays on an object that is never hidden, so that its routines outlive the panel's.
  GameObject& holder = UiFactory::Node(canvas, "GameBanner", {0, 0}, canvas.size);
  auto& banner = holder.AddComponent<GameBanner>();

  GameObject& panel = UiFactory::Node(holder, kPanel, {0, 0}, canvas.size);
  banner.Panels.Panel = &panel.AddComponent<engine::FadeGroup>();
  UiFactory::Fill(panel, "Dim", {0, 0}, panel.size, Color::Black().WithAlpha(0.7f));

  const engine::Vec2 picture{kPictureWidth, kPictureHeight};
  // The paper's shadow takes room below it: the box grows by it, so that the margin stays even.
  const engine::ShapeStyle paper = UiFactory::Paper(28);
  UiFactory::Box(panel, "Frame", {0, kPictureY + paper.shadow / 2},
                 {picture.x + 2 * kFrameMargin, picture.y + 2 * kFrameMargin + paper.shadow}, paper);
  engine::Image& image = UiFactory::Fill(panel, kBanner, {0, kPictureY}, picture, Color::White());
  image.gameObject().AddComponent<engine::Button>().AddListener([&banner] { banner.Open(); });
  banner.Panels.Banner = &image;

  // Over the picture's lower edge, where a thumb reaches it.
  engine::Label& label = UiFactory::LabelledButton(panel, kButton, {0, kPictureY + picture.y / 2}, {380, 104},
                                                   UiPalette::kGreen, UiPalette::kGreenDark, "");
  engine::Button& button = UiFactory::ButtonOf(label);
  button.AddListener([&banner] { banner.Open(); });
  banner.Panels.Button = &button.gameObject();
  banner.Panels.ButtonText = &label;

  engine::Button& close = UiFactory::CloseButton(panel, kClose, {picture.x / 2 - 6, kPictureY - picture.y / 2 + 6}, 84);
  close.AddListener([&banner] { banner.Close(); });
  banner.Panels.Close = &close.gameObject();

  panel.SetActive(false);
  return banner;
}

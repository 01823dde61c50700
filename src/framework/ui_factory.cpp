/*
 * Builds the scenes' widgets by layering small builders. Node makes a placed, sized child object;
 * Box, Picture, Fill and Text each put one component on such a node, and the richer widgets are
 * composed from those. Nothing is kept between calls: each builder returns the part its caller is
 * likely to wire up, and the rest stays reachable through the parent and child links. Positions
 * are relative to the parent, with {0, 0} centring a child on it.
 */
#include "framework/ui_factory.h"

#include <algorithm>

#include "framework/spinner.h"
#include "platform/engine/animator.h"
#include "platform/engine/backend.h"
#include "platform/engine/button.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

GameObject& UiFactory::Canvas(engine::Scene& scene) {
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.localPosition = {engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
  canvas.size = {engine::kCanvasWidth, engine::kCanvasHeight};
  engine::ShapeStyle sky;
  sky.fill = UiPalette::kSkyTop;
  sky.fillBottom = UiPalette::kSkyBottom;
  // The sky covers the whole canvas, so it must not take the pointer: PanelTurns::ScreenHeld would
  // otherwise read an empty screen as one held by a panel.
  Box(canvas, "Background", {0, 0}, canvas.size, sky).raycastTarget = false;
  return canvas;
}

engine::ShapeStyle UiFactory::Paper(float radius) {
  engine::ShapeStyle paper;
  paper.fill = UiPalette::kPaper;
  paper.fillBottom = UiPalette::kPaperShade;
  paper.radius = radius;
  paper.stroke = UiPalette::kRibbonDark;
  paper.strokeWidth = 5;
  paper.shadow = 10;
  return paper;
}

engine::ShapeStyle UiFactory::Ribbon() {
  engine::ShapeStyle ribbon;
  ribbon.fill = UiPalette::kRibbon;
  ribbon.fillBottom = UiPalette::kRibbonDark;
  ribbon.radius = 32;
  ribbon.shadow = 6;
  return ribbon;
}

// Goes one level up from the label and dereferences without a check, so the label must be a direct
// child of an object carrying a Button, as LabelledButton arranges.
engine::Button& UiFactory::ButtonOf(engine::Label& label) {
  return *label.gameObject().parent()->GetComponent<engine::Button>();
}

GameObject& UiFactory::Node(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
  GameObject& o = parent.AddChild(name);
  o.localPosition = position;
  o.size = size;
  return o;
}

engine::Image& UiFactory::Box(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                              const engine::ShapeStyle& style) {
  auto& image = Node(parent, name, position, size).AddComponent<engine::Image>();
  image.shape = style;
  return image;
}

engine::Image& UiFactory::Picture(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                                  const std::string& picture) {
  auto& image = Node(parent, name, position, size).AddComponent<engine::Image>();
  image.picture = picture;
  return image;
}

engine::Image& UiFactory::Logo(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, bool persian) {
  engine::Image& logo = Picture(parent, name, position, size, persian ? "logo_fa" : "logo_en");
  // Lets presses pass through to whatever lies beneath the logo.
  logo.raycastTarget = false;
  return logo;
}

engine::Image& UiFactory::Disc(GameObject& parent, const std::string& name, Vec2 position, float diameter,
                               const engine::ShapeStyle& style) {
  engine::Image& image = Box(parent, name, position, {diameter, diameter}, style);
  image.disc = true;
  return image;
}

// Returns the faint ring's object; the arc is its child, so moving or hiding the result takes both
// along.
GameObject& UiFactory::Spinner(GameObject& parent, const std::string& name, Vec2 position, float diameter) {
  engine::ShapeStyle ring;
  ring.fill = Color::Clear();
  ring.stroke = Color::White().WithAlpha(0.25f);
  // The ring's thickness follows its size: a diameter of 100 gives a stroke of 12.
  ring.strokeWidth = diameter * 0.12f;
  engine::Image& track = Disc(parent, name, position, diameter, ring);
  track.raycastTarget = false;
  // The track already has its style from Disc, so the same variable is recoloured for the arc.
  ring.stroke = UiPalette::kGold;
  engine::Image& arc = Disc(track.gameObject(), "Arc", {0, 0}, diameter, ring);
  arc.raycastTarget = false;
  arc.fillMethod = engine::Image::FillMethod::Radial360;
  arc.fillAmount = 0.3f;
  // The leading :: is needed: inside UiFactory the plain name Spinner means this builder, not the
  // component. Only the arc gets it, so the track stays still.
  arc.gameObject().AddComponent<::Spinner>();
  return track.gameObject();
}

// Returns the rim, with the face as its child at 62% of the diameter: a coin of 100 has a face of
// 62.
engine::Image& UiFactory::Coin(GameObject& parent, const std::string& name, Vec2 position, float diameter) {
  engine::ShapeStyle rim;
  rim.fill = UiPalette::kGold;
  rim.fillBottom = UiPalette::kGoldDark;
  rim.stroke = Color::Hex(0xB8760A);
  rim.strokeWidth = 3;
  engine::Image& coin = Disc(parent, name, position, diameter, rim);
  engine::ShapeStyle face;
  face.fill = Color::Hex(0xFFD95A);
  face.stroke = Color::Hex(0xD08A10);
  face.strokeWidth = 2;
  Disc(coin.gameObject(), "Face", {0, 0}, diameter * 0.62f, face);
  return coin;
}

engine::Image& UiFactory::Card(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                               Color fill) {
  engine::ShapeStyle style;
  style.fill = fill;
  // The 96 in the list caps the radius: a 200 by 60 card gets 15, while a 300 by 200 one gets 24
  // rather than 50.
  style.radius = std::min({size.x, size.y, 96.f}) * 0.25f;
  return Box(parent, name, position, size, style);
}

engine::Image& UiFactory::Fill(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                               Color color) {
  auto& image = Node(parent, name, position, size).AddComponent<engine::Image>();
  image.color = color;
  return image;
}

engine::Label& UiFactory::Text(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                               const std::string& text, float fontSize, Color color, bool bold) {
  auto& label = Node(parent, name, position, size).AddComponent<engine::Label>(text);
  label.style.size = fontSize;
  label.style.color = color;
  label.style.bold = bold;
  return label;
}

// The button sits on the face and the label is its direct child, the structure ButtonOf depends
// on. Corner radius and font size scale with the height alone: a height of 100 gives 40 and 38, so
// a long text in a narrow button isn't shrunk here.
engine::Label& UiFactory::LabelledButton(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                                         Color top, Color bottom, const std::string& text) {
  engine::ShapeStyle style;
  style.fill = top;
  style.fillBottom = bottom;
  style.radius = size.y * 0.4f;
  style.shadow = 6;
  engine::Image& face = Box(parent, name, position, size, style);
  face.gameObject().AddComponent<engine::Button>();
  engine::Label& label = Text(face.gameObject(), "Label", {0, -3}, size, text, size.y * 0.38f, Color::White(), true);
  return label;
}

engine::Button& UiFactory::CloseButton(GameObject& parent, const std::string& name, Vec2 position, float diameter) {
  engine::ShapeStyle style;
  style.fill = UiPalette::kRed;
  style.fillBottom = UiPalette::kRedDark;
  style.stroke = Color::White();
  style.strokeWidth = 4;
  engine::Image& disc = Disc(parent, name, position, diameter, style);
  // Keeps the cross in proportion to the disc: a diameter of 72 gives a font size of 34, and 36
  // gives 17.
  Text(disc.gameObject(), "X", {0, -2}, {diameter, diameter}, "✕", diameter * (34.f / 72), Color::White(), true);
  return disc.gameObject().AddComponent<engine::Button>();
}

engine::Button& UiFactory::ActionButton(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                                        Color top, Color bottom, const std::string& text) {
  return ButtonOf(LabelledButton(parent, name, position, size, top, bottom, text));
}

GameObject& UiFactory::DimmedPanel(GameObject& canvas, const std::string& name) {
  GameObject& root = Node(canvas, name, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight});
  // Added first, before the caller adds the panel's content to the returned root. It spans the
  // canvas and keeps its raycast setting, which is how an open panel catches touches and counts as
  // holding the screen in PanelTurns.
  Fill(root, "Dim", {0, 0}, root.size, Color::Black().WithAlpha(0.6f));
  root.AddComponent<engine::Animator>();
  return root;
}

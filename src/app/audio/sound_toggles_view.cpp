/*
 * Builds the sound and music switches in the parent's top right corner and connects them to the
 * controller's sound board. Each switch is a toggle with two stacked faces, one for on and one for
 * off. The sound board gets pointers to both toggles, and a change passes the toggle itself back
 * to it. No starting state is set here.
 */
#include "app/audio/sound_toggles_view.h"

#include <string>

#include "framework/ui_factory.h"
#include "platform/engine/toggle.h"
#include "screen/game_manager.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Offsets count from the middle as shares of the parent's size, with y downwards, so this is the
// top right corner.
constexpr Vec2 kTopRight{0.5f, -0.5f};
constexpr float kDiameter = 84;

// One face of a switch: a disc with its glyph; the off face is grey and struck through.
GameObject& Face(GameObject& toggle, const char* name, bool on, const std::string& glyph) {
  engine::ShapeStyle style;
  style.fill = on ? UiPalette::kGold : Color::Hex(0xB9B3C9);
  style.fillBottom = on ? UiPalette::kGoldDark : Color::Hex(0x8C85A0);
  style.stroke = Color::White();
  style.strokeWidth = 4;
  style.shadow = 4;
  GameObject& face = UiFactory::Disc(toggle, name, {0, 0}, kDiameter, style).gameObject();
  UiFactory::Text(face, "Glyph", {0, -2}, {kDiameter, kDiameter}, glyph, kDiameter * 0.5f,
                  on ? UiPalette::kInk : Color::Hex(0x5E5872), true);
  if (!on) {
    // Added after the glyph so that it is drawn across it: a bar about 67 long, turned by 45
    // degrees.
    engine::Image& strike = UiFactory::Card(face, "Strike", {0, 0}, {kDiameter * 0.8f, 8}, UiPalette::kRed);
    strike.gameObject().localRotation = -45;
  }
  return face;
}

engine::Toggle& Switch(GameObject& parent, const char* name, float offsetX, const std::string& glyph) {
  GameObject& root = UiFactory::Node(parent, name, {offsetX, 70}, {kDiameter, kDiameter});
  root.anchor = kTopRight;
  // The faces take the press; the toggle on their parent answers it.
  auto& toggle = root.AddComponent<engine::Toggle>();
  toggle.graphic = &Face(root, "On", true, glyph);
  toggle.offGraphic = &Face(root, "Off", false, glyph);
  return toggle;
}

}  // namespace

void SoundTogglesView::Build(GameManager& controller, GameObject& parent) {
  // With a width of 84, offsets of -70 and -174 leave a gap of 20 between the two.
  engine::Toggle& sound = Switch(parent, SoundTogglesView::kSound, -70, "🔊");
  engine::Toggle& music = Switch(parent, SoundTogglesView::kMusic, -174, "♫");
  // The bool is ignored because the sound board receives the toggle. The reference is bound to the
  // component, not to this function's local name, so it stays good after Build returns.
  sound.AddListener([&controller, &sound](bool) { controller.soundBoard.SoundSettings(sound); });
  music.AddListener([&controller, &music](bool) { controller.soundBoard.MusicSettings(music); });
  controller.soundBoard.soundSetting = &sound;
  controller.soundBoard.musicSetting = &music;
}

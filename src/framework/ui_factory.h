#pragma once

#include <string>

#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/math.h"
#include "platform/engine/scene.h"
#include "platform/engine/shape_painter.h"

class UiPalette {
 public:
  static constexpr engine::Color kInk = engine::Color::Hex(0x3B2A5C);
  static constexpr engine::Color kPaper = engine::Color::Hex(0xFFF8EC);
  static constexpr engine::Color kPaperShade = engine::Color::Hex(0xF3E2C7);
  static constexpr engine::Color kRibbon = engine::Color::Hex(0x7B4FD6);
  static constexpr engine::Color kRibbonDark = engine::Color::Hex(0x5A33B0);
  static constexpr engine::Color kGreen = engine::Color::Hex(0x3FBF5A);
  static constexpr engine::Color kGreenDark = engine::Color::Hex(0x2A9944);
  static constexpr engine::Color kRed = engine::Color::Hex(0xF0604D);
  static constexpr engine::Color kRedDark = engine::Color::Hex(0xC8422F);
  static constexpr engine::Color kGold = engine::Color::Hex(0xFFC531);
  static constexpr engine::Color kGoldDark = engine::Color::Hex(0xE09A12);
  static constexpr engine::Color kSkyTop = engine::Color::Hex(0x5B3FC4);
  static constexpr engine::Color kSkyBottom = engine::Color::Hex(0x2B1D6B);
};

// Small builders for the widgets the scenes are made of, so that a scene reads as its layout.
class UiFactory {
 public:
  // The 720 x 1280 root of a screen, centred on the canvas, with the game's evening-sky background.
  static engine::GameObject& Canvas(engine::Scene& scene);
  // The cream paper of the game's panels, with a purple edge and a shadow.
  static engine::ShapeStyle Paper(float radius = 36);
  // The purple title ribbon that sits on a panel's top edge.
  static engine::ShapeStyle Ribbon();
  // The button that LabelledButton made around this label.
  static engine::Button& ButtonOf(engine::Label& label);
  static engine::GameObject& Node(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                                  engine::Vec2 size);
  static engine::Image& Box(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                            engine::Vec2 size, const engine::ShapeStyle& style);
  static engine::Image& Disc(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                             float diameter, const engine::ShapeStyle& style);
  // An SVG picture of the assets' pictures/ folder, fitted into the box.
  static engine::Image& Picture(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                                engine::Vec2 size, const std::string& picture);
  // The game's name as a picture, in the script of the mode shown.
  static engine::Image& Logo(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                             engine::Vec2 size, bool persian);
  // A gold coin: a rim and a lighter face.
  static engine::Image& Coin(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                             float diameter);
  // A rounded box of one colour, its corners a quarter of its smaller side (at most 24).
  static engine::Image& Card(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                             engine::Vec2 size, engine::Color fill);
  static engine::Image& Fill(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                             engine::Vec2 size, engine::Color color);
  static engine::Label& Text(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                             engine::Vec2 size, const std::string& text, float fontSize, engine::Color color,
                             bool bold = false);
  // The root of a full-screen panel over a dim that catches the touches meant for the screen below;
  // its animator plays the panel's opening.
  static engine::GameObject& DimmedPanel(engine::GameObject& canvas, const std::string& name);
  // A busy indicator: a turning gold arc over a faint ring.
  static engine::GameObject& Spinner(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                                     float diameter);
  // A rounded button with a label; returns the label so callers can wire the text to a panel.
  static engine::Label& LabelledButton(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                                       engine::Vec2 size, engine::Color top, engine::Color bottom,
                                       const std::string& text);
  // The round red close control with a white cross.
  static engine::Button& CloseButton(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                                     float diameter);
  // The same button, for callers that only wire its press.
  static engine::Button& ActionButton(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                                      engine::Vec2 size, engine::Color top, engine::Color bottom,
                                      const std::string& text);
};

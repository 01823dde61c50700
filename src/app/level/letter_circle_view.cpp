/*
 * Builds the round letter pad of the level screen and hands its parts to controller.letterCircle,
 * which works them during play. The static parts are made once: back disc, swipe line, holder for
 * the letters, word bubble and rearrange button. The letters themselves come from a registered
 * template, whose builder joins glyph, light, sounds and burst through a CircleWordScript.
 * Creation order matters, since what is made later lies over what was made earlier.
 */
#include "app/level/letter_circle_view.h"

#include "audio/game_sounds.h"
#include "board/circle_word_script.h"
#include "board/lock_transform.h"
#include "board/text_material.h"
#include "board/transfer.h"
#include "framework/ui_factory.h"
#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/collider.h"
#include "platform/engine/fade_group.h"
#include "platform/engine/line_renderer.h"
#include "platform/engine/particle_burst.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/templates.h"
#include "screen/game_manager.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeStyle;
using engine::Vec2;

namespace {
constexpr Vec2 kCircleCentre{0, 330};
constexpr float kDiscDiameter = 440;
constexpr float kLetterDiameter = 108;
// Smaller than the button, so that neighbours always have a gap the finger must cross.
constexpr float kColliderRadius = 46;
constexpr Color kLine = Color::Hex(0xFF8A1F);

// Stops a picture from taking touches, so that it can lie over or under something that must
// receive them. Returns the same image, so the call can wrap the factory call that makes it.
engine::Image& Decoration(engine::Image& image) {
  image.raycastTarget = false;
  return image;
}

// Builds one letter: the root holds the light and the glyph, and the glyph holds the disc with its
// text. The root is switched off first and stays off when this returns, so whoever uses a letter
// has to activate it.
void BuildLetter(GameObject& letter) {
  letter.SetActive(false);

  // A clear fill leaves just the stroke visible. The ring's diameter is 108 + 22 = 130, so it
  // reaches 11 units past the letter's disc on each side.
  ShapeStyle ring;
  ring.fill = Color::Clear();
  ring.stroke = UiPalette::kGold;
  ring.strokeWidth = 9;
  GameObject& light = Decoration(UiFactory::Disc(letter, "Light", {0, 0}, kLetterDiameter + 22, ring)).gameObject();
  light.SetActive(false);

  GameObject& glyph = UiFactory::Node(letter, "Glyph", {0, 0}, {kLetterDiameter, kLetterDiameter});
  // Tag, collider and Transfer sit together on the glyph, not on the letter's root; trans_root
  // leads from the glyph back to that root.
  glyph.SetTag("Words");
  auto& collider = glyph.AddComponent<engine::Collider>();
  collider.shape = engine::Collider::Shape::Circle;
  // The touch circle ends 8 units inside the disc's edge: radius 46 against 108 / 2 = 54.
  collider.radius = kColliderRadius;
  glyph.AddComponent<Transfer>().trans_root = &letter;
  auto& lock = glyph.AddComponent<LockTransform>();
  lock.target = &glyph;
  auto& burst = glyph.AddComponent<engine::ParticleBurst>();
  burst.color = UiPalette::kRibbon;
  burst.lifetime = 0.5f;

  ShapeStyle face;
  face.fill = Color::White();
  face.fillBottom = UiPalette::kPaperShade;
  face.stroke = UiPalette::kRibbon.WithAlpha(0.35f);
  face.strokeWidth = 3;
  face.shadow = 4;
  // Despite its name this disc gets no engine::Button and takes no touches; the collider on the
  // glyph marks the letter's touch area. The text is a child of the disc and so moves with it.
  GameObject& button = Decoration(UiFactory::Disc(glyph, "Button", {0, 0}, kLetterDiameter, face)).gameObject();
  button.AddComponent<engine::FadeGroup>();
  auto& animator = button.AddComponent<engine::Animator>();
  engine::Label& text = UiFactory::Text(button, "Letter", {0, -4}, {kLetterDiameter, kLetterDiameter}, "", 62,
                                        UiPalette::kInk, true);

  // Attached last, because its fields point at the parts made above. The pointers are not owned
  // here, so removing one of those parts means clearing its field too.
  auto& word = letter.AddComponent<CircleWordScript>();
  word.audioFx = &letter.AddComponent<engine::SoundSource>();
  word.selectButton = &animator;
  word.mainWord = &lock;
  word.mainText = &text;
  word.lightRoot = &light;
  word.wordEffect = &burst;
  word.wRe = &glyph;
  word.startupAudio = GameSounds::Tap();
  word.selectAudio = GameSounds::Tap();
}

// The bubble's centre is at -220 - 62 = -282 from the circle's centre. At 84 high its lower edge
// is at -240, which leaves 20 units above the disc.
void BuildBubble(GameManager& controller, GameObject& circle) {
  GameObject& bubble = UiFactory::Node(circle, "WordBubble", {0, -kDiscDiameter / 2 - 62}, {600, 84});
  ShapeStyle back;
  back.fill = UiPalette::kRibbon;
  back.fillBottom = UiPalette::kRibbonDark;
  back.radius = 30;
  back.shadow = 4;
  engine::Image& icon = Decoration(UiFactory::Box(bubble, "BubbleBack", {0, 0}, {84, 72}, back));
  engine::Label& text = UiFactory::Text(bubble, "WordText", {0, -3}, {600, 84}, "", 48, Color::White(), true);
  // Keeps the word on a single line; the bubble has room for just one.
  text.style.wrap = false;
  auto& fit = bubble.AddComponent<TextMaterial>();
  fit.text = &text;
  fit.icon = &icon.gameObject();
  fit.offset = 56;
  fit.scaleWidth = 1;
  controller.letterCircle.WriteWordRoot = &bubble;
  controller.letterCircle.WriteWordText = &text;
}

// Sits to the lower right, clear of the disc: its centre is about 334 units from the circle's, and
// the two radii, 220 and 44, leave a gap of about 70. The disc must keep taking touches, so it
// does not go through Decoration.
void BuildRearrangeButton(GameManager& controller, GameObject& circle) {
  ShapeStyle style;
  style.fill = UiPalette::kGold;
  style.fillBottom = UiPalette::kGoldDark;
  style.stroke = Color::White().WithAlpha(0.8f);
  style.strokeWidth = 3;
  style.shadow = 4;
  engine::Image& disc = UiFactory::Disc(circle, LetterCircleView::kRearrange, {275, 190}, 88, style);
  UiFactory::Text(disc.gameObject(), "Icon", {0, -2}, {88, 88}, "⟳", 52, Color::White(), true);
  disc.gameObject().AddComponent<engine::Button>().AddListener(
      [&controller] { controller.letterCircle.RefreshCircleWords(); });
}
}  // namespace

void LetterCircleView::Build(GameManager& controller, GameObject& parent) {
  // Build places no letters itself; it only ties their builder to circleWordScript.
  engine::Templates::Register(controller.letterCircle.circleWordScript, BuildLetter);

  GameObject& circle = UiFactory::Node(parent, "LetterCircle", kCircleCentre, {kDiscDiameter, kDiscDiameter});
  ShapeStyle disc;
  disc.fill = Color::White().WithAlpha(0.92f);
  disc.fillBottom = UiPalette::kPaper.WithAlpha(0.88f);
  disc.shadow = 6;
  Decoration(UiFactory::Disc(circle, "CircleBack", {0, 0}, kDiscDiameter, disc));

  // Under the letters, so that the glyphs stay readable where the line crosses them.
  GameObject& line = UiFactory::Node(circle, "CurvedLine", {0, 0}, {0, 0});
  auto& renderer = line.AddComponent<engine::LineRenderer>();
  renderer.width = 14;
  renderer.color = kLine;
  line.SetActive(false);
  controller.letterCircle.curvedLine = &line;
  controller.letterCircle.lineRender = &renderer;

  // A node without size at the disc's centre, so that the position of a letter placed in it is
  // measured from that centre.
  controller.letterCircle.circleWordParent = &UiFactory::Node(circle, "CircleWords", {0, 0}, {0, 0});
  controller.letterCircle.circleWordParent->AddComponent<engine::Animator>();  // the shake at a wrong word
  controller.letterCircle.connsx = &UiFactory::Node(circle, "LineEnd", {0, 0}, {0, 0});
  BuildBubble(controller, circle);
  BuildRearrangeButton(controller, circle);
}

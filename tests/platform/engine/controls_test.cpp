/*
 * Drives a slider, a toggle and an input field with simulated presses, drags, taps and keys, then
 * checks their values, what their listeners heard and the child objects that show the state.
 * AddWidget puts each control at the same point, which is where the tests tap. The parts a control
 * shows are added as its children and handed to it by pointer before any input is sent. Typed text
 * and keys are queued in the backend and take effect when a frame runs.
 */
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/label.h"
#include "platform/engine/slider.h"
#include "platform/engine/toggle.h"
#include "platform/engine/utf8.h"

namespace engine::test {
namespace {

// Widgets are centred here, so a slider 200 wide runs from x 260 to 460.
constexpr Vec2 kControlsCentre{360, 640};

GameObject& AddWidget(Scene& s, const char* name, Vec2 size) {
  GameObject& o = s.CreateObject(name);
  o.localPosition = kControlsCentre;
  o.size = size;
  o.AddComponent<Image>();
  return o;
}

// --- slider: 200 wide at the centre, 0..10 ---

struct SliderCase {
  // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  std::string name;
  float pressX;
  // Where the pointer goes after the press; the last entry is also the point of release. When
  // empty, the release is at pressX.
  std::vector<float> dragX;
  bool wholeNumbers;
  float expected;
};

class SliderDrag : public EngineFixture, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderDrag, ValueFollowsThePointerAcrossTheBar) {
  const SliderCase& c = GetParam();
  GameObject& o = AddWidget(scene(), "slider", {200, 40});
  Slider& slider = o.AddComponent<Slider>();
  slider.maxValue = 10;
  slider.interactable = true;
  slider.wholeNumbers = c.wholeNumbers;
  GameObject& fillObject = o.AddChild("fill");
  slider.fill = &fillObject.AddComponent<Image>();
  slider.handle = &o.AddChild("handle");
  std::vector<float> heard;
  slider.AddListener([&heard](float v) { heard.push_back(v); });

  Press({c.pressX, 640});
  for (float x : c.dragX) Move({x, 640});
  Release({c.dragX.empty() ? c.pressX : c.dragX.back(), 640});

  EXPECT_FLOAT_EQ(slider.value(), c.expected);
  ASSERT_FALSE(heard.empty());
  // Values heard on the way are left open; only the last one has to match the final value.
  EXPECT_FLOAT_EQ(heard.back(), c.expected);
  EXPECT_FLOAT_EQ(slider.fill->fillAmount, c.expected / 10);
  // The handle is placed from the middle of the bar: 7.5 of 10 gives (0.75 - 0.5) * 200 = 50 to
  // the right, and 0 gives -100, the left end.
  EXPECT_FLOAT_EQ(slider.handle->localPosition.x, (c.expected / 10 - 0.5f) * 200);
}

// A press at 310 is 50 of 200 along the bar, hence 2.5 of 10. At 313 the value would be 2.65,
// which whole numbers round to 3. The drags to 700 and 0 leave the bar, and the value stops at its
// ends.
INSTANTIATE_TEST_SUITE_P(Controls, SliderDrag,
                         ::testing::Values(SliderCase{"Press", 310, {}, false, 2.5f},
                                           SliderCase{"Drag", 310, {360, 410}, false, 7.5f},
                                           SliderCase{"PastTheRightEnd", 310, {700}, false, 10},
                                           SliderCase{"PastTheLeftEnd", 410, {0}, false, 0},
                                           SliderCase{"WholeNumbers", 313, {}, true, 3}),
                         [](const auto& info) { return info.param.name; });

using ControlsTest = EngineFixture;

TEST_F(ControlsTest, SliderThatIsNotInteractableOnlyShowsItsValue) {
  GameObject& o = AddWidget(scene(), "progress", {200, 40});
  Slider& slider = o.AddComponent<Slider>();
  slider.interactable = false;
  slider.SetValue(0.5f);
  // This point is 0.95 of the way along, so a press that got through would change the value.
  Press({450, 640});
  Release({450, 640});
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
  // The flag shuts out the pointer only; code can still set the value.
  slider.SetValue(7);
  EXPECT_FLOAT_EQ(slider.value(), 1) << "clamped to the range";
}

// --- toggle ---

TEST_F(ControlsTest, ToggleFlipsOnTapAndShowsItsMark) {
  GameObject& o = AddWidget(scene(), "sound", {100, 100});
  Toggle& toggle = o.AddComponent<Toggle>();
  toggle.graphic = &o.AddChild("on");
  toggle.offGraphic = &o.AddChild("off");
  std::vector<bool> heard;
  toggle.AddListener([&heard](bool on) { heard.push_back(on); });
  Frames(1);
  EXPECT_TRUE(toggle.graphic->activeSelf());
  EXPECT_FALSE(toggle.offGraphic->activeSelf());

  Tap(kControlsCentre);
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(toggle.graphic->activeSelf());
  EXPECT_TRUE(toggle.offGraphic->activeSelf());
  Tap(kControlsCentre);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));

  // The second tap left the toggle on. This call turns it off and updates the mark but tells no
  // listener, so the SetIsOn after it finds nothing to change.
  toggle.SetIsOnWithoutNotify(false);
  toggle.SetIsOn(false);
  EXPECT_EQ(heard.size(), 2u) << "no news when nothing changed";
  EXPECT_FALSE(toggle.graphic->activeSelf());

  toggle.interactable = false;
  // The toggle is off at this point, so a tap that got through would turn it on.
  Tap(kControlsCentre);
  EXPECT_FALSE(toggle.isOn());
}

// --- input field ---

class InputFieldTest : public EngineFixture {
 protected:
  InputFieldTest() {
    GameObject& o = AddWidget(scene(), "word", {400, 80});
    field = &o.AddComponent<InputField>();
    field->textLabel = &o.AddChild("text").AddComponent<Label>();
    field->placeholder = &o.AddChild("hint").AddComponent<Label>("یک واژه");
    field->onEndEdit = [this](const std::string& t) { ended.push_back(t); };
    Frames(1);
  }
  // The whole text arrives as one event, so the field has to apply its focus and limit rules to
  // several letters at a time.
  void Type(const std::string& text) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = text;
    backend.Push(e);
    Frames(1);
  }
  // The method hides the type of the same name, so the parameter has to be written engine::Key.
  // Key::Backspace in the tests still works, because functions are ignored when a name before ::
  // is looked up.
  void Key(engine::Key key) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = key;
    backend.Push(e);
    Frames(1);
  }

  InputField* field = nullptr;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypesOnlyOnceFocused) {
  // Text typed without focus is dropped, not held back: after the tap the field contains only what
  // is typed from then on.
  Type("سلام");
  EXPECT_EQ(field->text(), "");
  Tap(kControlsCentre);
  EXPECT_TRUE(field->focused());
  Type("سلام");
  EXPECT_EQ(field->text(), "سلام");
  EXPECT_EQ(field->textLabel->text(), "سلام");
  EXPECT_EQ(field->placeholder->color.a, 0) << "the hint hides behind typed text";
}

TEST_F(InputFieldTest, BackspaceRemovesWholePersianLetters) {
  field->Focus(true);
  Type("می\u200cروم");
  Key(Key::Backspace);
  EXPECT_EQ(field->text(), "می\u200cرو");
  Key(Key::Backspace);
  Key(Key::Backspace);
  EXPECT_EQ(field->text(), "می\u200c") << "the zero-width non-joiner is a character of its own";
  // Three characters are left for four presses, so the last one meets an empty field and must do
  // no harm.
  for (int i = 0; i < 4; ++i) Key(Key::Backspace);
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(field->placeholder->color.a, 1);
}

TEST_F(InputFieldTest, CharacterLimitCountsLettersNotBytes) {
  field->characterLimit = 3;
  field->Focus(true);
  // Four letters of two bytes each in UTF-8. A limit of 3 bytes would cut the second letter in
  // half, while the three letters kept take 6 bytes.
  Type("سلام");
  EXPECT_EQ(field->text(), "سلا");
  EXPECT_EQ(utf8::Length(field->text()), 3u);
}

TEST_F(InputFieldTest, EnterEndsTheEdit) {
  field->Focus(true);
  Type("کتاب");
  Key(Key::Enter);
  EXPECT_FALSE(field->focused());
  EXPECT_EQ(ended, (std::vector<std::string>{"کتاب"}));
  // The edit is over, so this text no longer reaches the field.
  Type("ها");
  EXPECT_EQ(field->text(), "کتاب");
}

}  // namespace
}  // namespace engine::test

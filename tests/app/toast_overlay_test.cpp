/*
 * Checks a toast from showing to hiding, once over a running game and once on a bare engine. The
 * first test drives the fixture's frames and injected input, and reads the pill's state and the
 * dialog's. The second ticks its own engine by hand, so the toast's timer alone decides how long
 * the engine may idle.
 */
#include "app/core/toast_overlay.h"

#include "core/item_script.h"
#include "core/message_script.h"
#include "platform/engine/button.h"
#include "platform/engine/fade_group.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/headless/headless_backend.h"
#include "support/game_fixture.h"

namespace {

class ToastOverlayTest : public GameFixture {};

TEST_F(ToastOverlayTest, ShowsFadesAndNeverTakesATap) {
  ToastOverlay& toast = ToastOverlay::Create();
  toast.Show("متن اشتراک کپی شد");
  Frames(30);
  // The pill and its fade are read again after the toast has hidden, so hiding must deactivate
  // them, not destroy them.
  engine::GameObject& pill = *toast.gameObject().Find("Toast");
  auto* fade = pill.GetComponent<engine::FadeGroup>();
  EXPECT_TRUE(pill.activeInHierarchy());
  EXPECT_TRUE(toast.visible());
  EXPECT_FLOAT_EQ(fade->alpha, 1);

  // A dialog button under the toast still gets the press.
  engine->Inject({engine::InputEvent::Kind::Back, {}, {}, engine::Key::None});
  Frames(30);
  ASSERT_TRUE(MessageScript::openMessage);
  engine::GameObject& cancel = MessageScript::Core->messagePanel->buttonItem2->gameObject();
  // With the pill moved onto the button, a toast that took taps would swallow the press and leave
  // the dialog open.
  pill.SetWorldPosition(cancel.WorldPosition());
  const engine::Vec2 at = cancel.WorldPosition();
  engine->Inject({engine::InputEvent::Kind::PointerDown, at, {}, engine::Key::None});
  Frames(1);
  engine->Inject({engine::InputEvent::Kind::PointerUp, at, {}, engine::Key::None});
  Frames(1);
  EXPECT_FALSE(MessageScript::openMessage);

  // Counted from here, not from Show 62 frames earlier, so the wait outlasts the shown time by 92
  // frames and the fade can end.
  Frames(static_cast<int>(ToastOverlay::kShownSeconds * 60) + 30);
  EXPECT_FALSE(toast.visible());
  EXPECT_FLOAT_EQ(fade->alpha, 0);
  EXPECT_FALSE(pill.activeInHierarchy()) << "a hidden toast is not among the active objects";
}

// On a screen where nothing else waits, the toast alone tells the engine when it must wake.
TEST(ToastOverlayIdle, TheEngineOwesTheFrameThatHidesTheToast) {
  engine::HeadlessBackend backend;
  engine::Engine engine(backend);
  engine.scenes().Register("Empty", [](engine::Scene&) {});
  engine.scenes().LoadScene(0);
  engine.Tick(0);
  ToastOverlay& toast = ToastOverlay::Create();
  toast.Show("متن اشتراک کپی شد");
  for (int i = 0; i < 30; ++i) engine.Tick(1.f / 60);
  // Thirty ticks of 1/60 use up 0.5 s; the tolerance is just over one tick.
  EXPECT_NEAR(engine.IdleSeconds(), ToastOverlay::kShownSeconds - 0.5f, 0.02f);
  // That makes 160 ticks, about 2.67 s, which must land inside the fade: a new shown time or fade
  // length needs a new count here.
  for (int i = 0; i < 130; ++i) engine.Tick(1.f / 60);
  ASSERT_TRUE(toast.gameObject().Find("Toast")->GetComponent<engine::FadeGroup>()->fading());
  EXPECT_EQ(engine.IdleSeconds(), 0) << "its fade asks for every frame";
}

}  // namespace

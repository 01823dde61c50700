#include "app/core/toast_overlay.h"

#include "core/item_script.h"
#include "core/message_script.h"
#include "platform/engine/button.h"
#include "platform/engine/fade_group.h"
#include "platform/engine/game_object.h"
#include "support/game_fixture.h"

namespace {

class ToastOverlayTest : public GameFixture {};

TEST_F(ToastOverlayTest, ShowsFadesAndNeverTakesATap) {
  ToastOverlay& toast = ToastOverlay::Create();
  toast.Show("متن اشتراک کپی شد");
  Frames(30);
  engine::GameObject& pill = *toast.gameObject().Find("Toast");
  auto* fade = pill.GetComponent<engine::FadeGroup>();
  EXPECT_TRUE(pill.activeInHierarchy());
  EXPECT_TRUE(toast.visible());
  EXPECT_FLOAT_EQ(fade->alpha, 1);
  EXPECT_NEAR(engine->IdleSeconds(), ToastOverlay::kShownSeconds - 0.5f, 0.02f)
      << "a still screen with a toast on it owes the frame that hides the toast";

  // A dialog button under the toast still gets the press.
  engine->Inject({engine::InputEvent::Kind::Back, {}, {}, engine::Key::None});
  Frames(30);
  ASSERT_TRUE(MessageScript::openMessage);
  engine::GameObject& cancel = MessageScript::Core->messagePanel->buttonItem2->gameObject();
  pill.SetWorldPosition(cancel.WorldPosition());
  const engine::Vec2 at = cancel.WorldPosition();
  engine->Inject({engine::InputEvent::Kind::PointerDown, at, {}, engine::Key::None});
  Frames(1);
  engine->Inject({engine::InputEvent::Kind::PointerUp, at, {}, engine::Key::None});
  Frames(1);
  EXPECT_FALSE(MessageScript::openMessage);

  Frames(static_cast<int>(ToastOverlay::kShownSeconds * 60) + 30);
  EXPECT_FALSE(toast.visible());
  EXPECT_FLOAT_EQ(fade->alpha, 0);
  EXPECT_FALSE(pill.activeInHierarchy()) << "a hidden toast is not among the active objects";
}

}  // namespace

#include "framework/object_culling.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "support/game_fixture.h"

namespace {

class ObjectCullingTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::GameObject& root = engine->scenes().active()->CreateObject("Entry");
    entry = &root;
    entry->size = {200, 100};
    content = &entry->AddChild("Content");
    culling = &entry->AddComponent<ObjectCulling>();
    culling->Object = content;
  }
  void MoveTo(engine::Vec2 position) {
    entry->localPosition = position;
    Frames(1);
  }
  engine::GameObject* entry = nullptr;
  engine::GameObject* content = nullptr;
  ObjectCulling* culling = nullptr;
};

TEST_F(ObjectCullingTest, ContentFollowsWhetherTheEntryIsOnTheCanvas) {
  struct Step {
    engine::Vec2 position;
    bool shown;
  };
  const Step steps[] = {
      {{360, 640}, true},    // in the middle
      {{360, 1400}, false},  // scrolled below the bottom edge
      {{360, 1320}, true},   // its top edge peeks in
      {{-101, 640}, false},  // just past the left edge
      {{360, -40}, true},
  };
  for (const Step& s : steps) {
    MoveTo(s.position);
    EXPECT_EQ(content->activeSelf(), s.shown) << s.position.x << "," << s.position.y;
  }
}

TEST_F(ObjectCullingTest, HiddenWhenTheEntryIsSwitchedOffAndAgainWhenItComesBack) {
  MoveTo({360, 640});
  ASSERT_TRUE(content->activeSelf());
  entry->SetActive(false);
  EXPECT_FALSE(content->activeSelf());
  // Switched on again, it is hidden at once and shown by the next frame that sees it.
  entry->SetActive(true);
  EXPECT_FALSE(content->activeSelf());
  Frames(1);
  EXPECT_TRUE(content->activeSelf());
}

}  // namespace

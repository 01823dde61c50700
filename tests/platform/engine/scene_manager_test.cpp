/*
 * Steps a headless engine by hand and checks when scenes are swapped, what outlives a swap and
 * what teardown destroys. Components write their hooks to a shared log or raise counters the test
 * owns, and a load asked for between ticks takes effect only inside a later tick. Each test
 * therefore requests, ticks and then looks, so the number of ticks is itself part of what is
 * checked.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "lifecycle_log.h"

namespace engine::test {
namespace {

using Log = std::vector<std::string>;

// The count goes up after each wait, so starting the routine adds nothing and four ticks give 4.
Routine CountSceneFrames(int* frames) {
  for (;;) {
    co_await NextFrame{};
    ++*frames;
  }
}

Routine WaitForLoad(SceneLoad load, std::string* sceneSeen, SceneManager* scenes) {
  // The handle is copied into the predicate, and the scene's name is read only once the load
  // reports done.
  const auto loaded = [load] { return load.isDone(); };
  co_await WaitUntil{loaded};
  *sceneSeen = scenes->active()->name();
}

// Two scenes, "Menu" and "Level", each with an object named after it that logs its hooks.
class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManagerTest() {
    // Registration order gives the build indices: "Menu" is 0 and "Level" is 1, which the tests
    // use as numbers.
    for (const char* name : {"Menu", "Level"})
      engine.scenes().Register(name, [this, name](Scene& s) {
        s.CreateObject(name).AddComponent<LifecycleLog>(hooks, name);
      });
    engine.scenes().LoadScene("Menu");
    engine.Tick(0.25f);  // built at the end of this frame
    engine.Tick(0.25f);  // started
    // Drops the hooks of Menu's own start, so that a test sees only what it caused.
    log.clear();
  }
  Scene& active() { return *engine.scenes().active(); }

  HookLog hooks = MakeHookLog();
  Log& log = *hooks;
  // Members are destroyed in reverse order, so the engine goes while its backend and the log still
  // exist.
  HeadlessBackend backend;
  Engine engine{backend};
};

TEST_F(SceneManagerTest, LoadAtOnceSwapsAtTheEndOfTheFrameTheOldSceneStillUpdated) {
  ASSERT_TRUE(engine.scenes().LoadScene("Level"));
  EXPECT_EQ(active().name(), "Menu");
  engine.Tick(0.25f);
  EXPECT_EQ(active().name(), "Level");
  EXPECT_EQ(active().buildIndex(), 1);
  // Menu's update comes first because the swap waits for the end of the frame. Level is only awake
  // and enabled by then; its first update belongs to the next tick.
  EXPECT_EQ(log, (Log{"Menu:Update", "Menu:OnDisable", "Menu:OnDestroy", "Level:Awake", "Level:OnEnable"}));
  EXPECT_EQ(active().Find("Menu"), nullptr);
  engine.Tick(0.25f);
  EXPECT_EQ(log.back(), "Level:Update");
}

TEST_F(SceneManagerTest, BackgroundLoadKeepsTheOldSceneRunningUntilTheSwap) {
  SceneLoad load = engine.scenes().LoadSceneAsync(engine.scenes().BuildIndex("Level"));
  EXPECT_FALSE(load.isDone());
  EXPECT_EQ(load.progress(), 0);
  engine.Tick(0.25f);
  EXPECT_EQ(active().name(), "Menu");
  EXPECT_FALSE(load.isDone());
  EXPECT_GT(load.progress(), 0);
  EXPECT_LT(load.progress(), 1);
  engine.Tick(0.25f);
  EXPECT_EQ(active().name(), "Level");
  EXPECT_TRUE(load.isDone());
  EXPECT_EQ(load.progress(), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Menu:Update"), 2) << "updated in both frames of the load";
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedAndNothingChanges) {
  EXPECT_FALSE(engine.scenes().LoadScene("Shop"));
  EXPECT_FALSE(engine.scenes().LoadScene(7));
  SceneLoad load = engine.scenes().LoadSceneAsync(-1);
  // If a refused load never reported done, a routine waiting on it would hang.
  EXPECT_TRUE(load.isDone()) << "a wait on a refused load ends";
  engine.Tick(0.25f);
  EXPECT_EQ(active().name(), "Menu");
}

TEST_F(SceneManagerTest, DontDestroyOnLoadKeepsTheWholeRootAndItsRoutines) {
  GameObject& boot = active().CreateObject("Boot");
  GameObject& music = boot.AddChild("Music");
  music.AddComponent<LifecycleLog>(hooks, "music");
  Host& host = music.AddComponent<Host>();
  int frames = 0;
  host.StartCoroutine(CountSceneFrames(&frames));
  std::string sceneSeen;
  host.StartCoroutine(WaitForLoad(engine.scenes().LoadSceneAsync(1), &sceneSeen, &engine.scenes()));
  // Called on the child while the load is still pending, so the root has to move before the swap
  // destroys Menu's objects.
  engine.scenes().DontDestroyOnLoad(music);
  EXPECT_EQ(boot.scene(), &engine.scenes().persistent()) << "the root moves, with the child";
  EXPECT_EQ(music.scene(), &engine.scenes().persistent());

  engine.Tick(0.25f);
  engine.Tick(0.25f);
  EXPECT_EQ(active().name(), "Level");
  engine.Tick(0.25f);
  EXPECT_EQ(sceneSeen, "Level") << "the waiter saw the new scene";
  engine.scenes().LoadScene("Menu");
  engine.Tick(0.25f);
  EXPECT_EQ(engine.scenes().persistent().Find("Boot/Music"), &music);
  EXPECT_EQ(std::count(log.begin(), log.end(), "music:OnDestroy"), 0);
  // One step for each of the four ticks, across two swaps: the routine neither stopped nor started
  // over.
  EXPECT_EQ(frames, 4);
}

// Moves its own object to the persistent scene from its first Update, as a boot object does.
struct KeepsItselfAlive : Component {
  void Update() override {
    if (!kept) engine::Engine::current().scenes().DontDestroyOnLoad(gameObject());
    kept = true;
  }
  bool kept = false;
};

struct CountsUpdates : Component {
  void Update() override { ++updates; }
  int updates = 0;
};

TEST_F(SceneManagerTest, AnObjectKeptAliveFromItsUpdateDoesNotMakeTheNextOneMissAFrame) {
  // Boot is created before Next and leaves the scene in the middle of its update pass. A walk by
  // position that lost Boot there would step over Next, leaving its count at 0.
  active().CreateObject("Boot").AddComponent<KeepsItselfAlive>();
  auto& next = active().CreateObject("Next").AddComponent<CountsUpdates>();
  engine.Tick(0.25f);
  EXPECT_EQ(next.updates, 1);
  engine.Tick(0.25f);
  EXPECT_EQ(next.updates, 2);
}

// Counts its OnDestroy calls and whether the engine was still there for them.
struct DestroyProbe : Component {
  // Points at the test's locals, because the component itself is gone by the time the results are
  // read.
  int* destroys;
  bool* engineExisted;
  DestroyProbe(int* d, bool* e) : destroys(d), engineExisted(e) {}
  void OnDestroy() override {
    ++*destroys;
    *engineExisted = Engine::exists();
  }
};

TEST(SceneShutdown, PersistentObjectsAreDestroyedOnceWhileTheEngineExists) {
  int destroys = 0;
  bool engineExisted = false;
  {
    HeadlessBackend backend;
    // The inner scope ends the engine's life before the checks below; no frame is ever ticked.
    Engine engine(backend);
    engine.scenes().persistent().CreateObject("keep").AddComponent<DestroyProbe>(&destroys, &engineExisted);
  }
  EXPECT_EQ(destroys, 1);
  EXPECT_TRUE(engineExisted);
}

}  // namespace
}  // namespace engine::test

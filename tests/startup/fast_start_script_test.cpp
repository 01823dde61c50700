/*
 * Runs the first screens for five combinations of market, tutorial state and registered scenes,
 * and checks which scene the game settles on and whether it logged a fallback. Launch() is not
 * used: each case registers its own short build order, so that a build index can be left without a
 * scene. Settings, store and statics are written again for each case, because they are shared by
 * all of them.
 */
#include "startup/fast_start_script.h"

#include "app/scenes/consent_scene.h"
#include "app/scenes/fast_start_scene.h"
#include "app/scenes/menu_scene.h"
#include "boot_fixture.h"
#include "platform/engine/scene.h"
#include "startup/language_script.h"

namespace {

class FastStartScriptTest : public BootFixture {};

TEST_F(FastStartScriptTest, ChoosesTheNextScreenByModeAndTutorial) {
  struct Case {
    const char* name;
    int market;
    int tut;
    int extraScenes;  // scenes registered after the menu: "Level" at 3, "LevelEnglish" at 4
    const char* scene;
    bool fellBack;
  };
  const Case cases[] = {
      {"persian, tutorial seen: the menu", 0, 1, 2, "Menu", false},
      {"persian, new player: the level screen", 0, 0, 2, "Level", false},
      {"persian, no level screen yet: the menu", 0, 0, 0, "Menu", true},
      {"non-persian: the scene after the level screen", 3, 0, 2, "LevelEnglish", false},
      {"non-persian, no such scene: the menu", 3, 0, 1, "Menu", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.SetInt("TermsOfService", 1);
    store.SetInt("tut", c.tut);
    settings.Set("market_type", c.market);
    // The iPhone market's decision, remembered from an earlier start: not the Persian mode.
    store.SetString("offline_json", R"({"once_checking": true, "publish_version": "1.0"})");
    settings.Set("app_version", "1.0");
    LanguageScript::break_all = false;
    GameCenter::other_language = false;
    engine = std::make_unique<engine::Engine>(backend);
    // The game's first three screens, then as many of the later ones as the case has.
    engine->scenes().Register("Consent", ConsentScene::Build);
    engine->scenes().Register("FastStart", FastStartScene::Build);
    engine->scenes().Register("Menu", MenuScene::Build);
    const char* extra[] = {"Level", "LevelEnglish"};
    // The order of registration gives the build index: Consent 0, FastStart 1, Menu 2, then Level
    // 3 and LevelEnglish 4. With one extra scene index 4 is empty, which forces the non-persian
    // fallback.
    for (int i = 0; i < c.extraScenes; ++i) engine->scenes().Register(extra[i], [](engine::Scene&) {});
    // The log runs on through all the cases, so only the increase belongs to this one.
    const int fallbacks = LogCount("[FastStart] no scene at build index");
    engine->scenes().LoadScene(0);
    Seconds(0.2f);
    EXPECT_EQ(SceneName(), c.scene);
    EXPECT_EQ(LogCount("[FastStart] no scene at build index") - fallbacks, c.fellBack ? 1 : 0);
    // Assigning a new engine would build it before the old one is destroyed; this keeps two from
    // sharing the backend.
    engine.reset();
  }
}

}  // namespace

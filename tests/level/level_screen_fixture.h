// The level screen without the pieces that would open or answer on their own (tutorials) or that a
// test of the board does not need, playing plain (unencrypted) chapters given by the test.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/script_driver.h"
#include "app/scenes/level_scene.h"
#include "core/content_assets.h"
#include "core/content_json.h"
#include "core/game_center.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "screen/game_manager.h"
#include "support/game_fixture.h"

class LevelScreenFixture : public GameFixture {
 protected:
  struct Level {
    std::string letters;
    std::vector<std::string> words;
    int stars = 0;
  };
  using Chapter = std::vector<Level>;

  static constexpr const char* kScene = "TestLevel";
  static constexpr LevelScene::Parts kParts{
      .hud = false, .hints = false, .wordBook = false, .tutorials = false, .loading = false};

  void SetUp() override {
    GameFixture::SetUp();
    LevelStartUp::newLevelInWay = false;
    builds = 0;
    engine->scenes().Register(kScene, [](engine::Scene& scene) {
      ++builds;
      LevelScene::Build(scene, kParts);
    });
  }

  void TearDown() override {
    ContentAssets::SetCurrent(nullptr);
    GameCenter::tryDecrypt = true;
    LevelStartUp::newLevelInWay = false;
    GameFixture::TearDown();
  }

  void Content(const std::vector<Chapter>& chapters) {
    assets.chapters.clear();
    for (const Chapter& chapter : chapters) {
      chapterM record;
      for (const Level& level : chapter)
        record.levels.push_back({.mainWordText = level.letters, .starsNumber = level.stars, .words = level.words});
      assets.chapters.push_back(ContentJson::ToJson(record));
    }
    ContentAssets::SetCurrent(&assets);
  }

  void ClearStore() {
    for (const auto& [key, value] : store.Entries()) store.DeleteKey(key);
  }

  static ::store Record(int lastCh, int lastLv, int curCh, int curLv, int allLv, int lalv) {
    return {lastCh, lastLv, curCh, curLv, allLv, lalv};
  }
  void SaveRecord(const ::store& record) { GameCenter::SaveGame("gjs", ContentJson::ToJson(record)); }
  ::store SavedRecord() { return ContentJson::FromJson<::store>(GameCenter::LoadGame("gjs", "{}")).value_or(::store{}); }

  // Opens the level screen on the level the record names and waits until the circle takes swipes.
  // `scene` "Level" is the game's own level screen, with its buttons and the word book.
  void Open(const char* scene = kScene) {
    // The menu of the fixture set its own switch; these chapters are plain.
    GameCenter::tryDecrypt = false;
    engine->scenes().LoadScene(scene);
    Frames(1);
    WaitForCircle();
  }
  void WaitForCircle() {
    const auto placing = [] {
      const GameManager* gm = GameManager::Core;
      return !gm || gm->letterCircle.circleWords.empty() || gm->letterCircle.rearrangeCircleWord;
    };
    for (int i = 0; i < 600 && placing(); ++i) Frames(1);
    ASSERT_FALSE(placing());
    Frames(60);  // the letters reach the rim
  }

  GameManager& Gm() { return *GameManager::Core; }

  // Runs driver lines (swipe, tap, wait); empty when they all ran.
  std::string Play(const std::string& script) {
    std::istringstream in(script);
    std::string error;
    ScriptDriver driver(*engine, [this] { Frames(1); });
    driver.Run(in, "test", error);
    return error;
  }

  // Lines of the sound log since it was last cleared that start with `prefix`.
  int Played(const std::string& prefix) {
    int n = 0;
    for (const std::string& line : backend.Recorder().Log())
      if (line.rfind(prefix, 0) == 0) ++n;
    return n;
  }

  std::string SceneName() const { return engine->scenes().active()->name(); }

  ContentAssets assets;
  // Loads of the level screen since the test started.
  static inline int builds = 0;
};

/*
 * Presses the entries of the free coins panel against a fake device and compares the coin balance
 * before and after. Each reward leaves a saved mark, and a later press finds it and pays nothing,
 * though it may still open the page. What releases the coins differs: the follow pays on return
 * from the background, the comment once its page opens, and an install once the device reports the
 * package. The settings and switches are static, so SetUp fills them in for each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/rewards/free_coins_view.h"
#include "core/dialog_box.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "engagement/app.h"
#include "platform/doubles/fake_device.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/input_event.h"
#include "platform/engine/label.h"
#include "platform/engine/scene.h"
#include "platform/settings.h"
#include "rewards/free_coins.h"
#include "screen/game_manager.h"
#include "support/game_fixture.h"

namespace {

// Balances are compared exactly with this, so a reward paid twice would show as 240.
constexpr int kHint = 120;

class FreeCoinsTest : public GameFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first because the scene searched further down belongs to the engine it
    // starts.
    GameFixture::SetUp();
    platform::ServiceHub& hub = platform::ServiceHub::Get();
    // The hub gets plain pointers to members of the fixture, so a test can change the device's
    // answers at any moment.
    hub.device = &device;
    hub.settings = &settings;
    settings.Set("instagram_url", "https://instagram.test/niso");
    settings.Set("bazaar_web_url", "https://bazaar.test/");
    App::Type = platform::MarketType::Bazaar;
    GameCenter::hint_org = kHint;
    GameCenter::CurrentLevel = 1;
    GameCenter::game_support_start = 10;
    GameCenter::instagram_support = GameCenter::pelko_support = GameCenter::other_game_support =
        GameCenter::game_support = true;
    GameCenter::other_game_package = "com.maker.other";
    GameCenter::other_game_name = "دیگری";
    engine::GameObject* panel = engine->scenes().active()->FindByName(FreeCoinsView::kPanel, true);
    ASSERT_NE(panel, nullptr);
    coins = panel->GetComponent<FreeCoins>();
    ASSERT_NE(coins, nullptr);
  }
  void TearDown() override {
    // Tests change the language and the package name, and both are static, so they are put back
    // here.
    GameCenter::other_language = true;
    GameCenter::other_game_package.clear();
    GameFixture::TearDown();
  }

  // Switching the panel off first makes the second call a real activation even when it was already
  // open, so the entries are worked out afresh.
  void Open() {
    coins->gameObject().SetActive(false);
    coins->gameObject().SetActive(true);
    Frames(1);
  }
  // Presses and waits for whatever the press started (the install check waits half a second).
  int Paid(void (FreeCoins::*press)()) {
    // Returning the difference keeps the tests independent of the balance they start with.
    const int before = GameCenter::w_coins();
    (coins->*press)();
    Frames(60);
    return GameCenter::w_coins() - before;
  }
  void Away(bool paused) {
    engine::InputEvent e;
    e.kind = paused ? engine::InputEvent::Kind::Pause : engine::InputEvent::Kind::Resume;
    backend.Push(e);
    Frames(30);
  }
  // Looks at the item's own switch, whatever the state of the panel around it.
  static bool Shown(const ItemScript* item) { return item->gameObject().activeSelf(); }

  platform::FakeDevice device;
  platform::BuildSettings settings;
  FreeCoins* coins = nullptr;
};

TEST_F(FreeCoinsTest, TheFollowPaysOnceWhenThePlayerComesBackAndADoublePressPaysNothingMore) {
  Open();
  EXPECT_EQ(coins->followInstagram->textUI->text(), "دنبال کنید");
  EXPECT_TRUE(coins->followInstagram->orginalUI->gameObject().activeSelf());
  const int before = GameCenter::w_coins();
  // Both presses open the page, but they must leave only one reward waiting for the return.
  coins->OpenInstagram();
  coins->OpenInstagram();
  Frames(120);
  EXPECT_EQ(GameCenter::w_coins(), before) << "paid although the game never went to the background";
  Away(true);
  EXPECT_EQ(GameCenter::w_coins(), before) << "paid while the player was away";
  Away(false);
  EXPECT_EQ(GameCenter::w_coins(), before + kHint);
  // 12 is the mark of a paid reward, as it is for the installs below.
  EXPECT_EQ(GameCenter::LoadGame("folIns", 0), 12);
  EXPECT_EQ(coins->followInstagram->textUI->text(), "اینستاگرام");
  EXPECT_FALSE(coins->followInstagram->orginalUI->gameObject().activeSelf());
  EXPECT_EQ(Paid(&FreeCoins::OpenInstagram), 0);
  // Three links for three presses: the one made after the reward still opens the page.
  EXPECT_EQ(device.openedLinks, std::vector<std::string>(3, "https://instagram.test/niso"));
}

TEST_F(FreeCoinsTest, NoPageNoReward) {
  device.opensLinks = false;
  for (auto press : {&FreeCoins::OpenInstagram, &FreeCoins::OnSupport, &FreeCoins::PelkoSupport}) {
    // The package is installed, so the page that failed to open is the only thing left to stop the
    // install reward.
    device.installed.insert("com.nodo3.pelko");
    EXPECT_EQ(Paid(press), 0);
  }
  for (const char* key : {"folIns", "rateOk", "pelOk"}) EXPECT_EQ(GameCenter::LoadGame(key, 0), 0) << key;
}

TEST_F(FreeCoinsTest, TheCommentPaysOnceInBothModes) {
  for (bool persian : {true, false}) {
    SCOPED_TRACE(persian);
    // Clearing the mark lets the second mode start unpaid.
    store.DeleteKey("rateOk");
    GameCenter::other_language = persian;
    EXPECT_EQ(Paid(&FreeCoins::OnSupport), kHint);
    EXPECT_EQ(Paid(&FreeCoins::OnSupport), 0);
    EXPECT_EQ(GameCenter::LoadGame("rateOk", 0), 1);
  }
  // Two presses in each of two modes, and the unpaid ones open the page too.
  EXPECT_EQ(device.openedLinks.size(), 4u);
  EXPECT_EQ(device.openedLinks.front(), "https://bazaar.test/app/com.nodo3.niso/");
}

TEST_F(FreeCoinsTest, AnInstalledGamePaysOnceAndOneNotYetInstalledWaitsAtTheStoreMark) {
  // With the game absent, the first press pays nothing and saves 10. Once it is installed, the
  // next press pays and turns the mark into 12.
  EXPECT_EQ(Paid(&FreeCoins::PelkoSupport), 0);
  EXPECT_EQ(GameCenter::LoadGame("pelOk", 0), 10);
  device.installed.insert("com.nodo3.pelko");
  EXPECT_EQ(Paid(&FreeCoins::PelkoSupport), kHint);
  EXPECT_EQ(GameCenter::LoadGame("pelOk", 0), 12);
  EXPECT_EQ(Paid(&FreeCoins::PelkoSupport), 0);

  device.installed.insert("com.maker.other");
  EXPECT_EQ(Paid(&FreeCoins::OtherGamesSupport), kHint);
  EXPECT_EQ(Paid(&FreeCoins::OtherGamesSupport), 0);
  // The mark for the other game is saved under its package name, which is why the next test tries
  // names that are keys already.
  EXPECT_EQ(GameCenter::LoadGame("com.maker.other", 0), 12);
  EXPECT_EQ(device.openedLinks.back(), "https://bazaar.test/app/com.maker.other/");
}

TEST_F(FreeCoinsTest, TheNamedGameIsAPackageNeverAnotherSavedKey) {
  GameCenter::ChangeCoins(1000);
  const std::string balance = GameCenter::LoadGame("gogc", std::string_view());
  for (const char* package : {"gogc", "gjs", "rateOk", "../gogc", ""}) {
    GameCenter::other_game_package = package;
    // Each name is reported as installed, so the refusal has to come from the name itself. It must
    // also come before any link is opened.
    device.installed.insert(package);
    EXPECT_EQ(Paid(&FreeCoins::OtherGamesSupport), 0) << package;
  }
  EXPECT_EQ(GameCenter::LoadGame("gogc", std::string_view()), balance);
  EXPECT_EQ(GameCenter::LoadGame("rateOk", 0), 0);
  EXPECT_TRUE(device.openedLinks.empty());
}

TEST_F(FreeCoinsTest, TheEntriesFollowTheUnlockAndTheStartLevel) {
  struct Case {
    bool unlocked;
    int level;
    bool video, follow, install, comment;
  };
  // Video and follow need only the unlock, the comment needs only the start level of 10, and the
  // installs need both. Level 9 is the last one below the start.
  for (const Case c : {Case{true, 10, true, true, true, true}, Case{true, 9, true, true, false, false},
                       Case{false, 10, false, false, false, true}}) {
    SCOPED_TRACE(testing::Message() << c.unlocked << " " << c.level);
    GameManager::Core->levelStartUp.GetUnlockedFeature = c.unlocked;
    GameCenter::CurrentLevel = c.level;
    // Both are switched on by hand, so that opening the panel has to hide them and can't pass
    // because they were hidden before.
    coins->gameSupport->gameObject().SetActive(true);
    coins->videoAds->gameObject().SetActive(true);
    Open();
    EXPECT_EQ(Shown(coins->videoAds), c.video);
    EXPECT_EQ(Shown(coins->followInstagram), c.follow);
    EXPECT_EQ(Shown(coins->pelkoGame), c.install);
    EXPECT_EQ(Shown(coins->otherGames), c.install);
    EXPECT_EQ(Shown(coins->gameSupport), c.comment);
  }
  EXPECT_EQ(coins->otherGames->textUI->text(), "دریافت بازی دیگری");
  EXPECT_EQ(coins->gameSupport->mainTextUI->text(), std::to_string(kHint));
}

TEST_F(FreeCoinsTest, TheVideoOfflineShowsTheNoNetworkDialog) {
  device.reachable = false;
  coins->PlayVideoAds();
  // The record below is dereferenced, so the test stops here if no dialog opened.
  ASSERT_TRUE(MessageScript::openMessage);
  const DialogBox& dialog = *MessageScript::Core->MainDialog;
  EXPECT_EQ(dialog.Title, "سکه رایگان");
  EXPECT_EQ(dialog.Text, "برای دریافت جایزه باید به اینترنت متصل شوید");
  EXPECT_EQ(dialog.Scale, 310);
  EXPECT_FALSE(dialog.Cancel);
}

}  // namespace

/*
 * Checks how the coin balance is stored, limited and changed, and some neighbours of it in
 * GameCenter: the text encoding, the pass lock and the offer of a rewarded video. other_language
 * selects the mode: true keeps the balance as Base64 under gogc, false as plain digits under
 * gogc_e. w_coins reads without an argument and writes with one, and both keep the balance within
 * 0..kMaxCoins. The mode is static, so a test sets it before touching a balance.
 */
#include <gtest/gtest.h>

#include "core/game_center.h"
#include "core_fixture.h"
#include "platform/settings.h"

namespace {

using CoinBalanceTest = CoreFixture;

TEST_F(CoinBalanceTest, FreshInstallReadsTheStartingBalanceWithoutWritingIt) {
  // With no stored entry the read gives 300 or 500 by mode, and the write counter shows that
  // reading did not store that value.
  for (bool persian : {true, false}) {
    GameCenter::other_language = persian;
    EXPECT_EQ(GameCenter::w_coins(), persian ? 300 : 500) << "persian=" << persian;
  }
  EXPECT_EQ(saved.writes, 0);
  EXPECT_TRUE(saved.Entries().empty());
}

TEST_F(CoinBalanceTest, WritesTheBalanceInTheFormOfEachMode) {
  GameCenter::other_language = true;
  GameCenter::w_coins(1234);
  // This is Base64 of the decimal digits 1234, not of the number's bytes.
  EXPECT_EQ(saved.GetString("gogc"), "MTIzNA==");
  EXPECT_EQ(GameCenter::w_coins(), 1234);

  GameCenter::other_language = false;
  GameCenter::w_coins(7);
  EXPECT_EQ(saved.GetString("gogc_e"), "7");
  EXPECT_EQ(GameCenter::w_coins(), 7);
  EXPECT_EQ(saved.GetString("gogc"), "MTIzNA==") << "the other mode's balance is untouched";
}

TEST_F(CoinBalanceTest, ADamagedStoredBalanceReadsAsZero) {
  struct Case {
    bool persian;
    const char* key;
    const char* stored;
    const char* logged;
  };
  for (const Case c : {Case{true, "gogc", "not*base64!", "[Base64]"}, Case{true, "gogc", "", ""},
                       Case{true, "gogc", "YWJj", "not a decimal number"},  // "abc"
                       Case{false, "gogc_e", "lots", "not a decimal number"}}) {
    saved.DeleteKey("gogc");
    saved.DeleteKey("gogc_e");
    GameCenter::other_language = c.persian;
    saved.SetString(c.key, c.stored);
    const int before = LogCount(c.logged);
    EXPECT_EQ(GameCenter::w_coins(), 0) << c.stored;
    if (*c.logged) {
      EXPECT_EQ(LogCount(c.logged), before + 1) << c.stored;
    }
  }
}

TEST_F(CoinBalanceTest, TheBalanceStaysBetweenZeroAndTheCapWhateverIsSavedOrAdded) {
  GameCenter::other_language = false;
  const int cap = GameCenter::kMaxCoins;
  struct Saved {
    const char* stored;
    int reads;
  };
  // Digits too long for an int still count by their sign: they read as the cap or as 0, not as
  // damage.
  for (const Saved c : {Saved{"-500", 0}, Saved{"2147483647", cap}, Saved{"99999999999999999999999", cap},
                        Saved{"-99999999999999999999999", 0}, Saved{"1000000000", cap}, Saved{"+25", 25}}) {
    saved.SetString("gogc_e", c.stored);
    EXPECT_EQ(GameCenter::w_coins(), c.reads) << c.stored;
  }
  struct Change {
    int balance, delta, after;
  };
  // The sums are limited, not wrapped: cap - 10 + 100 gives the cap, 50 - 120 = -70 gives 0, and
  // cap + 2147483647, which an int cannot hold, gives the cap.
  for (const Change c : {Change{cap - 10, 100, cap}, Change{cap, 2147483647, cap}, Change{50, -120, 0},
                         Change{0, -2147483647 - 1, 0}, Change{100, 20, 120}}) {
    GameCenter::w_coins(c.balance);
    EXPECT_EQ(GameCenter::ChangeCoins(c.delta), c.after) << c.balance << " + " << c.delta;
    EXPECT_EQ(GameCenter::w_coins(), c.after);
  }
  GameCenter::w_coins(-7);
  EXPECT_EQ(saved.GetString("gogc_e"), "0") << "a balance below zero is never saved";
  EXPECT_GT(LogCount("is outside 0.."), 0);
}

TEST_F(CoinBalanceTest, LegacyBalanceMovesOnceIntoTheCurrentForm) {
  for (bool persian : {true, false}) {
    saved.SetInt("xoi", 750);
    GameCenter::other_language = persian;
    GameCenter::tryDecrypt = false;
    GameCenter::SetupEncryptValue();
    EXPECT_TRUE(GameCenter::tryDecrypt);
    EXPECT_FALSE(saved.HasKey("xoi"));
    EXPECT_EQ(GameCenter::w_coins(), 750) << "persian=" << persian;
    // The log is not cleared between the two rounds, so the second one finds two such lines.
    EXPECT_EQ(LogCount("Coins: 750"), persian ? 1 : 2);

    // The old entry is gone after the first run, so the second has nothing to move and must leave
    // 760 in place.
    GameCenter::w_coins(760);
    GameCenter::SetupEncryptValue();
    EXPECT_EQ(GameCenter::w_coins(), 760) << "a second run changes nothing";
  }
}

TEST_F(CoinBalanceTest, TextEncodingRoundTripsAndRejectsMalformedInput) {
  const std::string persian = "سکه ۳۰۰";
  EXPECT_EQ(GameCenter::TryDecrypt(GameCenter::SetEncrypt(persian)), persian);
  EXPECT_EQ(GameCenter::SetEncrypt("300"), "MzAw");
  // Five kinds of damage: a length of 3, padding before a letter, a character outside the
  // alphabet, a length of 5, and padding alone.
  for (const char* bad : {"MzA", "Mz=w", "M@Aw", "MzAw=", "===="}) {
    EXPECT_EQ(GameCenter::TryDecrypt(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(GameCenter::TryDecrypt("MzAw\n"), "300") << "a trailing line break is no damage";
}

TEST_F(CoinBalanceTest, PassLockComesFromTheBuildSettings) {
  EXPECT_EQ(GameCenter::MyPassLock(), "");
  EXPECT_EQ(LogCount("no level pass lock"), 1);
  platform::BuildSettings settings = platform::BuildSettings::LoadFolder(NISO_SETTINGS_FOLDER);
  platform::ServiceHub::Get().settings = &settings;
  EXPECT_EQ(GameCenter::MyPassLock(), kPassLock);
  EXPECT_EQ(LogCount(kPassLock), 0);
  GameCenter::passLock = GameCenter::MyPassLock();
  EXPECT_EQ(GameCenter::GetPassLock(), kPassLock);
}

TEST_F(CoinBalanceTest, VideoIsOfferedOnlyWhenAdsLevelAndFeaturesAllAgree) {
  struct Case {
    bool ready;
    int level;
    bool unlocked;
    bool offered;
  };
  GameCenter::rewardedVideoReady = nullptr;
  GameCenter::unlockedFeature = nullptr;
  GameCenter::CurrentLevel = 5;
  EXPECT_FALSE(GameCenter::VideoFullAccess()) << "no ad manager yet";
  // Only the first case has a ready ad, level 2 and the unlocked feature; the others each turn off
  // one of the three.
  for (const Case c : {Case{true, 2, true, true}, Case{false, 2, true, false}, Case{true, 1, true, false},
                       Case{true, 2, false, false}}) {
    GameCenter::rewardedVideoReady = [&] { return c.ready; };
    GameCenter::unlockedFeature = [&] { return c.unlocked; };
    GameCenter::CurrentLevel = c.level;
    EXPECT_EQ(GameCenter::VideoFullAccess(), c.offered) << c.ready << c.level << c.unlocked;
  }
  // The hooks are static and refer to the loop variable, which no longer exists here, so they must
  // be cleared.
  GameCenter::rewardedVideoReady = nullptr;
  GameCenter::unlockedFeature = nullptr;
  GameCenter::CurrentLevel = 1;
}

}  // namespace

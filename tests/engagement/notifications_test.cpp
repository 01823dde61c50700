// The reminders: the fallback chain over the three schedulers, the ids that replace each other on every
// scheduler, the delays and the texts.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engagement/android_notifications.h"
#include "engagement/game_notifications.h"
#include "engagement/native_notifications.h"
#include "engagement/notification_call.h"
#include "engagement/push_init.h"
#include "platform/doubles/fake_notifications.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"
#include "platform/settings.h"
#include "platform/sim/desktop_notifications.h"
#include "platform/sim/desktop_push.h"
#include "support/game_fixture.h"
#include "platform/services/temp_dir.h"

namespace {

constexpr double kNow = 1798020000;  // 2026-12-23T10:00:00Z

// Puts three fake schedulers and a clock that moves only when told to into the service hub, so due
// times can be compared exactly.
class Reminders : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    platform::ServiceHub& hub = platform::ServiceHub::Get();
    hub.channelNotifications = &channel;
    hub.simpleNotifications = &simple;
    hub.nativeNotifications = &native;
    hub.clock = &clock;
  }
  // The schedulers that hold `id`.
  std::set<std::string> Holders(int id) const {
    // Looks at the fakes' own maps and not at return values, so a copy left behind on a scheduler
    // shows up too.
    std::set<std::string> out;
    if (channel.scheduled.count(id)) out.insert("channel");
    if (simple.scheduled.count(id)) out.insert("simple");
    if (native.scheduled.count(id)) out.insert("native");
    return out;
  }

  platform::FakeChannelScheduler channel;
  platform::FakeSimpleScheduler simple;
  platform::FakeNativeScheduler native;
  platform::FixedClock clock{kNow};
};

// One row of the fallback table: which schedulers refuse, and which one should end up with the
// reminder.
struct ChainCase {
  bool channelFails, simpleFails, nativeFails;
  const char* holder;  // "" when nothing took it
};

TEST_F(Reminders, TheFirstSchedulerThatTakesItWinsAndTheOthersLoseTheirCopy) {
  const ChainCase cases[] = {
      {false, false, false, "channel"},
      {true, false, false, "simple"},
      {true, true, false, "native"},
      {true, true, true, ""},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.holder);
    // A copy from an earlier run, left on a scheduler that works this time.
    channel.fail = simple.fail = native.fail = false;
    // The channel starts empty because the pass before may have left id 10 there. The other two
    // get an old copy, so the test can see whether a successful send removes it.
    channel.scheduled.clear();
    native.scheduled[10] = {};
    simple.scheduled[10] = {};
    channel.fail = c.channelFails;
    simple.fail = c.simpleFails;
    native.fail = c.nativeFails;
    const bool sent = GameNotifications::Send(10, "title", "text", 3600);
    EXPECT_EQ(sent, *c.holder != '\0');
    std::set<std::string> expected;
    // With channel and simple failing, the expected set is native for the new reminder plus simple
    // for its old copy. With all three failing, the two old copies remain and Send returns false.
    if (*c.holder) expected.insert(c.holder);
    // A failing scheduler cannot be cleared: its old copy is all that remains of it.
    if (c.simpleFails) expected.insert("simple");
    if (c.nativeFails) expected.insert("native");
    EXPECT_EQ(Holders(10), expected);
  }
}

TEST_F(Reminders, TheChannelSchedulerIsGivenAUnixDueTime) {
  // Three days are 259200 seconds, so the due time must be 1798020000 + 259200 = 1798279200: a
  // point in time, not a delay.
  ASSERT_TRUE(GameNotifications::Send(30, "t", "x", 3 * 86400));
  EXPECT_EQ(channel.scheduled[30].fireTime, static_cast<std::int64_t>(kNow) + 3 * 86400);
  EXPECT_EQ(channel.scheduled[30].channel, "channel_id");
}

TEST_F(Reminders, TheNativeSchedulerCountsWholeMinutesWithinItsRange) {
  // Seconds are divided by 60 and rounded down, then held between 1 and 130000. So 119 gives 1,
  // 120 gives 2, 0 is raised to 1, and 10000000, which would be 166666, is cut to 130000.
  const std::pair<std::int64_t, int> cases[] = {{0, 1},       {90, 1},       {119, 1},         {120, 2},
                                                {86400, 1440}, {7800000, 130000}, {10000000, 130000}};
  for (const auto& [seconds, minutes] : cases) EXPECT_EQ(NativeNotifications::Minutes(seconds), minutes) << seconds;
  // Both earlier schedulers must refuse, or the reminder would never reach the native one.
  channel.fail = simple.fail = true;
  ASSERT_TRUE(GameNotifications::Send(10, "t", "x", 90));
  EXPECT_EQ(native.scheduled[10].delayMinutes, 1);
}

TEST_F(Reminders, TwoDailyBonusesLeaveOneReminderADayAfterTheSecond) {
  // Declared before the scheduler that keeps its file inside, so the folder is destroyed after it.
  niso_test::TempDir dir;
  platform::DesktopNotifications desktop(dir / "notifications.json", clock);
  platform::ServiceHub& hub = platform::ServiceHub::Get();
  hub.channelNotifications = &desktop.Channel();
  hub.simpleNotifications = &desktop.Simple();
  hub.nativeNotifications = &desktop.Native();
  auto& call = engine->scenes().active()->CreateObject("NotificationCall").AddComponent<NotificationCall>();
  Frames(2);
  call.DailyBonus();
  clock.Advance(5000);
  // The first reminder went out while the channel worked. The second has to fall back to another
  // scheduler and still replace the first.
  desktop.SetFailing(platform::DesktopNotifications::Backend::Channel, true);
  call.DailyBonus();
  const auto pending = desktop.PendingNotifications();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, NotificationCall::kDailyBonusId);
  // Counted from the second bonus: 1798020000 + 5000 + 86400 = 1798111400.
  EXPECT_EQ(pending[0].due, static_cast<std::int64_t>(kNow) + 5000 + 86400);
  EXPECT_EQ(pending[0].title, "🎁 هدیه روزانه");
  EXPECT_EQ(pending[0].text, "جایزه امروز را از دست نده!");
}

TEST_F(Reminders, APermissionRequestThatIsNeverAnsweredDoesNotHoldTheStartForever) {
  engine->scenes().active()->CreateObject("NotificationCall").AddComponent<NotificationCall>();
  Frames(2);
  ASSERT_EQ(channel.permissionRequests, 1);
  // The fake never answers by itself, so the request stays pending and the time limit alone can
  // end the wait.
  ASSERT_EQ(channel.permission, platform::PermissionState::Pending);
  // The channel already exists while the permission is still open, so creating it does not depend
  // on the answer.
  EXPECT_EQ(channel.channels.size(), 1u);
  EXPECT_EQ(LogCount("no answer to the permission request"), 0);
  // Runs the whole wait at 60 frames a second, with ten more frames as a margin for the steps
  // around it.
  Frames(static_cast<int>(AndroidNotifications::kPermissionWaitSeconds * 60) + 10);
  EXPECT_EQ(LogCount("no answer to the permission request"), 1);
}

TEST(NotificationTexts, EmojiTokensAndTheComeBackTitle) {
  EXPECT_EQ(NotificationCall::GetEmoji("[10]"), "🎗");
  // Text between the tokens is kept, here the two spaces; the next line shows that neighbouring
  // tokens are replaced without one.
  EXPECT_EQ(NotificationCall::GetEmoji("[1] [18] [4]"), "😍 📝 ❤️");
  EXPECT_EQ(NotificationCall::GetEmoji("[12][16]"), "\u2611\uFE0F\u270C\uFE0F");
  std::set<std::string> seen;
  // The seeds are fixed, so a failure can be repeated, and 600 draws are plenty to meet all 17
  // titles. The emoji of token [18] must not be among them.
  for (int seed = 0; seed < 600; ++seed) {
    engine::Random::Seed(seed);
    const std::string title = NotificationCall::GetRandomEmoji("بـازی نیسو");
    ASSERT_EQ(title.find("📝"), std::string::npos);
    ASSERT_NE(title.find(" بـازی نیسو"), std::string::npos) << title;
    seen.insert(title);
  }
  EXPECT_EQ(seen.size(), 17u);
}

TEST_F(Reminders, ThePushConnectorJoinsItsTopicsAndNeverLogsTheWholeToken) {
  platform::DesktopPush push;
  // Set before the component is added, so the service is there when the connector starts.
  platform::ServiceHub::Get().push = &push;
  auto& connector = engine->scenes().active()->CreateObject("PushInit").AddComponent<PushInit>();
  Frames(2);
  EXPECT_EQ(connector.Token, platform::DesktopPush::kToken);
  EXPECT_TRUE(push.AutoInitEnabled());
  EXPECT_EQ(push.Topics().count(PushInit::kAllTopic), 1u);
  EXPECT_EQ(LogCount("TokenN:: "), 1);
  // The line that announces the token is logged once, but the full token must not appear in it or
  // in any other line.
  EXPECT_EQ(LogCount(platform::DesktopPush::kToken), 0);
  push.Deliver({"sender", "m1", {{"k", "v"}}});
  EXPECT_EQ(LogCount("From: sender"), 1);
  EXPECT_EQ(LogCount("k: v"), 1);
}

}  // namespace

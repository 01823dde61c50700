/*
 * Checks how get_com and GameURL fetch over HTTP and how HttpText turns the bytes into text. Tests
 * choose a client with Use(): a fake one with scripted answers, or curl against a loopback server.
 * A get_com request proceeds without the game loop, so its tests poll in real time through
 * Await(); a GameURL task is driven by Frame(), which ticks the engine and then polls the client.
 * The service hub and the default logger are global, so the fixture sets them up before a test and
 * restores them afterwards.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/curl/curl_http_client.h"
#include "platform/doubles/fake_http_client.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/headless/headless_backend.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "startup/game_url.h"
#include "startup/get_com.h"
#include "startup/http_text.h"
#include "support/loopback_server.h"

using namespace std::chrono_literals;
using platform::HttpHeaders;
using platform::HttpResponse;

namespace {

// The same moment as kServerDateText, in Unix seconds. The two have to change together, along with
// the log lines expected below, which spell the date out.
constexpr std::int64_t kServerDate = 1798020000;
constexpr const char* kServerDateText = "Wed, 23 Dec 2026 10:00:00 GMT";
// A well-formed date that is still refused: get_com reports a failure for it, and GameURL takes
// the clock's time.
constexpr const char* kLastDayOf9999 = "Fri, 31 Dec 9999 23:59:59 GMT";
// Earlier than kServerDate, so a result shows whether its date came from the server or from the
// clock.
constexpr std::int64_t kClockNow = 1700000000;
// Small enough that /big can exceed it with only 4096 bytes.
constexpr std::size_t kBodyCap = 1024;
// One word in four encodings, so that every decoding test can expect the same text. Its four
// letters take one byte each in windows-1256 and two in UTF-16, hence the length of 8.
const std::string kSalam = "سلام";
const std::string kSalamCp1256 = "\xD3\xE1\xC7\xE3";
const std::string kSalamUtf16Le("\x33\x06\x44\x06\x27\x06\x45\x06", 8);
const std::string kSalamUtf16Be("\x06\x33\x06\x44\x06\x27\x06\x45", 8);

// A 3x2 RGBA picture: red, green, blue; white at half alpha, clear, black.
const std::string kPng(
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x02\x08\x06\x00"
    "\x00\x00\x9D\x74\x66\x1A\x00\x00\x00\x19\x49\x44\x41\x54\x78\x9C\x63\xF8\xCF\xC0\xF0\x1F\x0C\x19\xFE\x03\xC9"
    "\xFF\xFF\x1B\x18\x20\xE0\x3F\x00\x98\x06\x0A\x77\x69\xEA\xC8\x07\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60"
    "\x82",
    82);

std::chrono::sys_seconds At(std::int64_t unix) { return std::chrono::sys_seconds{std::chrono::seconds{unix}}; }

// Only joins the two: the text must already be in the byte order that the mark announces.
std::string Utf16(const std::string& bom, const std::string& text) { return bom + text; }

// Waits in real time until `done`; false after `limit`.
template <typename Predicate>
bool Within(Predicate done, std::chrono::milliseconds limit = 5000ms) {
  // Measured on the steady clock, because the work waited for goes on outside engine time. The
  // condition is tested before the deadline, so one that already holds succeeds without a sleep.
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done())
    if (std::chrono::steady_clock::now() > end) return false;
    else std::this_thread::sleep_for(1ms);
  return true;
}

// Gives a routine an owner.
struct Host : engine::Component {};

// How the game fetches: the GameURL lives in the routine that waits for it.
engine::Routine Fetch(std::vector<std::string> urls, std::optional<std::string>* text, bool* done) {
  // Lives in the routine's frame, so dropping the routine destroys it and aborts its request. The
  // two pointers belong to the caller and must stay valid for as long as the routine can run.
  GameURL url(20);
  *text = co_await url.GetContents(std::move(urls));
  *done = true;
}

class HttpClientsTest : public ::testing::Test {
 protected:
  // The scene is brought up with a tick of zero seconds, because tests compare unscaledTime with
  // limits counted from zero. The hub starts empty but for the clock, so a test that doesn't call
  // Use() has no HTTP client.
  HttpClientsTest() {
    engine.scenes().Register("Main", [](engine::Scene&) {});
    engine.scenes().LoadScene(0);
    engine.Tick(0);
    platform::ServiceHub::Get() = {};
    platform::ServiceHub::Get().clock = &clock;
    curl.SetMaxBodyBytes(kBodyCap);
    // Keeps the last 256 messages; a test that logs more would lose its earliest ones from
    // LogCount().
    log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
    spdlog::default_logger()->sinks().push_back(log);
  }
  // The sink was added to the process-wide logger and the hub points at members of this fixture,
  // so both are undone before those members go.
  ~HttpClientsTest() override {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), log), sinks.end());
    platform::ServiceHub::Get() = {};
  }

  // Neither the hub nor client_ owns the client, which therefore has to outlive its use through
  // them.
  void Use(platform::HttpClient& client) {
    platform::ServiceHub::Get().http = &client;
    client_ = &client;
  }

  // One frame of the game loop: the engine, then the client's callbacks.
  void Frame() {
    engine.Tick(1.f / 60);
    client_->Poll();
    // Engine time moves a sixtieth of a second per frame however little real time has passed.
    // Without this pause the frames would use up a time limit before a real socket could answer.
    if (client_ == &curl) std::this_thread::sleep_for(1ms);  // the loopback's turn
  }

  // Frames until the task answers, at most `seconds` of unscaled time.
  template <typename T>
  bool RunUntil(const engine::Task<T>& task, float seconds) {
    // Counted in unscaled time, so it also ends while the game is paused. A false result leaves
    // the task as it is, and the caller may go on running frames for it.
    const float end = engine::Time::unscaledTime + seconds;
    while (!task.isCompleted() && engine::Time::unscaledTime < end) Frame();
    return task.isCompleted();
  }

  // Polls as a caller does until the request is not pending; 0 when it still is after `limit`.
  static int Await(get_com& com) {
    // get_response() is 0 while pending, 1 after a success and -1 after a failure.
    Within([&] { return com.get_response() != 0; });
    return com.get_response();
  }

  // Counts messages, not occurrences, and a text with a line break in it can match inside one
  // message.
  int LogCount(const std::string& text) const {
    int n = 0;
    for (const std::string& line : log->last_formatted())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

  // Raised by a handler on a server thread, hence atomic. Declared before the server so that it is
  // destroyed after it.
  std::atomic<int> slowAnswered{0};
  LoopbackServer server{[this](httplib::Server& s) {
    // Makes a handler for a fixed answer. Status, body and type are copied into it, but the date
    // stays a pointer, so only text that outlives the server may be passed; null leaves the header
    // out.
    auto text = [](int status, std::string body, std::string type, const char* date) {
      return [=](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        if (date) res.set_header("Date", date);
        res.set_content(body, type);
      };
    };
    s.Get("/config", text(200, "{\"hint\":25}", "application/json", kServerDateText));
    s.Get("/no-date", text(200, "{\"hint\":25}", "application/json", nullptr));
    s.Get("/bad-date", text(200, "{\"hint\":25}", "application/json", "yesterday-ish"));
    // Read back after a day was added, it would be the year 10000, which no saved moment reads.
    s.Get("/year-9999", text(200, "{\"hint\":25}", "application/json", kLastDayOf9999));
    s.Get("/year-1969", text(200, "{\"hint\":25}", "application/json", "Wed, 31 Dec 1969 23:00:00 GMT"));
    // Dated although it fails, so tests can tell whether the date of an error answer is kept.
    s.Get("/missing", text(404, "gone", "text/plain", kServerDateText));
    s.Get("/utf16le", text(200, Utf16("\xFF\xFE", kSalamUtf16Le), "text/plain", kServerDateText));
    s.Get("/utf16be", text(200, Utf16("\xFE\xFF", kSalamUtf16Be), "text/plain", kServerDateText));
    s.Get("/utf8-bom", text(200, "\xEF\xBB\xBF" + kSalam, "text/plain", kServerDateText));
    s.Get("/cp1256", text(200, kSalamCp1256, "text/plain; charset=windows-1256", kServerDateText));
    s.Get("/big", text(200, std::string(4 * kBodyCap, 'b'), "text/plain", kServerDateText));
    // Its body and its date, a day later than the others, both differ from those of /config, so
    // any trace of this answer in a later request would show.
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      server.Hold(300ms);
      res.set_header("Date", "Thu, 24 Dec 2026 10:00:00 GMT");
      res.set_content("old", "text/plain");
      ++slowAnswered;
    });
    // Held far longer than the tests are prepared to wait, so they pass only if the client gives
    // up on it.
    s.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
      server.Hold(20s);
      res.set_content("too late", "text/plain");
    });
  }};
  platform::FixedClock clock{static_cast<double>(kClockNow)};
  platform::FakeHttpClient fake;
  platform::CurlHttpClient curl;
  // Declared before the engine, which is constructed with a reference to it.
  engine::HeadlessBackend backend;
  engine::Engine engine{backend};
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log;
  platform::HttpClient* client_ = nullptr;
};

// ---- get_com ----------------------------------------------------------------------------------------

TEST_F(HttpClientsTest, GetComAnswersOverTheNetwork) {
  Use(curl);
  const std::string closed = "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/config";
  struct Case {
    const char* name;
    std::string url;
    int response;
    std::string body;
    std::chrono::sys_seconds date;
  };
  // For get_com a usable Date is part of success: a good body without one is a failure and its
  // text is withheld. The reverse also holds, as an error status or an oversized body still leaves
  // the date of the answer behind.
  const Case cases[] = {
      {"a configuration", server.Url("/config"), 1, "{\"hint\":25}", At(kServerDate)},
      {"no Date header", server.Url("/no-date"), -1, "", get_com::kZeroDate},
      {"a malformed Date header", server.Url("/bad-date"), -1, "", get_com::kZeroDate},
      {"a Date in the year 9999", server.Url("/year-9999"), -1, "", get_com::kZeroDate},
      {"a Date before 1970", server.Url("/year-1969"), -1, "", get_com::kZeroDate},
      {"an error status, though dated", server.Url("/missing"), -1, "", At(kServerDate)},
      {"UTF-16 with a little-endian mark", server.Url("/utf16le"), 1, kSalam, At(kServerDate)},
      {"UTF-16 with a big-endian mark", server.Url("/utf16be"), 1, kSalam, At(kServerDate)},
      {"UTF-8 with a mark", server.Url("/utf8-bom"), 1, kSalam, At(kServerDate)},
      {"the charset of the Content-Type", server.Url("/cp1256"), 1, kSalam, At(kServerDate)},
      {"a body over the cap", server.Url("/big"), -1, "", At(kServerDate)},
      {"a closed port", closed, -1, "", get_com::kZeroDate},
  };
  // One object runs through the whole table, so content or a date left over from the previous row
  // would fail the next.
  get_com com;  // reused, as the callers do
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    com.SetURL(c.url);
    EXPECT_EQ(com.urlAddress, c.url);
    ASSERT_EQ(Await(com), c.response);
    EXPECT_EQ(com.get_content(), c.body);
    EXPECT_EQ(com.json_data, c.body);
    EXPECT_EQ(com.get_date(), c.date);
  }
  // Five rows succeed: the configuration and the four encoded texts. The date is logged seven
  // times, as the 404 and the oversized body bring a good one too.
  EXPECT_EQ(LogCount("[Success] URL content was successfully received!"), 5);
  EXPECT_EQ(LogCount("Date Server: 2026-12-23 10:00:00"), 7);
  EXPECT_EQ(LogCount("Erorr: the answer has no Date header"), 1);
  EXPECT_EQ(LogCount("Erorr: HTTP 404"), 1);
}

// The hub holds no client here, so the failure is there as soon as SetURL returns, without
// polling.
TEST_F(HttpClientsTest, GetComWithoutAClientFailsAtOnce) {
  get_com com;
  com.SetURL("http://example.invalid/x");
  EXPECT_EQ(com.get_response(), -1);
  EXPECT_EQ(com.get_content(), "");
}

// The caller gave up on a request (its time limit) and reused the object: whatever the old request
// does later must not show.
TEST_F(HttpClientsTest, AnAbandonedRequestsLateAnswerNeverShows) {
  Use(curl);
  get_com com;
  com.SetURL(server.Url("/slow"));
  // Waits until the server really holds the first request; replaced sooner, it might never have
  // been sent and the test would prove nothing.
  ASSERT_TRUE(server.WaitHeld(1));
  com.SetURL(server.Url("/config"));
  ASSERT_EQ(Await(com), 1);
  EXPECT_EQ(com.get_content(), "{\"hint\":25}");
  // The old host answers afterwards.
  ASSERT_TRUE(Within([&] { return slowAnswered == 1; }));
  // The counter rises inside the handler, before the answer has left the server, so this gives the
  // answer time to arrive.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(com.get_response(), 1);
  EXPECT_EQ(com.get_content(), "{\"hint\":25}");
  EXPECT_EQ(com.get_date(), At(kServerDate));
}

// The same with the old request ending while the new one is still pending: its failure must not be
// taken for the new request's.
TEST_F(HttpClientsTest, AnAbandonedRequestsEndLeavesTheNewOnePending) {
  Use(fake);
  // Without a date get_com would count even the scripted success as a failure.
  HttpHeaders dated;
  dated.Add("Date", kServerDateText);
  fake.ScriptOk("https://old/x.json", "old", dated);
  fake.ScriptOk("https://new/x.json", "new", dated);
  fake.HoldBlocking("https://old/x.json");
  fake.HoldBlocking("https://new/x.json");
  get_com com;
  com.SetURL("https://old/x.json");
  // The first request has to be inside the client before it is replaced, so that there is
  // something to cancel.
  ASSERT_TRUE(Within([&] { return fake.HeldCount() == 1; }));
  com.SetURL("https://new/x.json");
  // The old request is cancelled and leaves; the new one holds.
  ASSERT_TRUE(Within([&] { return fake.Requests().size() == 2 && fake.HeldCount() == 1; }));
  std::this_thread::sleep_for(50ms);
  // The cancellation has been logged by now, so the 0 below is read after the old request ended
  // and not before.
  EXPECT_EQ(LogCount("Erorr: cancelled"), 1);
  EXPECT_EQ(com.get_response(), 0);
  // Shows that the new request was still alive and able to finish, not merely silent.
  fake.ReleaseBlocking("https://new/x.json");
  ASSERT_EQ(Await(com), 1);
  EXPECT_EQ(com.get_content(), "new");
}

TEST_F(HttpClientsTest, DestroyingGetComWhileHostsHangIsQuick) {
  Use(curl);
  auto com = std::make_unique<get_com>();
  com->SetURL(server.Url("/hang"));
  ASSERT_TRUE(server.WaitHeld(1));
  // Leaves two requests for the destructor to deal with, the abandoned one and the current one.
  com->SetURL(server.Url("/hang"));  // the first is abandoned, still hanging on the server
  ASSERT_TRUE(server.WaitHeld(2));
  const auto start = std::chrono::steady_clock::now();
  com.reset();
  // The handlers hold for 20 seconds, so a destructor that waited for an answer would go far past
  // this limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

// At shutdown the client may go first: it cancels the blocking request inside it and waits for it.
TEST_F(HttpClientsTest, AClientGoingAwayCancelsItsBlockingRequests) {
  // A client of its own, since the test has to destroy it while the fixture lives on.
  auto own = std::make_unique<platform::CurlHttpClient>();
  Use(*own);
  get_com com;
  com.SetURL(server.Url("/hang"));
  ASSERT_TRUE(server.WaitHeld(1));
  const auto start = std::chrono::steady_clock::now();
  own.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  // The hub would otherwise keep pointing at the destroyed client.
  platform::ServiceHub::Get().http = nullptr;
  // The cancelled request ends as an ordinary failure, so a caller that polls doesn't wait for
  // ever.
  EXPECT_EQ(Await(com), -1);
  EXPECT_EQ(com.get_content(), "");
  EXPECT_EQ(LogCount("Erorr: cancelled"), 1);
}

// ---- GameURL ----------------------------------------------------------------------------------------

TEST_F(HttpClientsTest, MirrorLoopTakesTheFirstAddressThatAnswers) {
  Use(fake);
  HttpResponse notFound;
  notFound.status = 404;
  notFound.body = "not here";
  notFound.error = "HTTP 404";
  struct Case {
    const char* name;
    std::vector<std::string> urls;
    std::optional<std::string> result;
    std::vector<std::string> requested;
  };
  fake.ScriptOk("http://a/ok", "A");
  fake.ScriptOk("http://b/ok", "B");
  fake.ScriptFailure("http://a/down", "Couldn't connect");
  fake.Script("http://a/404", notFound);
  // The last column is the proof of order and of stopping: an address after the first success must
  // not be requested, and an empty one must not appear.
  const Case cases[] = {
      {"an empty address is skipped without a request", {"", "http://b/ok"}, "B", {"http://b/ok"}},
      {"a failure gives way to the next", {"http://a/down", "http://b/ok"}, "B", {"http://a/down", "http://b/ok"}},
      {"an error status is a failure", {"http://a/404", "http://b/ok"}, "B", {"http://a/404", "http://b/ok"}},
      {"the first success ends the loop", {"http://a/ok", "http://b/ok"}, "A", {"http://a/ok"}},
      {"nothing answers", {"http://a/down", ""}, std::nullopt, {"http://a/down"}},
      {"no addresses", {}, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the requests of the previous row but not the scripted answers, which all rows share.
    fake.ClearRequests();
    GameURL url(20);
    auto task = url.GetContents(c.urls);
    ASSERT_TRUE(RunUntil(task, 1));
    EXPECT_EQ(task.result(), c.result);
    std::vector<std::string> requested;
    for (const auto& r : fake.Requests()) requested.push_back(r.request.url);
    EXPECT_EQ(requested, c.requested);
  }
  // Two rows go through the address that is down, and one through the 404.
  EXPECT_EQ(LogCount("ERROR = Couldn't connect\nURL: http://a/down"), 2);
  EXPECT_EQ(LogCount("ERROR = HTTP 404\nURL: http://a/404"), 1);
}

TEST_F(HttpClientsTest, AnAddressIsAbandonedAtTheLimitOfUnscaledTime) {
  Use(fake);
  fake.ScriptHang("http://a/hang");
  fake.ScriptOk("http://b/ok", "B");
  // Only unscaled time still advances, so a limit counted in scaled time would never run out and
  // RunUntil would return false.
  engine::Time::timeScale = 0;  // a paused game: the limit runs on
  GameURL url(20);
  auto task = url.GetContents({"http://a/hang", "http://b/ok"});
  ASSERT_TRUE(RunUntil(task, 30));
  EXPECT_GT(engine::Time::unscaledTime, 20.f);
  // The second address answers almost at once, so the total stays within 0.2 seconds, or 12
  // frames, of the limit.
  EXPECT_LT(engine::Time::unscaledTime, 20.2f);
  EXPECT_EQ(task.result(), "B");
  // Moving on to the next address must also abort the first request, not leave it pending.
  EXPECT_EQ(fake.aborts, 1);
  EXPECT_EQ(fake.PendingCount(), 0u);
}

TEST_F(HttpClientsTest, WithoutALimitAnAddressWaitsUntilTheGameURLIsDropped) {
  Use(fake);
  fake.ScriptHang("http://a/hang");
  // A limit of 0 means none: after a simulated minute the task is still waiting.
  auto url = std::make_unique<GameURL>(0);
  auto task = url->GetContents({"http://a/hang"});
  EXPECT_FALSE(RunUntil(task, 60));
  // The task outlives the object it came from. Destroying the GameURL aborts the request, and the
  // task then completes without a text, so whoever awaits it is not left hanging.
  url.reset();
  EXPECT_EQ(fake.aborts, 1);
  ASSERT_TRUE(RunUntil(task, 1));
  EXPECT_EQ(task.result(), std::nullopt);
}

TEST_F(HttpClientsTest, ARoutineAwaitsTheAnswerAndItsEndAbortsTheRequest) {
  Use(fake);
  fake.ScriptOk("http://a/ok", "A", {}, 3);
  fake.ScriptHang("http://a/hang");
  engine::GameObject& object = engine.scenes().active()->CreateObject("banner");
  // The routine belongs to this component, so its life is tied to the object destroyed below.
  Host& host = object.AddComponent<Host>();
  std::optional<std::string> text;
  bool done = false;
  host.StartCoroutine(Fetch({"http://a/ok"}, &text, &done));
  for (int i = 0; i < 10 && !done; ++i) Frame();
  ASSERT_TRUE(done);
  EXPECT_EQ(text, "A");

  done = false;
  host.StartCoroutine(Fetch({"http://a/hang"}, &text, &done));
  for (int i = 0; i < 10; ++i) Frame();
  ASSERT_EQ(fake.PendingCount(), 1u);
  // Ends the routine in the middle of its wait. Its frame goes, and with it the GameURL that holds
  // the request.
  object.Destroy();  // a scene change, say
  Frame();
  // The routine was dropped, not resumed, so nothing after its wait may run.
  EXPECT_FALSE(done);
  EXPECT_EQ(fake.aborts, 1);
  EXPECT_EQ(fake.PendingCount(), 0u);
}

TEST_F(HttpClientsTest, QueryFormAndHeadersAreSentAsBuilt) {
  Use(fake);
  fake.ScriptOk("http://h/q", "plain");
  // The fake answers by exact address, so receiving "queried" proves the encoded query. Names and
  // values are both percent-encoded, and the query ends in "&" while the posted body does not.
  fake.ScriptOk("http://h/q?name=%D8%B9%D9%84%DB%8C&level=5&note=&a%20b%26c=x%3Dy&", "queried");
  fake.ScriptOk("http://h/post", "posted");
  {
    GameURL url(20);
    auto task = url.GET("http://h/q");
    ASSERT_TRUE(RunUntil(task, 1));
    EXPECT_EQ(task.result(), "plain");  // no fields: the address unchanged, no "?"
  }
  GameURL url(20);
  EXPECT_TRUE(url.AddForm("name", "علی"));
  EXPECT_TRUE(url.AddForm("level", 5));
  // A null value is sent as a field with nothing after the "=".
  EXPECT_TRUE(url.AddForm("note", nullptr));
  EXPECT_TRUE(url.AddForm("a b&c", "x=y"));
  // A name that is already there is refused and the first value stays, which is why level is 5 in
  // both requests.
  EXPECT_FALSE(url.AddForm("level", 6));
  EXPECT_TRUE(url.AddHeader("X-Token", "abc"));
  EXPECT_FALSE(url.AddHeader("X-Token", "def"));
  EXPECT_EQ(LogCount("\"level\" is already there"), 1);
  EXPECT_EQ(LogCount("\"X-Token\" is already there"), 1);
  // The empty address is skipped here too, so the log of requests holds three and not four.
  auto got = url.GET({"", "http://h/q"});
  ASSERT_TRUE(RunUntil(got, 1));
  EXPECT_EQ(got.result(), "queried");
  // Fields and headers stay with the object after the GET, so the POST sends them again, this time
  // as its body.
  auto posted = url.POST("http://h/post");
  ASSERT_TRUE(RunUntil(posted, 1));
  EXPECT_EQ(posted.result(), "posted");

  const auto requests = fake.Requests();
  ASSERT_EQ(requests.size(), 3u);
  const std::vector<std::pair<std::string, std::string>> token{{"X-Token", "abc"}};
  // The first request came from another GameURL, so headers are not shared between objects.
  EXPECT_TRUE(requests[0].request.headers.empty());
  EXPECT_EQ(requests[1].request.headers, token);
  EXPECT_EQ(requests[2].method, "POST");
  EXPECT_EQ(requests[2].request.url, "http://h/post");
  EXPECT_EQ(requests[2].body, "name=%D8%B9%D9%84%DB%8C&level=5&note=&a%20b%26c=x%3Dy");
  EXPECT_EQ(requests[2].contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(requests[2].request.headers, token);
}

TEST_F(HttpClientsTest, TextOverTheNetworkSetsTheDate) {
  Use(curl);
  const std::string closed = "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/config";
  struct Case {
    const char* name;
    std::vector<std::string> urls;
    std::optional<std::string> result;
    std::chrono::sys_seconds date;
  };
  // Unlike get_com, GameURL accepts a body without a usable Date and takes the clock's time. When
  // no address succeeds, the date stays at kZeroDate even though the oversized answer carried a
  // good one.
  const Case cases[] = {
      {"a closed port gives way to the next", {closed, server.Url("/config")}, "{\"hint\":25}", At(kServerDate)},
      {"a malformed address gives way to the next", {"not a url", server.Url("/config")}, "{\"hint\":25}",
       At(kServerDate)},
      {"no Date header: the current time", {server.Url("/no-date")}, "{\"hint\":25}", At(kClockNow)},
      {"a malformed Date header: the current time", {server.Url("/bad-date")}, "{\"hint\":25}", At(kClockNow)},
      {"an error status gives way; a marked body is decoded", {server.Url("/missing"), server.Url("/utf16be")},
       kSalam, At(kServerDate)},
      {"a body over the cap is a failure", {server.Url("/big")}, std::nullopt, GameURL::kZeroDate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameURL url(20);
    auto task = url.GetContents(c.urls);
    ASSERT_TRUE(RunUntil(task, 10));
    EXPECT_EQ(task.result(), c.result);
    EXPECT_EQ(url.Date, c.date);
  }
  // Three rows end in a success with a good date. The 404 on the way to the last of them is dated
  // as well, but its date is not logged.
  EXPECT_EQ(LogCount("SERVER DATE = 2026-12-23 10:00:00"), 3);
}

TEST_F(HttpClientsTest, AHostThatAnswersTooLateIsAbandonedAtTheLimit) {
  Use(curl);
  // One second of engine time, which passes in 60 frames, long before the server would let go of
  // /hang.
  GameURL url(1);
  auto task = url.GetContents({server.Url("/hang"), server.Url("/config")});
  ASSERT_TRUE(RunUntil(task, 5));
  EXPECT_EQ(task.result(), "{\"hint\":25}");
  EXPECT_GT(engine::Time::unscaledTime, 1.f);
  // Covers the limit and the answer of the second address, which takes real time and so a varying
  // number of frames.
  EXPECT_LT(engine::Time::unscaledTime, 2.f);
  EXPECT_EQ(curl.PendingCount(), 0u);  // the late one was aborted
  EXPECT_EQ(LogCount("ERROR = no answer after 1 s\nURL: " + server.Url("/hang")), 1);
}

TEST_F(HttpClientsTest, PicturesAreDecodedFromTheFirstAddressThatHasOne) {
  Use(fake);
  HttpResponse page;
  // A success as far as HTTP is concerned, so only the decoding can turn it down.
  page.ok = true;
  page.status = 200;
  page.body = "<html>not a picture</html>";
  fake.Script("http://a/page.png", page);
  HttpResponse png = page;
  png.body = kPng;
  fake.Script("http://b/banner.png", png);
  struct Case {
    const char* name;
    std::vector<std::string> urls;
    bool onlyTexture;
    bool picture;
    bool sprite;
  };
  const Case cases[] = {
      {"a picture and its sprite", {"http://b/banner.png"}, false, true, true},
      {"only the picture", {"http://b/banner.png"}, true, true, false},
      {"bytes that are no picture give way to the next", {"http://a/page.png", "http://b/banner.png"}, true, true,
       false},
      {"no picture anywhere", {"http://a/page.png", "http://c/missing.png"}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameURL url(20);
    auto task = url.DownloadTexture(c.urls, c.onlyTexture, 16);
    ASSERT_TRUE(RunUntil(task, 1));
    const GameURLTexture& got = task.result();
    ASSERT_EQ(got.Texture != nullptr, c.picture);
    ASSERT_EQ(got.Sprite.has_value(), c.sprite);
    // The same addresses again through the optional form, which must be empty exactly when the
    // other gives no texture. Every row therefore downloads twice.
    auto optional = url.GetTexture(c.urls, c.onlyTexture, 16);
    ASSERT_TRUE(RunUntil(optional, 1));
    EXPECT_EQ(optional.result().has_value(), c.picture);
    if (!c.picture) continue;
    ASSERT_EQ(got.Texture->width(), 3);
    ASSERT_EQ(got.Texture->height(), 2);
    // Three by two pixels, copied out so that they can be compared as one vector.
    const std::vector<std::uint32_t> pixels(got.Texture->Pixels(), got.Texture->Pixels() + 6);
    // Premultiplied ARGB: half-transparent white is half grey at half alpha.
    EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80808080, 0, 0xFF000000}));
    if (!c.sprite) continue;
    EXPECT_EQ(got.Sprite->texture, got.Texture);
    // The sprite covers the whole picture and turns about its middle.
    EXPECT_EQ(got.Sprite->rect, (engine::Rect{0, 0, 3, 2}));
    EXPECT_EQ(got.Sprite->pivot, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(got.Sprite->pixelsPerUnit, 48);
  }
  // Three rows reach the banner and two pass through the page that is no picture; with two
  // downloads per row that makes 6 and 4.
  EXPECT_EQ(LogCount("[http://b/banner.png Download Success] >> banner.png"), 6);
  EXPECT_EQ(LogCount("\nhttp://a/page.png"), 4);
}

// ---- text and dates ---------------------------------------------------------------------------------

TEST_F(HttpClientsTest, BodiesDecodeByMarkThenCharsetThenUtf8) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string charset;
    std::string text;
  };
  // The UTF-32 little-endian mark begins with the two bytes of the UTF-16 one, so the longer mark
  // has to be recognised first; otherwise that row would come out as UTF-16 with stray zero
  // characters. Its length is given because the bytes contain zeros, which would end a plain
  // literal.
  const Case cases[] = {
      {"UTF-8", kSalam, "", kSalam},
      {"a UTF-8 mark is dropped", "\xEF\xBB\xBF" + kSalam, "", kSalam},
      {"UTF-16 little-endian mark", Utf16("\xFF\xFE", kSalamUtf16Le), "", kSalam},
      {"UTF-16 big-endian mark", Utf16("\xFE\xFF", kSalamUtf16Be), "", kSalam},
      {"UTF-32 little-endian mark", std::string("\xFF\xFE\x00\x00\x33\x06\x00\x00", 8), "", "س"},
      {"a mark wins over the charset", Utf16("\xFF\xFE", kSalamUtf16Le), "windows-1256", kSalam},
      {"the charset without a mark", kSalamCp1256, "windows-1256", kSalam},
      {"UTF-16 named by the charset", kSalamUtf16Le, "utf-16le", kSalam},
      {"malformed UTF-8 becomes U+FFFD", "a\xFF" "b", "", "a\xEF\xBF\xBD" "b"},
      {"an unknown charset reads as UTF-8", kSalam, "x-no-such-charset", kSalam},
      {"nothing", "", "", ""},
      {"only a mark", "\xFE\xFF", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HttpText::Decode(c.bytes, c.charset), c.text) << c.name;
  // Called without a charset, so here the mark alone decides.
  EXPECT_EQ(GameURL::BytesToStringConverted(Utf16("\xFE\xFF", kSalamUtf16Be)), kSalam);

  // The parameter is found in any letter case and position. Quotes and the space before the next
  // ";" are dropped, while the value keeps its own case.
  const std::pair<const char*, const char*> contentTypes[] = {
      {"text/plain; charset=UTF-16", "UTF-16"},
      {"application/json", ""},
      {"text/html;CHARSET=\"windows-1256\" ; q=1", "windows-1256"},
      {"text/plain; format=flowed; charset=utf-8", "utf-8"},
      {"", ""},
  };
  for (const auto& [type, charset] : contentTypes) EXPECT_EQ(HttpText::CharsetOf(type), charset) << type;
}

// Text that is no date, a date too late to be kept and an empty string all give the hub clock's
// time, so a caller can't tell from the result alone that parsing failed.
TEST_F(HttpClientsTest, DateParseFallsBackToTheClock) {
  EXPECT_EQ(GameURL::DateParse(kServerDateText), At(kServerDate));
  EXPECT_EQ(GameURL::DateParse("yesterday-ish"), At(kClockNow));
  EXPECT_EQ(GameURL::DateParse(kLastDayOf9999), At(kClockNow));
  EXPECT_EQ(GameURL::DateParse(""), At(kClockNow));
}

}  // namespace

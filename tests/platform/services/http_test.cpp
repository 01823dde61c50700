/*
 * Exercises the curl-backed HTTP client against a real server on the loopback interface, then the
 * scripted double that stands in for it elsewhere. Each curl test gets its own server and client
 * from the fixture. Blocking calls return their response directly, while asynchronous ones hand it
 * to a callback that runs inside `Poll`, so those tests start a request and then drive the client
 * with `PollUntil`. Date parsing and header lookup are checked on their own, without a server. The
 * double follows the same polling contract, but its outcomes are scripted per URL.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/curl/curl_http_client.h"
#include "platform/doubles/fake_http_client.h"
#include "support/loopback_server.h"

using namespace std::chrono_literals;
using platform::CurlHttpClient;
using platform::FakeHttpClient;
using platform::HttpRequest;
using platform::HttpResponse;

namespace {

// The routes of the tests' server on 127.0.0.1.
void Routes(httplib::Server& server, LoopbackServer& self) {
  server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Date", "Wed, 23 Dec 2026 10:00:00 GMT");
    res.set_header("X-Niso-Test", "yes");
    res.set_content("{\"ok\":true}", "application/json");
  });
  server.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("X-Token") + "|" + req.get_header_value("Accept"), "text/plain");
  });
  server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
  });
  // Holds the answer for five seconds, far longer than the tests that use it wait, so a request
  // here is still unanswered when it is aborted, timed out or destroyed.
  server.Get("/slow", [&self](const httplib::Request&, httplib::Response& res) {
    self.Hold(5000ms);
    res.set_content("late", "text/plain");
  });
  server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(64 * 1024, 'b'), "text/plain");
  });
  // The same 64 KiB as `/big`, but with no length announced: sixteen pieces of 4096 bytes, then
  // `done` once the offset reaches 65536. A client cannot refuse it from the headers and has to
  // count as it reads.
  server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
      if (offset >= 64 * 1024) {
        sink.done();
        return true;
      }
      std::string piece(4096, 'c');
      return sink.write(piece.data(), piece.size());
    });
  });
  server.Get("/picture.jpg", [](const httplib::Request&, httplib::Response& res) {
    // The length is explicit because the bytes contain zeros; built from the bare literal, the
    // string would end after four bytes.
    std::string bytes("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11);
    res.set_content(bytes, "image/jpeg");
  });
  server.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
}

// Polls until `done` or the deadline; true when done.
template <typename Pred>
bool PollUntil(platform::HttpClient& client, Pred done, std::chrono::milliseconds limit = 5000ms) {
  auto end = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the clock and before polling, so work that is already done
  // counts as success even with no time left. Callbacks run on the calling thread, which is why
  // the tests can capture plain locals without locks.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    client.Poll();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

class CurlHttp : public ::testing::Test {
 protected:
  // Declared before the client, so it is destroyed after it: the client goes away while the server
  // is still there. The lambda passes the server itself along because the `/slow` route needs it
  // to hold its answer.
  LoopbackServer server{[this](httplib::Server& s) { Routes(s, server); }};
  CurlHttpClient client;
};

}  // namespace

TEST_F(CurlHttp, BlockingGetWithHeadersOnABackgroundThread) {
  // The blocking call completes on another thread with nobody calling `Poll`.
  auto future = std::async(std::launch::async, [&] { return client.GetBlocking({server.Url("/hello")}); });
  HttpResponse r = future.get();
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "{\"ok\":true}");
  // The names are asked for in a different case from the one the server sent, so these lines also
  // check that lookup ignores case.
  EXPECT_EQ(r.headers.Find("x-niso-test").value_or(""), "yes");
  EXPECT_EQ(r.headers.Find("CONTENT-TYPE").value_or(""), "application/json");
  ASSERT_TRUE(r.headers.Find("Date"));
  EXPECT_EQ(platform::ParseHttpDate(*r.headers.Find("date")), 1798020000);
}

TEST_F(CurlHttp, AsyncGetDeliversOnlyInPoll) {
  bool called = false;
  HttpResponse got;
  HttpRequest request{server.Url("/headers"), {{"X-Token", "abc"}}};
  auto handle = client.Get(request, [&](const HttpResponse& r) {
    called = true;
    got = r;
  });
  EXPECT_TRUE(handle.Pending());
  // On loopback the answer would have arrived well within 50 ms, so a client that delivered from a
  // thread of its own would be caught by the next check.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(called);  // nothing runs outside Poll
  ASSERT_TRUE(PollUntil(client, [&] { return called; }));
  EXPECT_TRUE(got.ok) << got.error;
  EXPECT_EQ(got.body, "abc|*/*");
  EXPECT_FALSE(handle.Pending());
  EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(CurlHttp, AsyncPostSendsBodyAndContentType) {
  HttpResponse got;
  bool called = false;
  // The returned handle is dropped at once and the callback still comes, so letting go of a handle
  // does not cancel its request. The body returns with its percent escapes and trailing ampersand
  // intact, which shows that the client sends it unaltered.
  client.Post({server.Url("/echo")}, "a=1&b=%D8%A7&", "application/x-www-form-urlencoded",
              [&](const HttpResponse& r) {
                got = r;
                called = true;
              });
  ASSERT_TRUE(PollUntil(client, [&] { return called; }));
  EXPECT_TRUE(got.ok) << got.error;
  EXPECT_EQ(got.body, "application/x-www-form-urlencoded|a=1&b=%D8%A7&");
}

TEST_F(CurlHttp, DownloadGivesTheBytes) {
  HttpResponse got;
  bool called = false;
  client.Download({server.Url("/picture.jpg")}, [&](const HttpResponse& r) {
    got = r;
    called = true;
  });
  ASSERT_TRUE(PollUntil(client, [&] { return called; }));
  EXPECT_TRUE(got.ok);
  // Compared with an explicit length, so the zero bytes in the middle and at the end count as
  // well.
  EXPECT_EQ(got.body, std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11));
  EXPECT_EQ(got.headers.Find("content-type").value_or(""), "image/jpeg");
}

TEST_F(CurlHttp, ManyAsyncRequestsAtOnce) {
  int done = 0;
  // A failure adds 100 instead of 1, so it cannot pass for a success: seven good answers and one
  // bad give 107, which ends the wait but fails the equality check.
  for (int i = 0; i < 8; ++i)
    client.Get({server.Url("/hello")}, [&](const HttpResponse& r) { done += r.ok ? 1 : 100; });
  ASSERT_TRUE(PollUntil(client, [&] { return done >= 8; }));
  EXPECT_EQ(done, 8);
}

TEST_F(CurlHttp, CallbackMayStartAnotherRequest) {
  bool second = false;
  client.Get({server.Url("/hello")}, [&](const HttpResponse&) {
    // The inner request starts while `Poll` is still running the outer callback, so `Poll` must
    // cope with its set of requests growing under it.
    client.Get({server.Url("/hello")}, [&](const HttpResponse& r) { second = r.ok; });
  });
  ASSERT_TRUE(PollUntil(client, [&] { return second; }));
}

TEST_F(CurlHttp, FollowsRedirects) {
  HttpResponse r = client.GetBlocking({server.Url("/redirect")});
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.body, "{\"ok\":true}");
  // Only `/hello` sets this header, so finding it means the headers belong to the final response
  // and not to the redirect.
  EXPECT_EQ(r.headers.Find("x-niso-test").value_or(""), "yes");
}

TEST_F(CurlHttp, AbortedRequestNeverCallsBack) {
  bool called = false;
  auto handle = client.Get({server.Url("/slow")}, [&](const HttpResponse&) { called = true; });
  // A few polls first, so the abort meets a transfer under way and not one that was merely queued.
  for (int i = 0; i < 20; ++i) {
    client.Poll();
    std::this_thread::sleep_for(1ms);
  }
  handle.Abort();
  EXPECT_FALSE(handle.Pending());
  EXPECT_EQ(client.PendingCount(), 0u);
  // Another 100 ms or so of polling gives a wrongly kept callback the chance to show itself.
  for (int i = 0; i < 50; ++i) {
    client.Poll();
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_FALSE(called);
}

// The server did answer, so the status is kept alongside the failure; a request that got no answer
// reports status 0, as the time-out and refused-connection tests show.
TEST_F(CurlHttp, NotFoundIsAFailureWithItsStatus) {
  HttpResponse r = client.GetBlocking({server.Url("/nothing-here")});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.error, "HTTP 404");

  HttpResponse async;
  bool called = false;
  client.Get({server.Url("/nothing-here")}, [&](const HttpResponse& x) {
    async = x;
    called = true;
  });
  ASSERT_TRUE(PollUntil(client, [&] { return called; }));
  EXPECT_FALSE(async.ok);
  EXPECT_EQ(async.status, 404);
}

TEST_F(CurlHttp, TimeoutFailsCleanly) {
  HttpRequest request{server.Url("/slow")};
  request.timeoutSeconds = 0.3;
  auto start = std::chrono::steady_clock::now();
  HttpResponse r = client.GetBlocking(request);
  // The bound lies between the 0.3 s time-out and the 5 s the route holds its answer, so passing
  // means the time-out ended the request and not the server.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());

  bool called = false;
  HttpResponse async;
  client.Get(request, [&](const HttpResponse& x) {
    async = x;
    called = true;
  });
  ASSERT_TRUE(PollUntil(client, [&] { return called; }, 3000ms));
  EXPECT_FALSE(async.ok);
  EXPECT_FALSE(async.error.empty());
}

TEST_F(CurlHttp, ConnectionRefused) {
  std::string url = "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/x";
  HttpResponse r = client.GetBlocking({url});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.error.empty());
  bool called = false;
  // The flag is set only by a failure; a success would leave it false and let `PollUntil` run out.
  client.Get({url}, [&](const HttpResponse& x) { called = !x.ok; });
  ASSERT_TRUE(PollUntil(client, [&] { return called; }));
}

TEST_F(CurlHttp, HostsAreUnreachableAfterARequestFoundNoneUntilOneAnswers) {
  EXPECT_TRUE(client.HostsReachable());
  // The port is closed, so no host answers and the client notes the failure. The steps build on
  // each other: this failure, then an answer that clears it, then an asynchronous failure that
  // must be noted just as a blocking one is.
  client.GetBlocking({"http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/x"});
  EXPECT_FALSE(client.HostsReachable());
  EXPECT_TRUE(client.HostsReachable(-1)) << "a failure older than the window no longer counts";
  client.GetBlocking({server.Url("/nothing-here")});
  EXPECT_TRUE(client.HostsReachable()) << "a 404 is an answer";
  bool done = false;
  client.Get({"http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/x"},
             [&](const HttpResponse&) { done = true; });
  ASSERT_TRUE(PollUntil(client, [&] { return done; }));
  EXPECT_FALSE(client.HostsReachable());
}

TEST_F(CurlHttp, BodyCapFailsCleanly) {
  // The cap is 16384 bytes, a quarter of what both routes send. One route announces its length and
  // the other does not, so both ways of noticing an oversized body are covered, and neither may
  // leave a partial body behind.
  client.SetMaxBodyBytes(16 * 1024);
  for (const char* path : {"/big", "/big-chunked"}) {
    HttpResponse r = client.GetBlocking({server.Url(path)});
    EXPECT_FALSE(r.ok) << path;
    EXPECT_TRUE(r.body.empty()) << path;
    EXPECT_NE(r.error.find("larger than 16384"), std::string::npos) << path << ": " << r.error;
    bool called = false;
    HttpResponse async;
    client.Get({server.Url(path)}, [&](const HttpResponse& x) {
      async = x;
      called = true;
    });
    ASSERT_TRUE(PollUntil(client, [&] { return called; }));
    EXPECT_FALSE(async.ok) << path;
    EXPECT_NE(async.error.find("larger than"), std::string::npos) << path << ": " << async.error;
  }
  client.SetMaxBodyBytes(platform::HttpClient::kDefaultMaxBodyBytes);
  // With the default restored, the same 64 KiB passes, so the earlier refusals came from the cap
  // and left the client usable.
  EXPECT_TRUE(client.GetBlocking({server.Url("/big-chunked")}).ok);
}

TEST_F(CurlHttp, OfflineFailsAtOnce) {
  client.SetOffline(true);
  HttpResponse r = client.GetBlocking({server.Url("/hello")});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "offline");
  bool called = false;
  client.Post({server.Url("/echo")}, "x", "text/plain", [&](const HttpResponse& x) { called = !x.ok; });
  // One `Poll` is enough, because an offline request never waits on the network; its failure still
  // arrives through the callback like any other.
  client.Poll();
  EXPECT_TRUE(called);
  client.SetOffline(false);
  EXPECT_TRUE(client.GetBlocking({server.Url("/hello")}).ok);
}

TEST_F(CurlHttp, MalformedAndForbiddenUrlsFailWithoutCrashing) {
  // curl itself can speak `file` and `ftp`, so the client has to turn such schemes away. A refused
  // URL must fail through the callback as well, or the caller would wait forever.
  for (const char* url : {"", "not a url", "file:///etc/passwd", "ftp://127.0.0.1/x"}) {
    EXPECT_FALSE(client.GetBlocking({url}).ok) << url;
    bool called = false;
    client.Get({url}, [&](const HttpResponse& x) { called = !x.ok; });
    ASSERT_TRUE(PollUntil(client, [&] { return called; })) << url;
  }
}

TEST_F(CurlHttp, DestroyWithRequestsInFlight) {
  auto other = std::make_unique<CurlHttpClient>();
  // Destroying the client must drop the request without calling back; the callback fails the test
  // if it ever runs.
  other->Get({server.Url("/slow")}, [](const HttpResponse&) { FAIL(); });
  other->Poll();
  other.reset();
}

TEST(HttpDate, ParsesRfc1123AndRefusesGarbageAndDatesOutsideTheSaneYears) {
  EXPECT_EQ(platform::ParseHttpDate("Wed, 23 Dec 2026 10:00:00 GMT"), 1798020000);
  // The last second before the year 3000, a value too large for 32 bits.
  EXPECT_EQ(platform::ParseHttpDate("Fri, 31 Dec 2999 23:59:59 GMT"), 32503679999);
  EXPECT_FALSE(platform::ParseHttpDate(""));
  EXPECT_FALSE(platform::ParseHttpDate("yesterday-ish"));
  EXPECT_FALSE(platform::ParseHttpDate("Fri, 31 Dec 9999 23:59:59 GMT"));
  EXPECT_FALSE(platform::ParseHttpDate("Wed, 31 Dec 1969 23:00:00 GMT"));
  // A year written with four digits must be taken literally and not go through the rule that
  // expands two-digit years.
  EXPECT_FALSE(platform::ParseHttpDate("Mon, 01 Jan 0001 00:00:00 GMT")) << "not 2001";
}

TEST(HttpHeaders, CaseInsensitiveLookup) {
  platform::HttpHeaders h;
  h.Add("Content-Type", "text/plain");
  EXPECT_EQ(h.Find("content-type").value_or(""), "text/plain");
  // One letter short: names must match whole, not by prefix.
  EXPECT_FALSE(h.Find("content-typ"));
}

// ---- the double ----------------------------------------------------------------------------------------

TEST(FakeHttpClient, ScriptedResponsesAndRecord) {
  FakeHttpClient fake;
  fake.ScriptOk("https://a/x.json", "{}");
  // The 2 delays the failure. The first `Poll` completes the GET and the POST to the first URL,
  // making two calls, and this one follows within the next two polls, making three.
  fake.ScriptFailure("https://b/x.json", "Couldn't connect", 2);
  HttpResponse a, b;
  int calls = 0;
  fake.Get({"https://a/x.json"}, [&](const HttpResponse& r) { a = r, ++calls; });
  fake.Get({"https://b/x.json"}, [&](const HttpResponse& r) { b = r, ++calls; });
  fake.Post({"https://a/x.json"}, "k=v", "application/x-www-form-urlencoded", [&](const HttpResponse&) { ++calls; });
  EXPECT_EQ(calls, 0);
  fake.Poll();
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.body, "{}");
  fake.Poll();
  fake.Poll();
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(b.ok);
  EXPECT_EQ(b.error, "Couldn't connect");
  // Requests are recorded in the order they were made, so the POST is third. The list is taken
  // before the blocking call below, which keeps the count at three.
  auto requests = fake.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[2].method, "POST");
  EXPECT_EQ(requests[2].body, "k=v");
  // A URL with no script answers 404 and does not hang.
  EXPECT_EQ(fake.GetBlocking({"https://nowhere"}).status, 404);
}

TEST(FakeHttpClient, HangAbortOfflineAndCap) {
  FakeHttpClient fake;
  fake.ScriptHang("https://slow");
  bool called = false;
  auto h = fake.Get({"https://slow"}, [&](const HttpResponse&) { called = true; });
  for (int i = 0; i < 10; ++i) fake.Poll();
  EXPECT_TRUE(h.Pending());
  h.Abort();
  EXPECT_FALSE(h.Pending());
  fake.Poll();
  EXPECT_FALSE(called);

  fake.ScriptOk("https://big", std::string(100, 'x'));
  fake.SetMaxBodyBytes(10);
  EXPECT_FALSE(fake.GetBlocking({"https://big"}).ok);
  fake.SetOffline(true);
  // Offline wins over the script: the blocking call to the hanging URL returns at once.
  EXPECT_EQ(fake.GetBlocking({"https://slow"}).error, "offline");
}

/*
 * Fetches text and pictures over lists of addresses, one frame-driven routine per call. A public
 * call packs its addresses and two callbacks into a shared Operation, and Begin passes that to
 * MirrorLoop, which tries the addresses in turn until accept takes an answer, or calls fail.
 * Query, form body, headers and time limit are copied at the call, so later changes to the
 * GameURL's fields do not reach a running operation. The GameURL keeps only weak references to its
 * operations; the routine keeps them alive.
 */
#include "startup/game_url.h"

#include <algorithm>
#include <exception>
#include <functional>

#include <fmt/chrono.h>
#include <spdlog/spdlog.h>

#include "platform/engine/resources.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/time.h"
#include "platform/http_client.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "startup/http_text.h"

namespace {

// Works byte by byte: unreserved ASCII stays, everything else becomes % and two hex digits. A
// space gives %20, not +, and é in UTF-8 (C3 A9) gives %C3%A9.
std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Plain char may be signed: 0xC3 would then be negative, and b >> 4 would index before the
    // start of kHex.
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' || b == '_' ||
        b == '.' || b == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
  }
  return out;
}

// The file name an address ends in, for the log.
std::string_view PictureName(std::string_view url) {
  // The query goes first, so that a slash inside it is not taken for the path's last one:
  // a/b.png?x=c/d gives b.png.
  url = url.substr(0, url.find_first_of("?#"));
  const std::size_t slash = url.rfind('/');
  return slash == std::string_view::npos ? url : url.substr(slash + 1);
}

// Names are compared exactly, case included. A refused value leaves the first one in place.
bool Add(GameURL::Fields& fields, const std::string& name, std::string_view value, const char* what) {
  const bool present = std::any_of(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; });
  if (present) {
    spdlog::error("[GameURL] the {} \"{}\" is already there; the second one is refused", what, name);
    return false;
  }
  fields.emplace_back(name, std::string(value));
  return true;
}

}  // namespace

// Shared by the routine, the callbacks and the GameURL that started it. The client's callback
// holds it weakly, so an answer that comes after the routine has ended finds nothing to write to.
struct GameURL::Operation {
  enum class Kind { Get, Post, Download };

  Kind kind = Kind::Get;
  std::vector<std::string> urls;
  std::string query;  // appended to every address
  std::string form;   // the POST body
  Fields headers;
  int timeOut = 0;
  platform::HttpClient* client = nullptr;
  GameURL* owner = nullptr;  // null once the GameURL is gone
  bool cancelled = false;

  // The address being tried; `attempt` tells its answer from an earlier address's.
  int attempt = 0;
  platform::HttpRequestHandle handle;
  bool answered = false;
  platform::HttpResponse response;

  // Turns a successful answer into the result: false, with `error`, when it cannot.
  std::function<bool(Operation&, const std::string& url, const platform::HttpResponse&, std::string& error)> accept;
  // No address gave a result.
  std::function<void()> fail;

  static void Send(const std::shared_ptr<Operation>& self, const std::string& url) {
    Operation& op = *self;
    // Cleared before the client is called, so that an answer delivered during that call is not
    // wiped out.
    op.answered = false;
    op.response = {};
    platform::HttpRequest request(url + op.query, op.headers);
    // The number is captured after the increment. If address 1 answers late while address 2 is
    // being tried, 1 differs from the current 2 and the answer is dropped.
    auto done = [weak = std::weak_ptr<Operation>(self), attempt = ++op.attempt](const platform::HttpResponse& r) {
      auto live = weak.lock();
      if (!live || live->attempt != attempt) return;
      live->response = r;
      live->answered = true;
    };
    switch (op.kind) {
      case Kind::Get: op.handle = op.client->Get(request, done); break;
      case Kind::Post:
        op.handle = op.client->Post(request, op.form, "application/x-www-form-urlencoded", done);
        break;
      case Kind::Download: op.handle = op.client->Download(request, done); break;
    }
  }

  // Can run twice for one operation: after a failed address and again after the loop, or from
  // ~GameURL and then from the routine.
  void Release() {
    if (handle.Pending()) handle.Abort();
    handle = {};
    answered = false;
    response = {};
  }
};

GameURL::GameURL(int timeOut) : TimeOut(timeOut), Date(kZeroDate) {}

// The routines are not stopped here. Each sees `cancelled` when it next resumes and ends through
// fail, which completes the caller's task; `owner` is cleared because it would dangle by then.
GameURL::~GameURL() {
  for (auto& weak : running_) {
    if (auto op = weak.lock()) {
      op->cancelled = true;
      op->owner = nullptr;
      op->Release();
    }
  }
}

bool GameURL::AddForm(const std::string& field, std::string_view value) {
  return Add(Forms, field, value, "form field");
}

bool GameURL::AddForm(const std::string& field, const char* value) {
  return AddForm(field, value ? std::string_view(value) : std::string_view{});
}

bool GameURL::AddHeader(const std::string& name, std::string_view value) { return Add(Header, name, value, "header"); }

// Every pair ends in &, the last one too: a=1 and b="x y" give ?a=1&b=x%20y&. The ? is added
// whatever the address holds, so addresses are expected to come without a query.
std::string GameURL::Query() const {
  if (Forms.empty()) return {};
  std::string query = "?";
  for (const auto& [name, value] : Forms) query += PercentEncode(name) + "=" + PercentEncode(value) + "&";
  return query;
}

std::string GameURL::FormBody() const {
  std::string body;
  for (const auto& [name, value] : Forms) {
    // Even a field with an empty name and value leaves "=", so the separator is written from the
    // second pair on.
    if (!body.empty()) body += '&';
    body += PercentEncode(name) + "=" + PercentEncode(value);
  }
  return body;
}

// Falls back from the text to the hub's clock, then to the system clock, which is floored because
// it ticks finer than seconds.
std::chrono::sys_seconds GameURL::DateParse(std::string_view text) {
  if (auto seconds = platform::ParseHttpDate(text)) return std::chrono::sys_seconds{std::chrono::seconds{*seconds}};
  if (const platform::Clock* clock = platform::ServiceHub::Get().clock)
    return std::chrono::sys_seconds{std::chrono::seconds{clock->NowUnix()}};
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

std::string GameURL::BytesToStringConverted(std::string_view bytes) { return HttpText::Decode(bytes); }

// Both callbacks hold copies of one source, and whichever runs completes the returned task. This
// accept refuses nothing, so the first successful answer ends the search even when its body is
// empty.
engine::Task<std::optional<std::string>> GameURL::TextOperation(std::shared_ptr<Operation> operation) {
  engine::TaskSource<std::optional<std::string>> source;
  operation->accept = [source](Operation& op, const std::string&, const platform::HttpResponse& response,
                               std::string&) mutable {
    const std::string charset = HttpText::CharsetOf(response.headers.Find("Content-Type").value_or(""));
    std::string text = HttpText::Decode(response.body, charset);
    const std::chrono::sys_seconds date = DateParse(response.headers.Find("Date").value_or(""));
    spdlog::info("SERVER DATE = {:%Y-%m-%d %H:%M:%S} UTC", date);
    // Set before the result, so that code continuing from the task already finds the matching
    // Date.
    if (op.owner) op.owner->Date = date;
    source.SetResult(std::move(text));
    return true;
  };
  operation->fail = [source]() mutable { source.SetResult(std::nullopt); };
  Begin(operation);
  return source.GetTask();
}

engine::Task<std::optional<std::string>> GameURL::GetContents(std::vector<std::string> urls) {
  auto op = std::make_shared<Operation>();
  op->urls = std::move(urls);
  return TextOperation(std::move(op));
}

engine::Task<std::optional<std::string>> GameURL::GET(const std::string& url) {
  return GET(std::vector<std::string>{url});
}

engine::Task<std::optional<std::string>> GameURL::GET(std::initializer_list<std::string> urls) {
  return GET(std::vector<std::string>(urls));
}

engine::Task<std::optional<std::string>> GameURL::GET(std::vector<std::string> urls) {
  auto op = std::make_shared<Operation>();
  op->urls = std::move(urls);
  op->query = Query();
  op->headers = Header;
  return TextOperation(std::move(op));
}

engine::Task<std::optional<std::string>> GameURL::POST(const std::string& url) {
  return POST(std::vector<std::string>{url});
}

engine::Task<std::optional<std::string>> GameURL::POST(std::initializer_list<std::string> urls) {
  return POST(std::vector<std::string>(urls));
}

engine::Task<std::optional<std::string>> GameURL::POST(std::vector<std::string> urls) {
  auto op = std::make_shared<Operation>();
  op->kind = Operation::Kind::Post;
  op->urls = std::move(urls);
  op->form = FormBody();
  op->headers = Header;
  return TextOperation(std::move(op));
}

engine::Task<GameURLTexture> GameURL::DownloadTexture(std::vector<std::string> urls, bool OnlyTexture, int maxSide) {
  engine::TaskSource<GameURLTexture> source;
  auto op = std::make_shared<Operation>();
  op->kind = Operation::Kind::Download;
  op->urls = std::move(urls);
  op->accept = [source, OnlyTexture, maxSide](Operation&, const std::string& url, const platform::HttpResponse& response,
                                              std::string& error) mutable {
    std::shared_ptr<const engine::Bitmap> picture = engine::Resources::DecodeImage(response.body, maxSide, &error);
    // Refusing here sends the loop on to the next address, so a host that answers 200 with an HTML
    // page does not end the search.
    if (!picture) return false;
    GameURLTexture result;
    result.Texture = picture;
    if (!OnlyTexture) {
      // The rectangle is in pixels: at 48 per unit, a 96 by 48 picture makes a sprite of 2 by 1
      // units.
      const engine::Rect whole{0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())};
      result.Sprite = engine::Sprite::Create(picture, whole, {0.5f, 0.5f}, kPixelsPerUnit);
    }
    spdlog::info("[{} Download Success] >> {}", url, PictureName(url));
    source.SetResult(std::move(result));
    return true;
  };
  op->fail = [source]() mutable { source.SetResult(GameURLTexture{}); };
  Begin(op);
  return source.GetTask();
}

engine::Task<std::optional<GameURLTexture>> GameURL::GetTexture(std::vector<std::string> urls, bool OnlyTexture,
                                                                int maxSide) {
  engine::TaskSource<std::optional<GameURLTexture>> source;
  // The inner task completes on failure too, with an empty result, so the Texture pointer is what
  // tells the two apart.
  DownloadTexture(std::move(urls), OnlyTexture, maxSide).Then([source](const GameURLTexture& result) mutable {
    source.SetResult(result.Texture ? std::optional<GameURLTexture>(result) : std::nullopt);
  });
  return source.GetTask();
}

void GameURL::Begin(const std::shared_ptr<Operation>& operation) {
  operation->owner = this;
  operation->timeOut = TimeOut;
  operation->client = platform::ServiceHub::Get().http;
  // Finished operations are dropped from the list only here; without this it would grow with each
  // request.
  std::erase_if(running_, [](const std::weak_ptr<Operation>& weak) { return weak.expired(); });
  running_.push_back(operation);
  engine::RoutineScheduler* scheduler = engine::RoutineScheduler::current();
  if (!operation->client || !scheduler) {
    spdlog::error("[GameURL] no {}: nothing was requested", operation->client ? "engine" : "HTTP client");
    // Runs before the caller has its task, which is then already complete when returned.
    operation->fail();
    return;
  }
  // Not owned by an object: the loop ends by itself, or when this GameURL goes.
  scheduler->Start(MirrorLoop(operation), nullptr);
}

// Takes the pointer by value: the coroutine frame outlives Begin, and a reference would dangle
// after the first wait.
engine::Routine GameURL::MirrorLoop(std::shared_ptr<Operation> op) {
  const bool picture = op->kind == Operation::Kind::Download;
  for (const std::string& url : op->urls) {
    if (op->cancelled) break;
    if (url.empty()) continue;
    std::string error;
    const char* state = "failed";
    // An exception from sending or from accept counts as this address's failure, and the next one
    // is tried.
    try {
      Operation::Send(op, url);
      const float sentAt = engine::Time::unscaledTime;
      while (!op->answered && !op->cancelled) {
        // Checked once a frame, and only while no answer is in. With a limit of 10, the wait ends
        // on the first frame more than 10 s after sending; with 0 it goes on until an answer or
        // cancellation.
        if (op->timeOut >= 1 && engine::Time::unscaledTime - sentAt > static_cast<float>(op->timeOut)) break;
        co_await engine::NextFrame();
      }
      // Must come before the answer is looked at, since the destructor's Release has already
      // emptied it.
      if (op->cancelled) break;
      if (!op->answered) {
        state = "timed out";
        error = fmt::format("no answer after {} s", op->timeOut);
      } else if (!op->response.ok) {
        error = op->response.error.empty() ? fmt::format("HTTP {}", op->response.status) : op->response.error;
      } else if (op->accept(*op, url, op->response, error)) {
        spdlog::info("[GameURL] {}: done", url);
        op->Release();
        co_return;
      }
    } catch (const std::exception& e) {
      error = e.what();
    }
    spdlog::info("[GameURL] {}: {}", url, state);
    if (picture)
      spdlog::error("{}\n{}", error, url);
    else
      spdlog::error("ERROR = {}\nURL: {}", error, url);
    // Aborts a request that timed out before the next address is tried, so its transfer does not
    // run alongside the new one.
    op->Release();
  }
  // Reached when the list is used up or the operation was cancelled; a break skips the Release
  // inside the loop. Success returns earlier and never gets to fail.
  op->Release();
  op->fail();
}

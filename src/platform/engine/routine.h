#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;
using CallId = std::uint64_t;

// What a suspended routine waits for; the scheduler resumes it once the condition holds.
struct WaitCondition {
  enum class Kind { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame, Until, Child };
  Kind kind = Kind::None;
  float until = 0;
  std::int64_t frame = 0;
  std::function<bool()> predicate;
  RoutineId child = 0;
};

// A routine: a coroutine that runs on the main thread across frames, started with
// Component::StartCoroutine. It may co_await WaitSeconds, WaitSecondsRealtime, NextFrame,
// EndOfFrame, WaitUntil, a Task<T>, or another Routine (which then runs to its end first).
class Routine {
 public:
  struct promise_type {
    WaitCondition wait;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // co_await on a routine starts it under the running routine's owner and waits for its end.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct Routine::ChildAwaiter {
  Routine child;
  RoutineId id = 0;
  bool await_ready() const noexcept { return !child.valid(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Checked at once, then once a frame until it holds.
// g++ 12 destroys an aggregate temporary made inside a co_await twice, so this one has a
// constructor. It still destroys a lambda written inside the co_await twice: a lambda that
// captures anything with a destructor (a shared_ptr, a string) must be named before the co_await.
struct WaitUntil {
  template <typename Predicate>
    requires std::is_invocable_r_v<bool, Predicate&>
  explicit WaitUntil(Predicate&& p) : predicate(std::forward<Predicate>(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine

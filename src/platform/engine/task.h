#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/routine.h"

namespace engine {

// The answer of an operation that completes later (a rewarded video answers Task<bool>). Awaited
// in a routine, or observed with Then. Completed by its TaskSource, on the main thread.
template <typename T>
class Task {
 public:
  struct State {
    std::optional<T> value;
    std::vector<std::function<void(const T&)>> continuations;
  };

  Task() : state_(std::make_shared<State>()) {}
  explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}
  static Task FromResult(T value) {
    Task t;
    t.state_->value = std::move(value);
    return t;
  }

  bool isCompleted() const { return state_->value.has_value(); }
  const T& result() const { return *state_->value; }
  void Then(std::function<void(const T&)> continuation) const {
    if (isCompleted())
      continuation(*state_->value);
    else
      state_->continuations.push_back(std::move(continuation));
  }

  bool await_ready() const noexcept { return isCompleted(); }
  void await_suspend(Routine::Handle h) const {
    WaitUntil{[state = state_] { return state->value.has_value(); }}.await_suspend(h);
  }
  T await_resume() const { return *state_->value; }

 private:
  std::shared_ptr<State> state_;
};

template <typename T>
class TaskSource {
 public:
  TaskSource() : state_(std::make_shared<typename Task<T>::State>()) {}
  Task<T> GetTask() const { return Task<T>(state_); }
  // The first result wins; later ones are ignored, so a late callback cannot answer twice.
  bool SetResult(T value) {
    if (state_->value) return false;
    state_->value = std::move(value);
    auto continuations = std::move(state_->continuations);
    for (auto& c : continuations) c(*state_->value);
    return true;
  }
  bool isCompleted() const { return state_->value.has_value(); }

 private:
  std::shared_ptr<typename Task<T>::State> state_;
};

}  // namespace engine

// A headless engine with one empty scene loaded, stepped by hand in frames of a quarter second:
// a binary fraction, so that clock sums land exactly on whole seconds.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/headless/headless_backend.h"

namespace engine::test {

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.25f;

  EngineFixture() {
    engine.scenes().Register("Main", [](Scene&) {});
    engine.scenes().LoadScene(0);
    engine.Tick(0);
  }

  Scene& scene() { return *engine.scenes().active(); }
  void Frames(int count, float seconds = kFrame) {
    for (int i = 0; i < count; ++i) engine.Tick(seconds);
  }
  // Pointer events are taken at the start of the next frame.
  void Press(Vec2 at) { Send(InputEvent::Kind::PointerDown, at); }
  void Move(Vec2 to) { Send(InputEvent::Kind::PointerMove, to); }
  void Release(Vec2 at) { Send(InputEvent::Kind::PointerUp, at); }
  void Tap(Vec2 at) {
    Press(at);
    Release(at);
  }

  HeadlessBackend backend;
  Engine engine{backend};

 private:
  void Send(InputEvent::Kind kind, Vec2 at) {
    InputEvent e;
    e.kind = kind;
    e.position = at;
    backend.Push(e);
    engine.Tick(kFrame);
  }
};

// A component that only gives routines and delayed calls an owner.
struct Host : Component {};

}  // namespace engine::test

#pragma once

namespace engine {
class Scene;
}  // namespace engine

// The run's reminder service and push connector, made with the first screen and kept for the run.
class EngagementView {
 public:
  static constexpr const char* kNotifications = "NotificationCall";
  static constexpr const char* kPush = "PushInit";

  static void Build(engine::Scene& scene);
};

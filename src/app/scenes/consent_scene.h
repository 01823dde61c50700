#pragma once

namespace engine {
class Scene;
}

// The first screen: the consent panel, and the boot object when the process has none yet.
class ConsentScene {
 public:
  static constexpr const char* kAccept = "ConsentAccept";
  static constexpr const char* kStart = "ConsentStart";
  static constexpr const char* kTerms = "TermsButton";
  static constexpr const char* kPrivacy = "PrivacyButton";

  static void Build(engine::Scene& scene);
};

#pragma once

#include "platform/engine/component.h"

class NativeBanners;

struct NativeControl {
  bool RequestAd = false;
  bool DisableAd = false;
};

// Starts or stops a native ad slot as the screen object it sits on appears and goes.
class NativeRequestAd : public engine::Component {
 public:
  NativeBanners* NativeAd = nullptr;
  NativeControl Setting;

  void OnEnable() override;
  void OnDisable() override;
};

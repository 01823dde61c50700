// The services a scene of the game needs in a benchmark: build settings with the shipped content, an
// in-memory store that has seen the terms and the tutorial, and a device in Iran.
#pragma once

#include "core/game_center.h"
#include "platform/doubles/fake_device.h"
#include "platform/doubles/memory_store.h"
#include "platform/doubles/recording_analytics.h"
#include "platform/service_hub.h"
#include "platform/settings.h"

struct GameServices {
  GameServices() {
    settings = platform::BuildSettings::LoadFolder(NISO_SETTINGS_DIR);
    settings.Set("content_dir", NISO_CONTENT_DIR);
    device.country = "ir";
    Reset();
  }

  void Reset() {
    for (const auto& [key, value] : store.Entries()) store.DeleteKey(key);
    store.SetInt("TermsOfService", 1);
    store.SetInt("tut", 1);
    platform::ServiceHub& hub = platform::ServiceHub::Get();
    hub = {};
    hub.store = &store;
    hub.device = &device;
    hub.analytics = &analytics;
    hub.attribution = &analytics;
    hub.events = &analytics;
    hub.settings = &settings;
    GameCenter::other_language = true;
    GameCenter::tryDecrypt = true;
    GameCenter::passLock = GameCenter::MyPassLock();
  }

  platform::BuildSettings settings;
  platform::MemoryStore store;
  platform::FakeDevice device;
  platform::RecordingAnalytics analytics;
};

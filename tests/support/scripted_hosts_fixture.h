// The game's menu with scripted hosts: a fake HTTP client answering for the primary and mirror hosts,
// a device, build settings and the game's clock, and frames paced to the wall clock while a request
// runs (the request threads would otherwise fall behind every time limit).
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "platform/doubles/fake_device.h"
#include "platform/doubles/fake_http_client.h"
#include "platform/http_client.h"
#include "platform/settings.h"
#include "startup/get_com.h"
#include "startup/services.h"
#include "support/game_fixture.h"

class ScriptedHostsFixture : public GameFixture {
 protected:
  static constexpr const char* kPrimary = "http://primary.test/";
  static constexpr const char* kMirror = "http://mirror.test/";
  static constexpr const char* kServerDate = "Wed, 23 Dec 2026 10:00:00 GMT";

  void SetUp() override {
    GameFixture::SetUp();
    // The menu's own load runs first, without a network, and ends at once.
    for (int i = 0; i < 10 || GameServer::Services::Loading(); ++i) Frames(1);
    settings.Set("primary_host", kPrimary);
    settings.Set("mirror_host", kMirror);
    settings.Set("app_version", "1.0");
    platform::ServiceHub& hub = platform::ServiceHub::Get();
    hub.http = &http;
    hub.device = &device;
    hub.settings = &settings;
    hub.clock = &clock;
  }

  static platform::HttpHeaders Dated() {
    platform::HttpHeaders headers;
    headers.Add("Date", kServerDate);
    return headers;
  }
  // A failed answer of this status.
  static platform::HttpResponse Status(int status) {
    platform::HttpResponse response;
    response.status = status;
    response.error = "HTTP " + std::to_string(status);
    return response;
  }
  // A 200 answer with the server's date for `url`.
  void Serve(const std::string& url, const std::string& body) { http.ScriptOk(url, body, Dated()); }
  // One frame, paced to the wall clock while a request runs, as the game's frames are.
  void Frame() {
    const auto start = std::chrono::steady_clock::now();
    Frames(1);
    if (get_com::Running() > 0 || http.Busy()) std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
  }

  platform::FakeHttpClient http;
  platform::FakeDevice device;
  platform::BuildSettings settings;
  platform::FixedClock clock{static_cast<double>(*platform::ParseTimeOption("2026-12-23T10:00:00Z"))};
};

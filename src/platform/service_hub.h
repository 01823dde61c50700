#pragma once

namespace platform {

class KeyValueStore;
class HttpClient;
class EventReportService;
class AnalyticsService;
class AttributionService;
class ChannelNotificationScheduler;
class SimpleNotificationScheduler;
class NativeNotificationScheduler;
class PendingNotificationList;
class PushMessaging;
class ShareSheet;
class AppRatePlugin;
class Device;
class BuildSettings;
class Clock;
class ZoneAdNetwork;
class PlacementAdNetwork;

// The platform services of this run, set once by main() (or a test) before any scene starts.
// Game code reaches them here instead of building its own, so a test can hand it doubles.
struct ServiceHub {
  KeyValueStore* store = nullptr;
  HttpClient* http = nullptr;
  EventReportService* events = nullptr;
  AnalyticsService* analytics = nullptr;
  AttributionService* attribution = nullptr;
  ChannelNotificationScheduler* channelNotifications = nullptr;
  SimpleNotificationScheduler* simpleNotifications = nullptr;
  NativeNotificationScheduler* nativeNotifications = nullptr;
  const PendingNotificationList* pendingNotifications = nullptr;
  PushMessaging* push = nullptr;
  ShareSheet* share = nullptr;
  AppRatePlugin* appRate = nullptr;
  Device* device = nullptr;
  ZoneAdNetwork* primaryAds = nullptr;
  PlacementAdNetwork* secondaryAds = nullptr;
  const BuildSettings* settings = nullptr;
  Clock* clock = nullptr;

  static ServiceHub& Get() {
    static ServiceHub hub;
    return hub;
  }
};

}  // namespace platform

/*
 * Creates each engagement object only while its static Core is unset, so building another screen
 * adds no second one.
 */
#include "app/engagement/engagement_view.h"

#include "engagement/notification_call.h"
#include "engagement/push_init.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

void EngagementView::Build(engine::Scene& scene) {
  if (!NotificationCall::Core) scene.CreateObject(kNotifications).AddComponent<NotificationCall>();
  if (!PushInit::Core) scene.CreateObject(kPush).AddComponent<PushInit>();
}

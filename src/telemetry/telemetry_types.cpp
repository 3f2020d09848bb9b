/*
 * Pairs each telemetry component with a text equal to its class name, which lookups by name depend
 * on.
 */
#include "telemetry/telemetry_types.h"

#include "platform/engine/engine.h"
#include "telemetry/analytics_manager.h"
#include "telemetry/notification_manager.h"

void RegisterTelemetryTypes(platform::ComponentRegistry& registry) {
  registry.Register<AnalyticsManager>("AnalyticsManager");
  registry.Register<NotificationManager>("NotificationManager");
}

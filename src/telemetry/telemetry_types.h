#pragma once
// Makes the telemetry components known to scenes and templates by name.

#include "platform/engine/reflection.h"

/// Registers AnalyticsManager and NotificationManager (idempotent).
void RegisterTelemetryTypes(platform::ComponentRegistry& registry);

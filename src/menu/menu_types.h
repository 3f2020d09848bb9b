#pragma once
// Makes the menu components known by name.

#include "platform/engine/reflection.h"

/// Registers the sound manager, the settings panel and the widgets (idempotent).
void RegisterMenuTypes(platform::ComponentRegistry& registry);

#pragma once
// Registration of the advertising subsystem's component types.

#include "platform/engine/reflection.h"

namespace ads {

/// Registers the ads manager (AdServiceScript) and the overlay's view by name (idempotent).
void RegisterAdTypes(platform::ComponentRegistry& registry);

}  // namespace ads

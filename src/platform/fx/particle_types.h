#pragma once
// Registration of the particle component type.

#include "platform/engine/reflection.h"

namespace platform {

/// Registers ParticleSystem by name (idempotent).
void RegisterParticleTypes(ComponentRegistry& registry);

}  // namespace platform

/*
 * Registers the animator and particle component types through one call, delegating to each
 * registration function.
 */
#include "platform/fx/fx_types.h"

#include "platform/fx/animator.h"
#include "platform/fx/particle_types.h"

namespace platform {

void RegisterFxTypes(ComponentRegistry& registry) {
  RegisterAnimatorTypes(registry);
  RegisterParticleTypes(registry);
}

}  // namespace platform

#include "platform/fx/fx_types.h"

#include "platform/fx/animator.h"

namespace platform {

void RegisterFxTypes(ComponentRegistry& registry) {
  RegisterAnimatorTypes(registry);
}

}  // namespace platform

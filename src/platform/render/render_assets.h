#pragma once
// The device objects as assets live with the device; this name stays for the renderer's users.
#include "platform/gpu/gpu_assets.h"  // IWYU pragma: export

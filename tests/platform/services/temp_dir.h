#pragma once
// A fresh folder per test, removed afterwards.

#include "platform/services/temp_folder.h"

namespace platform::testing {

/// Creates a unique empty folder under the system temporary folder; removes it on destruction.
using TempDir = platform::TempFolder;

}  // namespace platform::testing

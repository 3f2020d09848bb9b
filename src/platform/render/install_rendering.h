#pragma once
// Sets rendering up in the application.

#include "platform/app/app.h"

namespace platform {

/// Registers the rendering types and asset loaders, adds the FrameRenderer system to the
/// app's engine, installs the screenshot writer and, unless the app runs headless, opens the
/// window (a run without a display, or whose window cannot be opened, goes on headless, with
/// one warning).
void InstallRendering(App& app);

}  // namespace platform

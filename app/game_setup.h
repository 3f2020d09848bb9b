#pragma once
// Everything a run of the game needs in its engine: the component types of every
// subsystem, the asset loaders, the platform systems (rendering, interface, physics,
// audio, the main-thread queue, the advertisement overlay) and the scenes.

#include <string>

#include "platform/app/app.h"

namespace rubout {

/// Installs the platform systems and registers the game's types and scenes.
void InstallGame(platform::App& app);

/// Whether a run that starts in `scene` (empty: the game's first scene) is a demo or test run
/// rather than the game itself.
bool IsDemoRun(const std::string& scene);

}  // namespace rubout

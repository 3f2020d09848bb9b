#pragma once
// Everything a run of the game needs in its engine: the component types of every
// subsystem, the asset loaders, the platform systems (rendering, interface, physics,
// audio, the main-thread queue, the advertisement overlay) and the scenes.

#include "platform/app/app.h"

namespace rubout {

/// Installs the platform systems and registers the game's types and scenes.
void InstallGame(platform::App& app);

}  // namespace rubout

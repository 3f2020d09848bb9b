#pragma once
// The loading screen: keeps the device awake for the rest of the run and opens the game
// screen one second after it starts.

#include "floor/singleton.h"
#include "platform/engine/routine.h"

/// The loading scene's component.
class SCR_LoadingScene : public Singleton<SCR_LoadingScene> {
 public:
  /// Switches screen sleep off and starts the wait for the game screen.
  void Start() override;

 private:
  platform::Routine OpenGameScreen();
};

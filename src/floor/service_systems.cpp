/*
 * Each frame, runs queued main-thread actions and polls web requests.
 */
#include "floor/service_systems.h"

#include "floor/game_services.h"

void MainThreadQueueSystem::BeforeFrame() {
  GameServices::MainThread()->RunPending();
}

void WebClientSystem::BeforeFrame() {
  GameServices::Web()->Poll();
}

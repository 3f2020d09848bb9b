/*
 * Once a frame, runs the actions waiting in whichever queue is installed at that moment.
 */
#include "telemetry/main_thread_queue_system.h"

#include "telemetry/game_services.h"

void MainThreadQueueSystem::BeforeFrame() {
  GameServices::MainThread()->RunPending();
}

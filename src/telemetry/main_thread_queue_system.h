#pragma once
// Runs the work other threads handed to the main thread, once a frame, before any callback.

#include "platform/engine/engine.h"

/// The frame hook of the installed MainThreadQueue.
class MainThreadQueueSystem : public platform::EngineSystem {
 public:
  /// Runs every queued action in arrival order.
  void BeforeFrame() override;
};

#pragma once
// The frame hooks of the installed services, so the work they hold advances with the frames.

#include "platform/engine/engine.h"

/// Runs the work other threads handed to the main thread, once a frame, before any callback.
class MainThreadQueueSystem : public platform::EngineSystem {
 public:
  /// Runs every queued action of GameServices::MainThread() in arrival order.
  void BeforeFrame() override;
};

/// Advances the web requests of GameServices::Web() once a frame, before any callback, so a
/// routine that waits on a request's IsDone sees it end in a later frame.
class WebClientSystem : public platform::EngineSystem {
 public:
  /// Polls the installed web client.
  void BeforeFrame() override;
};

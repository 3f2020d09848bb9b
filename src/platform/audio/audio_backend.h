#pragma once
// Where the mixer's output goes. A back end pulls frames from a Mixer it does not own;
// the mixer must outlive it.

namespace platform {

class Mixer;

/// An output for a mixer: a sound device, or a buffer for tests and headless runs.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Called once per game frame on the main thread; a device driven by its own thread
  /// has nothing to do here.
  virtual void Update() = 0;
  /// The mixer this back end plays.
  virtual Mixer& GetMixer() const = 0;
};

}  // namespace platform

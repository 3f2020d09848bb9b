#pragma once
// Plays a mixer on an SDL audio device. SDL's audio thread calls the mixer; the main
// thread keeps controlling voices through the mixer as usual. Works with any SDL audio
// driver, including the disk driver used by the integration test.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/audio/mixer.h"

namespace platform {

/// How the device is opened. No reference to the settings is kept.
struct SdlAudioSettings {
  /// Frames per device buffer: smaller means lower latency and more wake-ups.
  int bufferFrames = 1024;
};

/// An open, running SDL audio device fed by a mixer, in 32-bit float at the mixer's
/// rate and channel count.
class SdlAudioBackend : public AudioBackend {
 public:
  /// Starts SDL's audio subsystem if needed and opens the default device. Returns null
  /// and logs an error naming SDL's reason when it cannot; mixer must outlive the
  /// back end.
  static std::unique_ptr<SdlAudioBackend> Open(Mixer& mixer, const SdlAudioSettings& settings = {},
                                               std::string* error = nullptr);
  /// Closes the device (waiting for its callback to return) and releases the subsystem.
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  /// Nothing to do: the device pulls frames on its own thread.
  void Update() override {}
  /// The mixer this back end plays.
  Mixer& GetMixer() const override { return mixer_; }
  /// The SDL driver in use ("pulseaudio", "alsa", "disk", ...).
  const std::string& DriverName() const { return driverName_; }

 private:
  SdlAudioBackend(Mixer& mixer, std::uint32_t device, std::string driverName);
  static void Callback(void* self, std::uint8_t* stream, int length);

  Mixer& mixer_;
  std::uint32_t device_;
  std::string driverName_;
};

}  // namespace platform

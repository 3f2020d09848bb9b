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

/// What decides whether a machine can play sound at all, read before SDL is asked (its ALSA
/// and sound-server back ends print a screenful of errors on a machine without either).
struct SoundOutputProbe {
  /// SDL_AUDIODRIVER: a driver chosen by name is always tried.
  std::string chosenDriver = {};
  /// PULSE_SERVER: a sound server named by address.
  std::string pulseServer = {};
  /// Whether a PulseAudio or PipeWire socket is in $XDG_RUNTIME_DIR.
  bool serverSocket = false;
  /// The text of /proc/asound/cards (empty when it cannot be read).
  std::string soundCards = {};

  /// The probe of this machine, from its environment and files (in the browser: the page's
  /// audio output, always there).
  static SoundOutputProbe OfThisMachine();
  /// Why no sound can be played here, or empty when SDL should try.
  std::string NoOutputReason() const;
};

/// An open, running SDL audio device fed by a mixer, in 32-bit float at the mixer's
/// rate and channel count.
class SdlAudioBackend : public AudioBackend {
 public:
  /// Starts SDL's audio subsystem if needed and opens the default device. Returns null
  /// with SDL's reason in `error` when it cannot (logged as an error when `error` is null);
  /// mixer must outlive the back end.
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

#include "platform/audio/sdl_audio_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/engine/log.h"

namespace platform {

namespace {

std::unique_ptr<SdlAudioBackend> Fail(const std::string& what, std::string* error) {
  std::string message = "SdlAudioBackend: " + what + ": " + SDL_GetError();
  if (error)
    *error = message;
  else
    Debug::LogError(message);
  return nullptr;
}

// /proc/asound/cards lists one card per entry, each starting with its number:
// " 0 [PCH            ]: HDA-Intel - HDA Intel PCH"; without cards: "--- no soundcards ---".
bool ListsACard(const std::string& cards) {
  std::istringstream lines(cards);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos && std::isdigit(static_cast<unsigned char>(line[first])))
      return true;
  }
  return false;
}

}  // namespace

std::string SoundOutputProbe::NoOutputReason() const {
  if (!chosenDriver.empty() || !pulseServer.empty() || serverSocket || ListsACard(soundCards))
    return {};
  return "no sound card and no sound server";
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(Mixer& mixer,
                                                       const SdlAudioSettings& settings,
                                                       std::string* error) {
  // Reference-counted by SDL, so the window's own SDL_Init does not conflict with it.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Fail("cannot start SDL audio", error);
  const char* driver = SDL_GetCurrentAudioDriver();
  std::unique_ptr<SdlAudioBackend> backend(
      new SdlAudioBackend(mixer, 0, driver ? driver : "unknown"));
  SDL_AudioSpec want{};
  want.freq = mixer.SampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(mixer.Channels());
  want.samples = static_cast<Uint16>(std::clamp(settings.bufferFrames, 64, 32768));
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = backend.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts if the hardware differs, so the callback always
  // receives the mixer's own format.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    backend.reset();  // releases the subsystem before reporting
    return Fail("cannot open an audio device", error);
  }
  backend->device_ = device;
  SDL_PauseAudioDevice(device, 0);
  Debug::Log("SdlAudioBackend: playing on driver '" + backend->driverName_ + "' at " +
             std::to_string(have.freq) + " Hz, " + std::to_string(have.channels) + " channels");
  return backend;
}

SdlAudioBackend::SdlAudioBackend(Mixer& mixer, std::uint32_t device, std::string driverName)
    : mixer_(mixer), device_(device), driverName_(std::move(driverName)) {}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int length) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  const int frameBytes = static_cast<int>(sizeof(float)) * backend->mixer_.Channels();
  // SDL hands out buffers aligned for its sample formats, so the float view is sound.
  backend->mixer_.Mix(reinterpret_cast<float*>(stream), length / frameBytes);
}

}  // namespace platform

/*
 * Gathers the signs of a sound output from environment variables, socket paths and a system file;
 * whatever is absent simply leaves its field empty or false.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/audio/sdl_audio_backend.h"

namespace platform {

namespace {
std::string Env(const char* name) {
  // getenv returns null for an unset variable, which must not reach std::string; unset and empty
  // read alike.
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

SoundOutputProbe SoundOutputProbe::OfThisMachine() {
  SoundOutputProbe probe;
  probe.chosenDriver = Env("SDL_AUDIODRIVER");
  probe.pulseServer = Env("PULSE_SERVER");
  const std::string runtime = Env("XDG_RUNTIME_DIR");
  if (!runtime.empty()) {
    // The error_code overload reports failures without throwing, so an unreadable path counts as
    // no socket. One existing path is enough.
    std::error_code ignored;
    for (const char* socket : {"/pulse/native", "/pipewire-0"})
      probe.serverSocket = probe.serverSocket || std::filesystem::exists(runtime + socket, ignored);
  }
  probe.soundCards = FileText("/proc/asound/cards");
  return probe;
}

}  // namespace platform

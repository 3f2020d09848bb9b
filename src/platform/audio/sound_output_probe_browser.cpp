#include "platform/audio/sdl_audio_backend.h"

namespace platform {

SoundOutputProbe SoundOutputProbe::OfThisMachine() {
  // A page always has the browser's audio output; SDL's driver for it is the build's choice.
  SoundOutputProbe probe;
  probe.chosenDriver = "emscripten";
  return probe;
}

}  // namespace platform

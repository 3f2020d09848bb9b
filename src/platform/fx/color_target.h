#pragma once
// A component that carries a colour (sprites, images, texts, lines …). Animators drive
// colour and alpha tracks through it, finding the first one on the animated object.

#include "platform/engine/math.h"

namespace platform {

class IColorTarget {
 public:
  virtual ~IColorTarget() = default;
  /// The colour the component draws with.
  virtual platform::Color Color() const = 0;
  virtual void Color(platform::Color value) = 0;
};

}  // namespace platform

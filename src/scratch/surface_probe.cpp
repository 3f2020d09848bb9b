#include "scratch/surface_probe.h"

namespace scratch_detail {

SurfaceInfo ProbeSurface(platform::Transform& /*surface*/) {
  // Filled in when the drawing components are available.
  return {};
}

}  // namespace scratch_detail

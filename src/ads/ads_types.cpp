#include "ads/ads_types.h"

#include "ads/ad_demo.h"
#include "ads/ad_overlay_view.h"
#include "ads/ad_service_script.h"

namespace ads {

void RegisterAdTypes(platform::ComponentRegistry& registry) {
  registry.Register<AdServiceScript>("AdServiceScript");
  registry.Register<AdDemo>("AdDemo");
  // Late in the order, so advertisements shown in other behaviours' LateUpdate still appear
  // in this frame's picture.
  registry.Register<AdOverlayView>("AdOverlayView", 10000);
}

}  // namespace ads

/*
 * Both helpers look up the installed service on each call and keep no copy.
 */
#include "ads/ad_events.h"

#include "floor/game_services.h"

namespace ads {

std::string NowText() {
  return GameServices::Clock()->Now().ToText();
}

void OnMainThread(std::function<void()> action) {
  GameServices::MainThread()->Enqueue(std::move(action));
}

}  // namespace ads

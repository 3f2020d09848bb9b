/*
 * Finds the live game screen for code that has no handle to it, and remembers it between calls.
 */
#include "floor/game_screen_context.h"

#include "platform/engine/engine.h"

namespace {
// The screen found last; the search runs again only once it is gone.
platform::Ref<GameScreenContext>& Found() {
  static platform::Ref<GameScreenContext> found;
  return found;
}
}  // namespace

GameScreenContext* GameScreenContext::Current() {
  if (GameScreenContext* live = Found().Get()) return live;
  platform::Engine* engine = platform::Engine::CurrentOrNull();
  if (!engine) return nullptr;
  GameScreenContext* screen = engine->FindObjectOfType<GameScreenContext>();
  // A failed search stores null, so the next call searches again and finds a screen loaded in the
  // meantime.
  Found() = screen;
  return screen;
}

void GameScreenContext::Visit(platform::FieldVisitor& v) {
  Behaviour::Visit(v);
  v.Field("eraserInfo", eraserInfo);
  v.Field("effects", effects);
  v.Field("playerErasers", playerErasers);
}

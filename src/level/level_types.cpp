/*
 * Binds each level-play class to the string that names it; three of them get an explicit place in
 * the frame, the rest take the registry's default.
 */
#include "level/level_types.h"

#include "level/cell.h"
#include "level/coin_effect.h"
#include "level/effects.h"
#include "level/erase_modifier.h"
#include "level/erase_object.h"
#include "level/eraser_marker.h"
#include "level/fake_scratch.h"
#include "level/level.h"
#include "level/level_complete.h"
#include "level/normal_object.h"
#include "level/object_complete.h"
#include "level/scratch_effect.h"
#include "platform/fx/animation_events.h"

void RegisterLevelTypes(platform::ComponentRegistry& registry) {
  // SCR_Normal::Update consumes the controller's touchUp. Run before order 0, it would see a lift
  // only one frame late.
  registry.Register<SCR_Erase>("SCR_Erase", kLevelObjectOrder);
  registry.Register<SCR_Normal>("SCR_Normal", kLevelObjectOrder);
  registry.Register<SCR_Cell>("SCR_Cell", kLevelObjectOrder);
  registry.Register<SCR_Level>("SCR_Level");
  registry.Register<SCR_EraseModifier>("SCR_EraseModifier");
  registry.Register<SCR_Effects>("SCR_Effects");
  registry.Register<SCR_CoinEffect>("SCR_CoinEffect");
  registry.Register<SCR_LevelComplete>("SCR_LevelComplete");
  registry.Register<SCR_ObjectComplete>("SCR_ObjectComplete");
  registry.Register<SCR_FakeScratch>("SCR_FakeScratch");
  registry.Register<ScratchEffect>("ScratchEffect");
  registry.Register<SCR_EraserMarker>("SCR_EraserMarker");
  // Unlike the lines above, this ties a name to a method: the animation event "EventAnim" reaches
  // SCR_Effects through it.
  platform::AnimationEvents::Register<SCR_Effects>("EventAnim", &SCR_Effects::EventAnim);
}

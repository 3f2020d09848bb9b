/*
 * Registers the scratch card and its progress meter as components, each under its type name and
 * order constant.
 */
#include "scratch/register_scratch.h"

#include "platform/engine/game_object.h"
#include "scratch/SCR_EraseProgress.h"
#include "scratch/SCR_ScratchCard.h"

void RegisterScratchTypes(platform::ComponentRegistry& registry) {
  registry.Register<SCR_ScratchCard>("SCR_ScratchCard", kScratchCardOrder);
  registry.Register<SCR_EraseProgress>("SCR_EraseProgress", kEraseProgressOrder);
}

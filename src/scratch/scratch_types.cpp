/*
 * Makes the three scratch components known to the registry by fixed names; only the card gets an
 * explicit execution order.
 */
#include "scratch/scratch_types.h"

#include "platform/engine/game_object.h"
#include "scratch/erase_progress.h"
#include "scratch/scratch_card.h"
#include "scratch/scratch_card_manager.h"

void RegisterScratchTypes(platform::ComponentRegistry& registry) {
  registry.Register<SCR_ScratchCard>("SCR_ScratchCard", kScratchCardOrder);
  registry.Register<SCR_EraseProgress>("SCR_EraseProgress");
  registry.Register<SCR_ScratchCardManager>("SCR_ScratchCardManager");
}

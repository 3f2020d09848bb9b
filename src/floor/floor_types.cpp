/*
 * Ties the floor's data types to the engine: component types are registered by name, and record
 * files become shared assets through loaders. The eraser catalogue is read first and then checked
 * by Problem, so a catalogue with a bad price never reaches the game.
 */
#include "floor/floor_types.h"

#include "floor/eraser.h"
#include "floor/level_data.h"
#include "floor/levels_asset.h"
#include "floor/redirect_manager.h"
#include "platform/engine/scene_data.h"

void RegisterFloorTypes(platform::ComponentRegistry& registry) {
  registry.Register<SCR_LevelData>("SCR_LevelData");
  registry.Register<SCR_RedirectManager>("SCR_RedirectManager");
}

std::string SCR_EraserInfo::Problem() const {
  for (size_t i = 0; i < erasers.size(); ++i) {
    const Eraser& e = erasers[i];
    // Both ends are allowed: 0 and 1000000 pass, -1 and 1000001 are refused. The first bad entry
    // ends the search, so one message names one eraser.
    if (e.price < 0 || e.price > kMaxEraserPrice)
      return "field 'erasers[" + std::to_string(i) + "].price': eraser '" + e.id + "' costs " +
             std::to_string(e.price) + " coins; a price is 0 to " + std::to_string(kMaxEraserPrice);
  }
  return {};
}

void RegisterFloorLoaders(platform::AssetDatabase& assets) {
  assets.RegisterLoader<SCR_EraserInfo>(
      [&assets](const std::string& fullPath) -> platform::AssetLoadResult {
        // Made anew on each load, so a failed read or check leaves no half-filled catalogue
        // behind; the caller gets a null asset and the error text.
        auto catalogue = std::make_shared<SCR_EraserInfo>();
        std::string error;
        if (!platform::ReadRecordFile(
                assets, fullPath, [&catalogue](platform::FieldVisitor& v) { catalogue->Visit(v); },
                error))
          return {nullptr, error};
        if (std::string problem = catalogue->Problem(); !problem.empty())
          return {nullptr, fullPath + ": " + problem};
        return {std::move(catalogue), ""};
      });
  platform::RegisterRecordLoader<SCR_LevelsAsset>(assets);
}

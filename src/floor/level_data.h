#pragma once
// Carries the level chosen in the main menu over to the game screen, and holds the level
// catalogue.
//
// The first SCR_LevelData to start survives scene changes and raises `created`; later ones
// (another load of the scene that holds one) do nothing and are not the instance. The game
// screen uses SelectedLevel only once `created` is true. It sits in the main menu scene,
// which must give it its levelsAsset.

#include <memory>

#include "floor/levels_asset.h"
#include "floor/singleton.h"

/// The level catalogue holder.
class SCR_LevelData : public Singleton<SCR_LevelData> {
 public:
  /// The level templates, set in the scene data.
  std::shared_ptr<SCR_LevelsAsset> levelsAsset;
  /// False until the first SCR_LevelData starts; true for the rest of the run.
  static inline bool created = false;

  /// 0-based index of the level chosen in the menu; 0 until one is chosen.
  int SelectedLevel() const { return selectedLevel; }
  /// Stores the chosen level.
  void SelectedLevel(int value) { selectedLevel = value; }

  /// The first to start keeps its object through scene loads and raises `created`.
  void Start() override;
  /// Lists the editor fields.
  void Visit(platform::FieldVisitor& v) override;

  /// Entry idx of the catalogue; null, with an error naming the index, when there is no such
  /// entry (or no catalogue).
  std::shared_ptr<platform::Template> GetLevel(int idx) const;
  /// The number of levels (counted once, at the first call that finds none counted).
  int GetLevelCount();

 private:
  int selectedLevel = 0;
  int levelCount = 0;
};

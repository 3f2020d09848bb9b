/*
 * Keeps one level holder alive across scenes and answers for its catalogue, logging an error when
 * an entry or the whole list is missing.
 */
#include "floor/level_data.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

void SCR_LevelData::Start() {
  // The flag is static, so a second holder stops here and is left to go with its scene.
  if (created) return;
  platform::DontDestroyOnLoad(&gameObject());
  created = true;
}

void SCR_LevelData::Visit(platform::FieldVisitor& v) {
  Singleton<SCR_LevelData>::Visit(v);
  v.Field("levelsAsset", levelsAsset);
}

std::shared_ptr<platform::Template> SCR_LevelData::GetLevel(int idx) const {
  if (!levelsAsset) {
    platform::Debug::LogError("SCR_LevelData.GetLevel(" + std::to_string(idx) +
                              "): no levelsAsset on '" + gameObject().Name() + "'");
    return nullptr;
  }
  std::string error;
  auto level = levelsAsset->Level(idx, error);
  if (!level)
    platform::Debug::LogError("SCR_LevelData.GetLevel(" + std::to_string(idx) + "): " + error);
  return level;
}

int SCR_LevelData::GetLevelCount() {
  // Zero also means "not counted yet": an empty list is counted again at each call, while a
  // nonzero count stays even if the list changes later.
  if (levelCount == 0) {
    if (!levelsAsset) {
      platform::Debug::LogError("SCR_LevelData.GetLevelCount: no levelsAsset on '" +
                                gameObject().Name() + "'");
      return 0;
    }
    levelCount = static_cast<int>(levelsAsset->levelList.size());
  }
  return levelCount;
}

/*
 * Reads level templates on demand and releases those no longer needed. Ready asks whether an
 * entry's files have arrived, Prepare reads it ahead of play, Level returns it or explains the
 * failure, and KeepOnly frees the rest.
 */
#include "floor/levels_asset.h"

#include "platform/engine/content_fetch.h"

std::shared_ptr<platform::Template> SCR_LevelsAsset::Level(int idx, std::string& error) {
  const std::string entry = "field 'levelList[" + std::to_string(idx) + "]'";
  if (idx < 0 || static_cast<size_t>(idx) >= levelList.size()) {
    error = entry + ": no such level; the list holds " + std::to_string(levelList.size());
    return nullptr;
  }
  const auto& level = levelList[static_cast<size_t>(idx)];
  if (!level) {
    error = entry + ": no level template";
    return nullptr;
  }
  std::string fault;
  auto made = level->Get(&fault);
  if (!made) error = (AssetPath().empty() ? "" : AssetPath() + ": ") + entry + ": " + fault;
  return made;
}

bool SCR_LevelsAsset::Ready(int idx) const {
  // A missing entry counts as ready, so a caller does not wait forever and gets the error from
  // Level.
  if (idx < 0 || static_cast<size_t>(idx) >= levelList.size()) return true;
  const auto& level = levelList[static_cast<size_t>(idx)];
  // An already loaded template ends the test before ContentReady is asked.
  return !level || level->Loaded() || platform::ContentReady(level->AssetPath());
}

bool SCR_LevelsAsset::Prepare(int idx) {
  if (!Ready(idx)) return false;
  if (idx >= 0 && static_cast<size_t>(idx) < levelList.size())
    if (const auto& level = levelList[static_cast<size_t>(idx)]) static_cast<void>(level->Get());
  return true;
}

void SCR_LevelsAsset::KeepOnly(int played, int next) {
  for (size_t i = 0; i < levelList.size(); ++i) {
    const int at = static_cast<int>(i);
    // One template may stand in several entries; it is kept when any kept entry names it.
    if (!levelList[i] || at == played || at == next) continue;
    // Compares templates, not indices: if entries 0 and 5 share one and 5 is played, entry 0 must
    // not release it.
    const auto& kept = [&](int k) {
      return k >= 0 && static_cast<size_t>(k) < levelList.size() &&
             levelList[static_cast<size_t>(k)] == levelList[i];
    };
    if (!kept(played) && !kept(next)) levelList[i]->Release();
  }
}

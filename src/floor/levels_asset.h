#pragma once
// The authored list of level templates.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/reflection.h"
#include "platform/engine/template.h"

/// The level catalogue: level n (0-based) is entry n, shown to the player as level n + 1.
///
/// The list loads as paths: its length and order are known without reading a level, and each
/// level's template (with its pictures) is read when it is first asked for. The game screen
/// keeps the level in play and the one after it, and gives the others back.
class SCR_LevelsAsset : public platform::Asset {
 public:
  /// The level templates in play order, each read on first use.
  std::vector<std::shared_ptr<platform::DeferredTemplate>> levelList;

  /// Lists the fields for data loading.
  void Visit(platform::FieldVisitor& v) { v.Field("levelList", levelList); }

  /// Entry idx's template, read now if it was not yet; null when there is no such entry or it
  /// cannot be read, with an error naming the entry and the file.
  std::shared_ptr<platform::Template> Level(int idx, std::string& error);
  /// Whether entry idx's files are here to be read (the page fetches a level's files first: the
  /// first call starts that). True on the desktop, and for an entry there is not.
  bool Ready(int idx) const;
  /// Reads entry idx ahead of its use once its files are here; false while they are still on
  /// their way. A failure to read is left for Level to report when the entry is played.
  bool Prepare(int idx);
  /// Gives back every level read except entries `played` and `next`.
  void KeepOnly(int played, int next);
};

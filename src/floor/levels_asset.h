#pragma once
// The authored list of level templates.

#include <memory>
#include <vector>

#include "platform/engine/reflection.h"
#include "platform/engine/template.h"

/// The level catalogue: level n (0-based) is entry n, shown to the player as level n + 1.
class SCR_LevelsAsset : public platform::Asset {
 public:
  /// The level templates in play order.
  std::vector<std::shared_ptr<platform::Template>> levelList;

  /// Lists the fields for data loading.
  void Visit(platform::FieldVisitor& v) { v.Field("levelList", levelList); }
};

#pragma once
// Templates: detached object hierarchies that Instantiate copies into a scene. Objects of
// a template get no callbacks and are never found by searches.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/deferred.h"
#include "platform/engine/game_object.h"

namespace platform {

class Template : public Asset {
 public:
  Template() = default;
  ~Template() override;
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  /// The most objects one template file may hold: the game's largest scene has about a hundred,
  /// and a file of millions would take minutes to load and check.
  static constexpr std::size_t kMaxObjects = 10000;
  /// Makes an object of the template, under parent (or as a new root).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  /// The top-level objects, in creation order.
  const std::vector<GameObject*>& Roots() const { return roots_; }
  /// The first root, or null when empty.
  GameObject* Root() const { return roots_.empty() ? nullptr : roots_.front(); }
  /// Every object, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

 private:
  friend class Engine;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
};

/// A template read when it is first asked for (a level of the level list).
using DeferredTemplate = Deferred<Template>;

}  // namespace platform

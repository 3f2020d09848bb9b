/*
 * Builds detached object hierarchies: objects_ owns each object created, while roots_ only points
 * at those created without a parent.
 */
#include "platform/engine/template.h"

namespace platform {

Template::~Template() = default;

GameObject* Template::CreateObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(std::move(name), nullptr, nullptr);
  GameObject* raw = owned.get();
  objects_.push_back(std::move(owned));
  if (parent)
    raw->SetParentInternal(parent);
  else
    roots_.push_back(raw);
  return raw;
}

}  // namespace platform

#pragma once
// The menus' lists (levels, shop cards, the in-game eraser picker) are made of copies of one
// entry template under the list's content.

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/template.h"
#include "platform/engine/transform.h"

/// Instantiates a list entry under `content` and returns its component T; null, with
/// `missing` logged as an error, when the copy has none.
template <class T>
T* InstantiateListEntry(const platform::Template& entry, platform::Transform* content,
                        const std::string& missing) {
  platform::GameObject* made = platform::Engine::Current().Instantiate(entry, content);
  T* component = made ? made->GetComponent<T>() : nullptr;
  if (!component) platform::Debug::LogError(missing);
  return component;
}

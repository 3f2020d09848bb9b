#pragma once
// Scene objects: a name, a tag, an active flag, a place in the hierarchy, a transform
// and components. Objects live in a scene (owned by the engine) or in a template
// (owned by it, detached: no callbacks, never found by searches).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "platform/engine/type_cast.h"

namespace platform {

class Engine;
class Scene;

class GameObject : public Object {
 public:
  /// Use Engine::CreateObject / Template::CreateObject rather than this.
  GameObject(std::string name, Engine* engine, Scene* scene);
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void Name(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void Tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void Layer(int layer) { layer_ = layer; }

  /// The object's own flag.
  bool ActiveSelf() const { return activeSelf_; }
  /// Active itself and every parent active too.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates; children follow through ActiveInHierarchy.
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  GameObject* Parent() const { return parent_; }
  const std::vector<GameObject*>& Children() const { return children_; }
  /// The engine the object lives in; null for template objects.
  Engine* GetEngine() const { return engine_; }
  Scene* GetScene() const { return scene_; }

  /// Adds a component. On a live active object, Awake and OnEnable run before this
  /// returns. A Transform subtype replaces the object's transform, keeping placement.
  template <class T>
  T* AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  /// Adds a component made elsewhere (by the registry, say).
  Component* AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  /// The first live component of type T on this object.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = TypeCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
  }
  /// Adds the live components of type T to out (searches over many objects).
  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = TypeCast<T>(c.get())) out.push_back(t);
  }
  /// On this object or its descendants, depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
      if (child->IsAlive())
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// On this object or its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  /// Every component, in the order they were added (the transform first).
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Template;
  friend class Behaviour;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>())
      out.push_back(t);
    for (GameObject* child : children_)
      if (child->IsAlive()) child->CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component);
  void SetParentInternal(GameObject* parent, int index = -1);
  /// Recomputes ActiveInHierarchy here and below, running the callbacks of the change.
  void RefreshActive();
  void CollectActiveChanges(std::vector<GameObject*>& changed);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the object joins a live parent or scene
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  Engine* engine_ = nullptr;
  Scene* scene_ = nullptr;
  uint64_t sequence_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

namespace detail {
template <class T>
Object* ResolveOn(GameObject& go, int index) {
  if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
    return index == 0 ? &go : nullptr;
  } else {
    auto all = go.GetComponents<T>();
    return index >= 0 && index < static_cast<int>(all.size()) ? all[index] : nullptr;
  }
}
}  // namespace detail

}  // namespace platform

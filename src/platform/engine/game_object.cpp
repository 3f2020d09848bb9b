/*
 * Builds an object around its transform, links it into the hierarchy and works out which objects
 * are active. Attach keeps the transform in the first slot of components_, with transform_
 * pointing at it. A change of parent or of the active flag ends in RefreshActive, which updates
 * the cached flags of the subtree and then tells the engine about the changed objects. Objects
 * without an engine keep the same links but run no callbacks.
 */
#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace platform {

GameObject::GameObject(std::string name, Engine* engine, Scene* scene)
    : name_(std::move(name)), engine_(engine), scene_(scene) {
  // Stored directly rather than through Attach, which reads the placement of an existing
  // transform.
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  for (auto& c : components_)
    c->MarkDestroyed();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  if (auto* t = dynamic_cast<Transform*>(component.get())) {
    // A transform subtype replaces the plain one, keeping the placement.
    t->LocalPosition(transform_->LocalPosition());
    t->LocalRotation(transform_->LocalRotation());
    t->LocalScale(transform_->LocalScale());
    components_.front()->MarkDestroyed();
    // A caller may still hold the old transform (a callback that added the rectangle):
    // the engine frees it at the end of the frame.
    if (engine_) engine_->retired_.push_back(std::move(components_.front()));
    // Without an engine to retire it to, the old transform is freed by this assignment, so its
    // placement has to be copied before.
    components_.front() = std::move(component);
    transform_ = t;
    return;
  }
  Component& added = *component;
  components_.push_back(std::move(component));
  if (engine_) engine_->OnComponentAttached(added);
}

void GameObject::SetParentInternal(GameObject* parent, int index) {
  if (parent == parent_) return;
  // Starting at the new parent itself also catches parent == this. With A over B over C, putting A
  // under C visits C, B, then A, and is refused before any link changes.
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) {
      Debug::LogError("Cannot parent '" + name_ + "' under its own descendant '" + parent->name_ +
                      "'");
      return;
    }
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) {
    auto& siblings = parent_->children_;
    if (index < 0 || index > static_cast<int>(siblings.size()))
      siblings.push_back(this);
    else
      siblings.insert(siblings.begin() + index, this);
    if (scene_ != parent_->scene_) {
      // Children live in their root's scene.
      std::vector<GameObject*> stack{this};
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_ = parent_->scene_;
        for (GameObject* c : o->children_)
          stack.push_back(c);
      }
    }
  }
  // Runs last, so callbacks see the new parent, sibling order and scene.
  RefreshActive();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::RefreshActive() {
  // Set every flag of the subtree first, so the callbacks see the final state.
  std::vector<GameObject*> changed;
  CollectActiveChanges(changed);
  if (!engine_) return;
  Engine::CreationScope creation(*engine_);
  // A callback may destroy an object later in the list, so each is checked just before its own
  // call.
  for (GameObject* o : changed)
    if (o->IsAlive()) engine_->OnActiveChanged(*o, o->activeInHierarchy_);
}

void GameObject::CollectActiveChanges(std::vector<GameObject*>& changed) {
  bool now =
      activeSelf_ && IsAlive() && (parent_ ? parent_->activeInHierarchy_ : engine_ != nullptr);
  // Children depend on their own state and this flag, so when it is unchanged the walk can stop
  // here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  changed.push_back(this);
  for (GameObject* child : children_)
    child->CollectActiveChanges(changed);
}

}  // namespace platform

/*
 * Runs the life of scene objects: creation, callbacks, routines, frames, scene changes and
 * destruction. New behaviours are registered in a sorted dispatch list, woken, enabled and queued
 * for Start, and each frame calls them from that list. Destroy only marks and queues objects;
 * FlushDestroyed frees them after the frame, so pointers in use during a callback stay valid.
 * Scene changes wait for the same point, and Lock marks the times when they may not happen at
 * once. CreationScope counts nested creations so that queued actions run after the outermost one.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/log.h"
#include "platform/engine/scene_data.h"

namespace platform {

namespace {
Engine* currentEngine = nullptr;
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
}  // namespace

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(const Options& options)
    : assets_(options.contentRoot),
      clock_(std::make_unique<FixedFrameClock>()),
      activeScene_(std::make_unique<Scene>("")),
      persistentScene_(std::make_unique<Scene>(kPersistentSceneName)) {
  screen_.width = options.screenWidth;
  screen_.height = options.screenHeight;
  RegisterEngineTypes(ComponentRegistry::Global());
  RegisterDataLoaders(assets_);
  // Engines can nest: the newest becomes current, and its destructor brings back the one before
  // it.
  previous_ = currentEngine;
  currentEngine = this;
}

Engine::~Engine() {
  // Tear down without callbacks into a half-destroyed engine: routines first, then
  // every object (OnDisable / OnDestroy still run), then the systems.
  for (auto& r : routines_) {
    // Handles held elsewhere share this status, so they see the routine as finished after its
    // frame is gone.
    r.status->finished = true;
    r.handle.destroy();
  }
  routines_.clear();
  // Roots are enough, since Destroy marks the whole subtree. Objects of the persistent scene are
  // included here, unlike in a scene change.
  for (auto& o : objects_)
    if (o->IsAlive() && !o->Parent()) Destroy(o.get());
  FlushDestroyed();
  objects_.clear();
  systems_.clear();
  // If another engine has become current meanwhile, it stays current.
  if (currentEngine == this) currentEngine = previous_;
}

Engine& Engine::Current() {
  if (!currentEngine) {
    std::fputs("fatal: no engine is running\n", stderr);
    std::abort();
  }
  return *currentEngine;
}

Engine* Engine::CurrentOrNull() {
  return currentEngine;
}

// --- objects -----------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(std::move(name), this, activeScene_.get());
  GameObject* raw = owned.get();
  raw->sequence_ = ++nextSequence_;
  objects_.push_back(std::move(owned));
  if (parent)
    raw->SetParentInternal(&parent->gameObject());
  else
    raw->RefreshActive();
  return raw;
}

void Engine::Guarded(const Behaviour& target, const char* callback,
                     const std::function<void()>& fn) {
  // While the lock is held LoadSceneNow refuses to run, so a callback can't free the objects its
  // callers are using. An exception is logged and ends here, so the other behaviours still get
  // their turn.
  Lock lock(*this);
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Exception in ") + target.TypeName() + "." + callback + " on '" +
                    target.gameObject().Name() + "': " + e.what());
  } catch (...) {
    Debug::LogError(std::string("Exception in ") + target.TypeName() + "." + callback + " on '" +
                    target.gameObject().Name() + "'");
  }
}

void Engine::Register(Behaviour& b) {
  if (b.registered_) return;
  b.registered_ = true;
  b.sequence_ = ++nextSequence_;
  // The order must be set before the search below, which sorts by it. An unregistered type keeps
  // order 0.
  if (const ComponentType* type = ComponentRegistry::Global().Find(std::type_index(typeid(b))))
    b.executionOrder_ = type->executionOrder;
  // The list stays sorted by execution order, then by creation. With entries (0, #3) and (10, #1),
  // a new (0, #5) goes between them.
  auto pos = std::upper_bound(behaviours_.begin(), behaviours_.end(), &b,
                              [](const Behaviour* a, const Behaviour* c) {
                                if (a->executionOrder_ != c->executionOrder_)
                                  return a->executionOrder_ < c->executionOrder_;
                                return a->sequence_ < c->sequence_;
                              });
  behaviours_.insert(pos, &b);
}

void Engine::Awaken(Behaviour& b) {
  if (b.awoken_ || !b.IsAlive()) return;
  // Set before the call, so an Awake that switches its own object off and on doesn't run twice. An
  // Awake that throws isn't tried again.
  b.awoken_ = true;
  Guarded(b, "Awake", [&] { b.Awake(); });
}

void Engine::EnableCallbacks(Behaviour& b) {
  // Several paths lead here, such as attaching, activating and enabling; enabledCalled_ keeps
  // OnEnable and OnDisable strictly paired.
  if (b.enabledCalled_ || !b.IsAlive() || !b.enabled_ || !b.gameObject().ActiveInHierarchy())
    return;
  b.enabledCalled_ = true;
  Guarded(b, "OnEnable", [&] { b.OnEnable(); });
  // A behaviour switched off and on before its Start is queued twice; RunStarts skips the second
  // entry because started_ is then set.
  if (!b.started_) pendingStart_.push_back(&b);
}

void Engine::DisableCallbacks(Behaviour& b) {
  if (!b.enabledCalled_) return;
  b.enabledCalled_ = false;
  Guarded(b, "OnDisable", [&] { b.OnDisable(); });
}

void Engine::OnComponentAttached(Component& component) {
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (!b) return;
  Register(*b);
  if (b->gameObject().ActiveInHierarchy()) {
    // The scope holds back AfterCreation actions until both Awake and OnEnable have run.
    CreationScope creation(*this);
    Awaken(*b);
    EnableCallbacks(*b);
  }
}

void Engine::OnActiveChanged(GameObject& object, bool nowActive) {
  // Goes by index because a callback may add components, which can move the list's storage.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(object.components_[i].get());
    if (!b || !b->registered_) continue;
    if (nowActive) {
      Awaken(*b);
      // Awake may have deactivated the object again, so its state is read anew.
      if (object.ActiveInHierarchy()) EnableCallbacks(*b);
    } else {
      DisableCallbacks(*b);
      StopRoutines(*b);  // routines end when their object is deactivated
    }
  }
}

void Engine::OnBehaviourEnabled(Behaviour& b, bool enabled) {
  if (!b.registered_ || !b.gameObject().ActiveInHierarchy()) return;
  if (enabled) {
    CreationScope creation(*this);
    Awaken(b);
    EnableCallbacks(b);
  } else {
    // Routines go on here: switching a behaviour off doesn't end them, while deactivating its
    // object does.
    DisableCallbacks(b);
  }
}

void Engine::Destroy(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // Template objects belong to no engine, so there is no queue or object list here to remove
    // them from.
    if (!go->engine_) {
      Debug::LogError("Destroy: '" + go->Name() + "' is a template object");
      return;
    }
    // The whole subtree stops being alive at once, so lookups skip it and a second Destroy does
    // nothing, but the memory stays until FlushDestroyed.
    MarkDestroyed(*go);
    destroyQueue_.push_back(go);
    return;
  }
  if (auto* t = dynamic_cast<Transform*>(object)) {
    Debug::LogError("Destroy: the transform of '" + t->gameObject().Name() +
                    "' cannot be destroyed; destroy the object");
    return;
  }
  object->MarkDestroyed();
  destroyQueue_.push_back(object);
}

void Engine::MarkDestroyed(GameObject& object) {
  object.MarkDestroyed();
  for (auto& c : object.components_)
    c->MarkDestroyed();
  for (GameObject* child : object.children_)
    MarkDestroyed(*child);
}

void Engine::FlushDestroyed() {
  Lock lock(*this);
  // Destruction callbacks may destroy more; keep going until nothing is queued.
  for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
    std::vector<Object*> queue;
    // Swapping leaves the member queue empty for whatever the callbacks destroy; that is handled
    // in the next round. Anything left after 64 rounds stays queued for the next flush.
    queue.swap(destroyQueue_);
    std::unordered_set<GameObject*> freed;
    for (Object* o : queue) {
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        // Callbacks for the whole subtree, parents first.
        std::vector<GameObject*> subtree{go};
        // The list grows while it is walked, which puts each parent before its children.
        for (size_t i = 0; i < subtree.size(); ++i)
          for (GameObject* c : subtree[i]->children_)
            subtree.push_back(c);
        for (GameObject* g : subtree)
          for (auto& c : g->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) RunDestroyCallbacks(*b);
        // When a child and then its parent are destroyed in one frame, both are queued. Only the
        // parent is freed here, and it takes the child along, so the child isn't freed twice.
        if (go->parent_ && !go->parent_->IsAlive()) continue;  // freed with its parent
        freed.insert(go);
      } else {
        auto* c = static_cast<Component*>(o);
        GameObject& owner = c->gameObject();
        if (auto* b = dynamic_cast<Behaviour*>(c)) RunDestroyCallbacks(*b);
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), c),
                          behaviours_.end());
        auto& list = owner.components_;
        // If the owner is destroyed too, the component is left in its list and freed together with
        // it.
        if (owner.IsAlive())
          list.erase(
              std::remove_if(list.begin(), list.end(),
                             [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
              list.end());
      }
    }
    if (!freed.empty()) {
      // This must come before FreeObject: the test reads each behaviour, and pointers left in the
      // list would dangle afterwards.
      behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                       [](Behaviour* b) { return !b->registered_; }),
                        behaviours_.end());
      for (GameObject* go : freed)
        FreeObject(go);
    }
  }
  // Behaviours destroyed before their first frame leave empty references behind, which are dropped
  // here.
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                     [](const Ref<Behaviour>& r) { return !r; }),
                      pendingStart_.end());
  retired_.clear();
}

void Engine::RunDestroyCallbacks(Behaviour& b) {
  // A child queued on its own and again under its parent is visited twice; the cleared flag makes
  // the second visit do nothing.
  if (!b.registered_) return;  // already done, or never live
  StopRoutines(b);
  DisableCallbacks(b);
  // OnDestroy is the counterpart of Awake, so an object that was never active gets neither.
  if (b.awoken_) Guarded(b, "OnDestroy", [&] { b.OnDestroy(); });
  b.registered_ = false;
}

void Engine::FreeObject(GameObject* root) {
  // The parent may live on, so it must lose its pointer to this child before the child is freed.
  if (root->parent_) {
    auto& siblings = root->parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), root), siblings.end());
    root->parent_ = nullptr;
  }
  // The engine owns all objects in one flat list, so freeing a root doesn't free its children. The
  // subtree is collected first and then erased in a single pass.
  std::unordered_set<GameObject*> doomed;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    doomed.insert(g);
    for (GameObject* c : g->children_)
      stack.push_back(c);
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [&](const std::unique_ptr<GameObject>& p) {
                                  return doomed.count(p.get()) > 0;
                                }),
                 objects_.end());
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!IsAlive(object) || object->engine_ != this) return;
  if (object->parent_) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects: '" + object->Name() + "'");
    return;
  }
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // UnloadActiveScene destroys only roots of the active scene, so moving the subtree to the
    // persistent scene is what keeps it.
    g->scene_ = persistentScene_.get();
    for (GameObject* c : g->children_)
      stack.push_back(c);
  }
}

GameObject* Engine::Find(std::string_view name) const {
  // For "Canvas/Panel/Title" the head is "Canvas" and the rest, "Panel/Title", is looked up below
  // it. Without a slash the head is the whole name.
  size_t slash = name.find('/');
  std::string_view head = name.substr(0, slash);
  for (const auto& o : objects_) {
    if (!o->IsAlive() || !o->ActiveInHierarchy() || o->Name() != head) continue;
    if (slash == std::string_view::npos) return o.get();
    // If the rest of the path isn't found here, the search goes on with the next object of the
    // same name.
    if (Transform* t = o->transform().Find(name.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->IsAlive() && o->ActiveInHierarchy() && o->CompareTag(tag)) return o.get();
  return nullptr;
}

// Unlike the Find methods, this includes inactive objects. The pointers are not owning and last
// only until the objects are freed.
std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o->IsAlive()) out.push_back(o.get());
  return out;
}

// --- instantiate ---------------------------------------------------------------------------

std::optional<CloneResult> Engine::CloneForInstantiate(const GameObject& original) {
  if (!original.IsAlive()) {
    Debug::LogError("Instantiate: the original object is destroyed");
    return std::nullopt;
  }
  std::string error;
  // The clone still belongs to no engine, so a failure here leaves the running scene untouched.
  CloneResult clone = CloneHierarchy(original, error);
  if (!clone.root) {
    Debug::LogError("Instantiate '" + original.Name() + "': " + error);
    return std::nullopt;
  }
  return clone;
}

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
  std::optional<CloneResult> clone = CloneForInstantiate(original);
  if (!clone) return nullptr;
  // The placement is set before Adopt, so Awake already sees the copy where it belongs. With a
  // parent, the copy's local placement is left as cloned.
  if (!parent) {
    // A copy of a live object keeps its world placement.
    clone->root->transform().LocalPosition(original.transform().Position());
    clone->root->transform().LocalRotation(original.transform().Rotation());
  }
  return Adopt(std::move(clone->objects), clone->root, parent);
}

GameObject* Engine::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                                Transform* parent) {
  std::optional<CloneResult> clone = CloneForInstantiate(original);
  if (!clone) return nullptr;
  // The placement is in world space, also under a parent.
  Transform& t = clone->root->transform();
  if (parent) {
    t.LocalPosition(parent->InverseTransformPoint(position));
    // World rotation is the parent's rotation times the local one, so the parent's is undone
    // first. Under a parent turned 90 degrees, asking for 90 degrees about the same axis gives a
    // local rotation of none.
    t.LocalRotation(parent->Rotation().Inverse() * rotation);
  } else {
    t.LocalPosition(position);
    t.LocalRotation(rotation);
  }
  return Adopt(std::move(clone->objects), clone->root, parent);
}

GameObject* Engine::Instantiate(const Template& original, Transform* parent) {
  if (!original.Root()) {
    Debug::LogError("Instantiate: the template '" + original.AssetPath() + "' is empty");
    return nullptr;
  }
  return Instantiate(*original.Root(), parent);
}

GameObject* Engine::Adopt(std::vector<std::unique_ptr<GameObject>> objects, GameObject* root,
                          Transform* parent) {
  AdoptAsleep(std::move(objects), parent);
  CreationScope creation(*this);
  if (parent) {
    // Attach without waking yet: the whole copy wakes below, Awake before OnEnable order.
    root->parent_ = &parent->gameObject();
    parent->gameObject().children_.push_back(root);
  }
  WakeHierarchy(*root);
  // The copy may destroy itself while waking; the caller then gets null instead of a dying object.
  return root->IsAlive() ? root : nullptr;
}

void Engine::AdoptAsleep(std::vector<std::unique_ptr<GameObject>> objects, Transform* parent) {
  // A copy joins its parent's scene, so one made under a persistent object outlives a scene change
  // with it.
  Scene* scene = parent ? parent->gameObject().scene_ : activeScene_.get();
  for (auto& o : objects) {
    o->engine_ = this;
    o->scene_ = scene;
    // Numbers follow the order of the cloned objects, and Register numbers their behaviours in the
    // same order, which settles ties in execution order.
    o->sequence_ = ++nextSequence_;
    // Every object starts out inactive, so that waking the hierarchy is a real change of state and
    // no callback runs before all objects are registered.
    o->activeInHierarchy_ = false;
    for (auto& c : o->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) Register(*b);
  }
  for (auto& o : objects)
    objects_.push_back(std::move(o));
}

void Engine::WakeHierarchy(GameObject& root) {
  root.RefreshActive();
}

Engine::CreationScope::CreationScope(Engine& engine) : engine_(engine) {
  ++engine_.creationDepth_;
}

Engine::CreationScope::~CreationScope() {
  // Only the outermost scope runs the queue. An Instantiate inside an Awake of a scene load takes
  // the depth from 1 to 2 and back to 1, so its actions wait for the whole scene.
  if (--engine_.creationDepth_ == 0) engine_.RunAfterCreation();
}

void Engine::AfterCreation(Behaviour& owner, std::function<void()> action) {
  afterCreation_.push_back({&owner, std::move(action)});
  // Outside any creation there is nothing to wait for, so the action runs at once.
  if (creationDepth_ == 0) RunAfterCreation();
}

void Engine::RunAfterCreation() {
  // An action may create more (and so queue more): the depth stays above zero so those
  // join this pass instead of starting one of their own.
  ++creationDepth_;
  for (size_t i = 0; i < afterCreation_.size(); ++i) {
    // Moved out before it runs, because an action may queue more and so move the list's storage.
    // The index loop picks up those new entries as well.
    CreationAction entry = std::move(afterCreation_[i]);
    // The action is dropped if its owner was destroyed before its turn.
    if (Behaviour* owner = entry.owner.Get())
      Guarded(*owner, "after creation", [&] { entry.action(); });
  }
  afterCreation_.clear();
  --creationDepth_;
}

// --- scenes --------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  sceneBuilders_[std::move(name)] = std::move(builder);
}

void Engine::RegisterSceneFile(std::string name, std::string path) {
  // The path is also kept by name so that ChangeScene can check the file before it unloads
  // anything. It is copied here because the next statement moves both strings.
  sceneFiles_[name] = path;
  RegisterScene(std::move(name), [path = std::move(path)](Engine& engine, std::string& error) {
    std::shared_ptr<Template> data = LoadTemplateFile(engine.Assets(), path, error);
    if (!data) return false;
    engine.InstantiateScene(*data);
    return true;
  });
}

bool Engine::HasScene(std::string_view name) const {
  return sceneBuilders_.count(std::string(name)) > 0;
}

std::vector<std::string> Engine::SceneNames() const {
  std::vector<std::string> names;
  names.reserve(sceneBuilders_.size());
  for (const auto& [name, builder] : sceneBuilders_)
    names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

void Engine::LoadScene(std::string name) {
  if (!HasScene(name)) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded: it is not registered");
    return;
  }
  // Only the name is noted; Step makes the change after the frame. Of several requests in one
  // frame the last wins, and an unknown name leaves an earlier request in place.
  pendingScene_ = std::move(name);
}

void Engine::InstantiateScene(const Template& data) {
  std::string error;
  CloneResult clone = CloneHierarchies(data.Roots(), error);
  if (!error.empty()) {
    Debug::LogError("Scene data '" + data.AssetPath() + "': " + error);
    return;
  }
  std::vector<GameObject*> roots = clone.roots;
  // All roots are adopted before any is woken, so an Awake can already reach objects of the other
  // roots through its references.
  AdoptAsleep(std::move(clone.objects), nullptr);
  CreationScope creation(*this);  // what plays on creation waits for every root's Awake
  // The Awake of an earlier root may have destroyed a later one. Its memory is still valid, since
  // freeing waits for a flush.
  for (GameObject* root : roots)
    if (root->IsAlive()) WakeHierarchy(*root);
}

void Engine::UnloadActiveScene() {
  // Destroy only marks and queues, so the list doesn't lose objects while it is walked. Children
  // go with their roots.
  for (auto& o : objects_)
    if (o->IsAlive() && !o->parent_ && o->scene_ == activeScene_.get()) Destroy(o.get());
  FlushDestroyed();
}

bool Engine::LoadSceneNow(const std::string& name, std::string* error) {
  if (IsLocked()) {
    // Unloading now would free objects that the frame or a caller is still using.
    std::string err =
        "LoadSceneNow was called during a frame step or a callback; LoadScene loads it at the "
        "end of the frame";
    Debug::LogError("Scene '" + name + "' couldn't be loaded now: " + err);
    if (error) *error = err;
    return false;
  }
  return ChangeScene(name, error);
}

bool Engine::ChangeScene(const std::string& name, std::string* error) {
  auto it = sceneBuilders_.find(name);
  std::string err;
  if (it == sceneBuilders_.end()) {
    err = "scene '" + name + "' is not registered";
  } else if (auto file = sceneFiles_.find(name);
             file != sceneFiles_.end() && !LoadTemplateFile(assets_, file->second, err)) {
    // A scene file with errors loads nothing, and the current scene stays.
  } else {
    // From here the old scene is gone, so a builder that fails later doesn't bring it back. That
    // is why a scene file is checked above.
    UnloadActiveScene();
    activeScene_->name_ = name;
    Lock lock(*this);
    // Declared after the lock, so it ends first and the queued actions still run under the lock.
    CreationScope creation(*this);  // every object of the scene wakes before any plays
    if (it->second(*this, err)) {
      Debug::Log("Scene '" + name + "' loaded");
      return true;
    }
    if (err.empty()) err = "scene '" + name + "' failed to build";
  }
  Debug::LogError("Scene '" + name + "' couldn't be loaded: " + err);
  if (error) *error = err;
  return false;
}

// --- routines ------------------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Behaviour& owner, Routine routine) {
  // The engine now owns the coroutine frame and must destroy it, either below or once the routine
  // has finished.
  Routine::Handle h = routine.Release();
  if (!h) return {};
  h.promise().owner = &owner;
  auto status = std::make_shared<RoutineStatus>();
  status->id = ++nextRoutineId_;
  // Run up to the first wait.
  {
    Lock lock(*this);
    h.resume();
  }
  // The exception was stored in the promise, so it is thrown again here just to read its message.
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Exception in routine of ") + owner.TypeName() + ": " + e.what());
    } catch (...) {
      Debug::LogError("Exception in routine of " + owner.TypeName());
    }
  }
  // A routine that never waits is freed at once and never enters the list.
  if (h.done()) {
    status->finished = true;
    h.destroy();
    return RoutineHandle(status);
  }
  routines_.push_back({&owner, h, status});
  return RoutineHandle(status);
}

void Engine::StopRoutine(const RoutineHandle& handle) {
  if (!handle.Status()) return;
  // Only marks the entry; ResumeRoutines frees the frame later. So a running routine can be
  // stopped, even by itself, without its frame vanishing under it.
  for (auto& r : routines_)
    if (r.status == handle.Status()) r.status->finished = true;
}

void Engine::StopRoutines(const Behaviour& owner) {
  // Entries whose owner no longer exists are ended along the way.
  for (auto& r : routines_)
    if (r.owner.Get() == &owner || !r.owner) r.status->finished = true;
}

size_t Engine::RunningRoutineCount() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(),
                    [](const RoutineEntry& r) { return !r.status->finished; }));
}

// Each pass of the frame calls this with its own kind and resumes the routines whose wait ends
// there. Timed and conditional waits have no pass of their own and are checked in the NextFrame
// pass.
void Engine::ResumeRoutines(WaitKind kind) {
  size_t count = routines_.size();  // routines started during this pass wait for the next
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    RoutineEntry& r = routines_[i];
    if (r.status->finished) continue;
    Behaviour* owner = r.owner.Get();
    if (!owner || !owner->gameObject().ActiveInHierarchy()) {
      r.status->finished = true;  // its owner is gone: it never resumes
      continue;
    }
    RoutineWait& wait = r.handle.promise().wait;
    // The frame-paced waits never resume in the frame that began them (a wait begun in
    // Start, Update or FixedUpdate would otherwise end after this very Update).
    const bool laterFrame = time_.frameCount > wait.frame;
    bool due = false;
    switch (wait.kind) {
      case WaitKind::NextFrame:
        due = kind == WaitKind::NextFrame && laterFrame;
        break;
      case WaitKind::EndOfFrame:
        // No later frame is needed here: an end-of-frame wait begun in Update ends in the same
        // frame.
        due = kind == WaitKind::EndOfFrame;
        break;
      case WaitKind::PhysicsStep:
        due = kind == WaitKind::PhysicsStep;
        break;
      case WaitKind::Seconds:
        // Ends in the first later frame at or past the time: with until = 2.0 and frames at 1.98
        // and 2.01, it resumes at 2.01. Scaled time stands still at time scale 0, while
        // RealSeconds goes on.
        due = kind == WaitKind::NextFrame && laterFrame && time_.time >= wait.until;
        break;
      case WaitKind::RealSeconds:
        due = kind == WaitKind::NextFrame && laterFrame && time_.unscaledTime >= wait.until;
        break;
      case WaitKind::Until:
        if (kind == WaitKind::NextFrame && laterFrame) {
          bool met = false;
          // A condition that throws is logged and counts as not met, so it is asked again next
          // frame. A missing condition counts as met.
          Guarded(*owner, "routine condition", [&] { met = !wait.condition || wait.condition(); });
          due = met;
        }
        break;
      case WaitKind::None:
        due = true;
        break;
    }
    if (!due) continue;
    Routine::Handle h = r.handle;
    std::shared_ptr<RoutineStatus> status = r.status;  // r may move while resuming
    // Cleared before resuming, because the routine sets its next wait while it runs and clearing
    // afterwards would erase it.
    h.promise().wait = {};
    h.resume();
    if (h.promise().error) {
      h.promise().error = nullptr;
      Debug::LogError("Exception in routine of " + owner->TypeName());
      status->finished = true;
    }
    if (h.done()) status->finished = true;
  }
  // Free the frames of finished routines.
  auto end = std::remove_if(routines_.begin(), routines_.end(), [](RoutineEntry& r) {
    if (!r.status->finished) return false;
    // Finished entries are destroyed only here, after the pass, when none of its routines is
    // running.
    r.handle.destroy();
    return true;
  });
  routines_.erase(end, routines_.end());
}

// --- the frame -----------------------------------------------------------------------------

void Engine::ForEachActive(const std::function<void(Behaviour&)>& fn, const char* callback) {
  // Callbacks may register behaviours and so change the sorted list; walking a copy keeps the loop
  // valid. Those added now are first called in a later dispatch.
  dispatch_.assign(behaviours_.begin(), behaviours_.end());
  for (Behaviour* b : dispatch_) {
    // Checked at each turn, since an earlier callback may have destroyed or disabled this one.
    // Requiring started_ keeps every step callback after Start.
    if (!b->registered_ || !b->IsAlive() || !b->started_ || !b->enabled_ ||
        !b->gameObject().ActiveInHierarchy())
      continue;
    Guarded(*b, callback, [&] { fn(*b); });
  }
}

void Engine::RunStarts() {
  // Behaviours made while Start runs also start in this frame.
  for (int round = 0; round < 16 && !pendingStart_.empty(); ++round) {
    std::vector<Ref<Behaviour>> batch;
    // Behaviours enabled during these Starts go into the emptied queue and make up the next round.
    // Whatever is left after 16 rounds waits for the next frame.
    batch.swap(pendingStart_);
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
                       // Empty references sort to the back, which also keeps the comparison
                       // consistent when both sides are empty.
                       if (!a || !b) return static_cast<bool>(a) && !b;
                       if (a->executionOrder_ != b->executionOrder_)
                         return a->executionOrder_ < b->executionOrder_;
                       return a->sequence_ < b->sequence_;
                     });
    for (const Ref<Behaviour>& ref : batch) {
      Behaviour* b = ref.Get();
      if (!b || b->started_) continue;
      // Dropping the entry is fine, because EnableCallbacks queues it again when it is next
      // enabled.
      if (!b->enabled_ || !b->gameObject().ActiveInHierarchy()) continue;  // starts when enabled
      b->started_ = true;
      Guarded(*b, "Start", [&] { b->Start(); });
    }
  }
}

void Engine::Step() {
  Step(clock_->NextFrameSeconds());
}

void Engine::Step(float unscaledSeconds) {
  {
    Lock lock(*this);
    RunFrame(unscaledSeconds);
  }
  // The safe point: nothing of the frame is running any more.
  FlushDestroyed();
  if (!pendingScene_.empty()) {
    std::string name;
    // Emptied before the change, so a LoadScene called while the new scene wakes is kept for the
    // end of the next step.
    name.swap(pendingScene_);
    // A scene that fails to load is logged by ChangeScene and the current one stays.
    static_cast<void>(ChangeScene(name, nullptr));
  }
  for (auto& s : systems_)
    s->AfterFrame();
}

void Engine::RunFrame(float unscaledSeconds) {
  time_.frameCount += 1;
  time_.unscaledDeltaTime = unscaledSeconds;
  // Scaled time drives physics and Seconds waits. At time scale 0 both stand still while Update
  // still runs every frame.
  time_.deltaTime = unscaledSeconds * time_.timeScale;
  time_.unscaledTime += unscaledSeconds;
  time_.time += time_.deltaTime;

  if (inputSource_)
    inputSource_->Poll(input_);
  else
    input_.ClearFrameEvents();
  for (auto& s : systems_)
    s->BeforeFrame();

  // Physics steps due by now, on scaled time.
  int steps = 0;
  // With a step of 0.02 and time at 0.05, steps run at 0.02 and 0.04, and the rest carries over.
  // The small margin keeps rounding from delaying a step that is just due.
  while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9 &&
         steps < time_.maxPhysicsStepsPerFrame) {
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    ForEachActive([](Behaviour& b) { b.FixedUpdate(); }, "FixedUpdate");
    for (auto& s : systems_)
      s->PhysicsStep(time_.fixedDeltaTime);
    time_.inFixedStep = false;
    ResumeRoutines(WaitKind::PhysicsStep);
    ++steps;
  }
  // After a long frame the backlog is dropped, or each frame would owe more steps than the last.
  // With a step of 0.02 and a limit of 5, a jump from 0 to 1.0 runs to 0.1, then fixedTime moves
  // on to 0.98.
  if (steps == time_.maxPhysicsStepsPerFrame)
    time_.fixedTime = std::max(time_.fixedTime, time_.time - time_.fixedDeltaTime);

  // Runs after the physics steps, so a new behaviour gets its first FixedUpdate in a later frame,
  // and one made in Update starts in the next frame.
  RunStarts();
  ForEachActive([](Behaviour& b) { b.Update(); }, "Update");
  ResumeRoutines(WaitKind::NextFrame);
  ForEachActive([](Behaviour& b) { b.LateUpdate(); }, "LateUpdate");
  for (auto& s : systems_)
    s->Render();
  // Runs after rendering, so routines waiting for the end of the frame see it drawn.
  ResumeRoutines(WaitKind::EndOfFrame);
}

// --- helpers on the current engine -----------------------------------------------------------

void Destroy(Object* object) {
  // Does nothing when no engine is running, while the other helpers go through Current, which
  // aborts then.
  if (Engine* e = Engine::CurrentOrNull()) e->Destroy(object);
}
GameObject* Instantiate(const GameObject& original, Transform* parent) {
  return Engine::Current().Instantiate(original, parent);
}
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  return Engine::Current().Instantiate(original, position, rotation, parent);
}
GameObject* Instantiate(const Template& original, Transform* parent) {
  return Engine::Current().Instantiate(original, parent);
}
void DontDestroyOnLoad(GameObject* object) {
  Engine::Current().DontDestroyOnLoad(object);
}

namespace SceneManager {
void LoadScene(const std::string& name) {
  Engine::Current().LoadScene(name);
}
const std::string& ActiveSceneName() {
  return Engine::Current().ActiveSceneName();
}
}  // namespace SceneManager

}  // namespace platform

#pragma once
// The engine: owns the scene objects, runs their callbacks and routines in the frame
// order, loads scenes and instantiates templates. One engine is current at a time (the
// newest alive); the static helpers (Time, Input, Screen, Destroy, FindObjectOfType …)
// act on it.
//
// Frame order of Step():
//   input snapshot → due physics steps (each: FixedUpdate, systems' physics step with
//   trigger callbacks, routines waiting for a physics step) → Start → Update → routines
//   waiting for the next frame, seconds or a condition → LateUpdate → systems' render →
//   routines waiting for the end of the frame → deferred destruction → pending scene load.
//
// Nothing a callback asks for frees what the frame is walking: while a step, a callback,
// a routine, a destruction pass or a scene build runs, the engine is locked (IsLocked).
// Then Destroy and LoadScene wait for the end of the frame, Instantiate copies at once (the
// copy is awake and usable when it returns, and starts before its first Update), and
// LoadSceneNow is refused with an error line, since it could not keep its promise.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_data.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"

namespace platform {

/// A scene: a name and its objects (those whose scene it is).
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

 private:
  friend class Engine;
  std::string name_;
};

/// A part of the platform hooked into the frame (physics, rendering, interface, audio …).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// After the input snapshot, before any physics step.
  virtual void BeforeFrame() {}
  /// One physics step: simulate and deliver trigger callbacks.
  virtual void PhysicsStep(float /*dt*/) {}
  /// After LateUpdate.
  virtual void Render() {}
  /// After the deferred destruction and any scene load.
  virtual void AfterFrame() {}
  /// Whether something this system shows over the world takes the pointer at a screen point
  /// (the interface, where a control or a picture that takes presses lies), so that nothing
  /// in the world is under the pointer there.
  virtual bool TakesPointerAt(Vector2 /*screenPoint*/) const { return false; }
};

class Engine {
 public:
  struct Options {
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string contentRoot;
  };

  Engine();
  explicit Engine(const Options& options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The current engine. Aborts with a message when there is none.
  static Engine& Current();
  static Engine* CurrentOrNull();

  // --- objects -------------------------------------------------------------------------
  /// A new active object in the active scene (or under parent).
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  /// Queues an object (with its children) or a component for destruction at the end of
  /// the frame; it reads as absent from now on. Null and already destroyed are ignored.
  void Destroy(Object* object);
  /// Copies an object hierarchy (a template's or a live one) into the scene, remapping
  /// references inside it; Awake and OnEnable of the copy run before this returns.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  /// Instantiates the template's first root.
  GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
  /// Keeps a root object (and its children) through scene loads.
  void DontDestroyOnLoad(GameObject* object);

  /// The first component of type T on a live object of the loaded scenes, in creation order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_)
      if (o->IsAlive() && (includeInactive || o->ActiveInHierarchy()))
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_)
      if (o->IsAlive() && (includeInactive || o->ActiveInHierarchy())) o->AppendComponents(out);
    return out;
  }
  /// The first active object with this name (or path "a/b"), or null.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  /// Every live object, in creation order (tests and debugging).
  std::vector<GameObject*> AllObjects() const;

  // --- scenes --------------------------------------------------------------------------
  /// Builds a scene's objects; returns false with an error text on failure.
  using SceneBuilder = std::function<bool(Engine&, std::string& error)>;
  void RegisterScene(std::string name, SceneBuilder builder);
  /// A scene built from a data file under the content root.
  void RegisterSceneFile(std::string name, std::string path);
  bool HasScene(std::string_view name) const;
  /// The names of every registered scene, sorted.
  std::vector<std::string> SceneNames() const;
  /// Loads the scene at the end of this frame.
  void LoadScene(std::string name);
  /// Loads at once (start-up and tests). False with an error when it cannot be built:
  /// an unknown scene or a scene file with errors leaves the current objects as they are.
  /// Refused (false, with an error line) while the engine is locked: use LoadScene there.
  [[nodiscard]] bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
  /// Instantiates every root of a scene's data into the active scene, copied together so
  /// references between roots point to the copies; every object exists before the first
  /// Awake.
  void InstantiateScene(const Template& data);
  const std::string& ActiveSceneName() const { return activeScene_->Name(); }

  // --- frame ---------------------------------------------------------------------------
  /// True while a frame step, a callback, a routine, a destruction pass or a scene build
  /// runs: what would free objects now (LoadSceneNow) is refused.
  bool IsLocked() const { return lockDepth_ > 0; }
  /// Runs action once every creation callback (Awake, OnEnable) of the Instantiate, scene
  /// load, activation or AddComponent under way has run, so that what starts on creation
  /// starts after everything the copy's own Awake calls did; at once when none is under
  /// way. Skipped when owner is destroyed by then.
  void AfterCreation(Behaviour& owner, std::function<void()> action);

  /// Runs one frame, its time taken from the clock.
  void Step();
  /// Runs one frame of the given unscaled length.
  void Step(float unscaledSeconds);
  void SetClock(std::unique_ptr<FrameClock> clock) { clock_ = std::move(clock); }
  /// The input source (the engine does not own it); null gives no input.
  void SetInputSource(InputSource* source) { inputSource_ = source; }
  InputSource* GetInputSource() const { return inputSource_; }

  TimeState& TimeData() { return time_; }
  const InputSnapshot& InputData() const { return input_; }
  ScreenState& ScreenData() { return screen_; }
  AssetDatabase& Assets() { return assets_; }

  /// Adds a system; systems run in the order added.
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  /// Whether some system takes the pointer at a screen point (see EngineSystem).
  bool PointerTakenAt(Vector2 screenPoint) const {
    for (const auto& s : systems_)
      if (s->TakesPointerAt(screenPoint)) return true;
    return false;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // --- routines ------------------------------------------------------------------------
  RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopRoutines(const Behaviour& owner);
  /// Routines still running (tests).
  size_t RunningRoutineCount() const;

  /// Runs a callback, logging instead of propagating anything it throws.
  void Guarded(const Behaviour& target, const char* callback, const std::function<void()>& fn);

 private:
  friend class GameObject;
  friend class Behaviour;
  struct RoutineEntry {
    Ref<Behaviour> owner;
    Routine::Handle handle;
    std::shared_ptr<RoutineStatus> status;
  };
  /// Holds the engine locked for its scope (see IsLocked).
  class Lock {
   public:
    explicit Lock(Engine& engine) : engine_(engine) { ++engine_.lockDepth_; }
    ~Lock() { --engine_.lockDepth_; }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    Engine& engine_;
  };
  /// Marks a creation under way (Instantiate, scene build, activation, AddComponent);
  /// the outermost one runs the AfterCreation actions when it ends.
  class CreationScope {
   public:
    explicit CreationScope(Engine& engine);
    ~CreationScope();
    CreationScope(const CreationScope&) = delete;
    CreationScope& operator=(const CreationScope&) = delete;

   private:
    Engine& engine_;
  };
  struct CreationAction {
    Ref<Behaviour> owner;
    std::function<void()> action;
  };

  void OnComponentAttached(Component& component);
  void OnActiveChanged(GameObject& object, bool nowActive);
  void OnBehaviourEnabled(Behaviour& b, bool enabled);
  void Register(Behaviour& b);
  void Awaken(Behaviour& b);
  void EnableCallbacks(Behaviour& b);
  void DisableCallbacks(Behaviour& b);
  /// Copies an original for Instantiate, logging why when it cannot.
  std::optional<CloneResult> CloneForInstantiate(const GameObject& original);
  /// Adopts a detached hierarchy (all objects of a template store) and wakes it.
  GameObject* Adopt(std::vector<std::unique_ptr<GameObject>> objects, GameObject* root,
                    Transform* parent);
  /// Takes detached objects into the active scene (or the parent's), asleep.
  void AdoptAsleep(std::vector<std::unique_ptr<GameObject>> objects, Transform* parent);
  void WakeHierarchy(GameObject& root);
  void MarkDestroyed(GameObject& object);
  void FlushDestroyed();
  void RunDestroyCallbacks(Behaviour& b);
  void FreeObject(GameObject* object);
  void RunStarts();
  /// Everything of a step up to the deferred destruction, with the engine locked.
  void RunFrame(float unscaledSeconds);
  void ForEachActive(const std::function<void(Behaviour&)>& fn, const char* callback);
  void ResumeRoutines(WaitKind kind);
  /// Unloads the active scene and builds the named one (at a safe point only).
  [[nodiscard]] bool ChangeScene(const std::string& name, std::string* error);
  void UnloadActiveScene();
  void RunAfterCreation();

  TimeState time_;
  InputSnapshot input_;
  ScreenState screen_;
  AssetDatabase assets_;
  std::unique_ptr<FrameClock> clock_;
  InputSource* inputSource_ = nullptr;

  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistentScene_;
  std::unordered_map<std::string, SceneBuilder> sceneBuilders_;
  std::unordered_map<std::string, std::string> sceneFiles_;
  std::string pendingScene_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;  // sorted by execution order, then creation
  std::vector<Behaviour*> dispatch_;    // reused snapshot buffer
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Object*> destroyQueue_;
  // Components replaced while something may still hold them (a transform swapped for an
  // interface rectangle), freed with the destroyed objects at the end of the frame.
  std::vector<std::unique_ptr<Component>> retired_;
  std::vector<CreationAction> afterCreation_;
  int creationDepth_ = 0;
  int lockDepth_ = 0;
  std::vector<RoutineEntry> routines_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  uint64_t nextSequence_ = 0;
  uint64_t nextRoutineId_ = 0;
  Engine* previous_ = nullptr;
};

/// Helpers acting on the current engine.
void Destroy(Object* object);
inline void Destroy(Object& object) {
  Destroy(&object);
}
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
void DontDestroyOnLoad(GameObject* object);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectsOfType<T>(includeInactive);
}

namespace SceneManager {
void LoadScene(const std::string& name);
const std::string& ActiveSceneName();
}  // namespace SceneManager

}  // namespace platform

#pragma once
// A small world for tests: an engine with a fixed frame clock, scripted input and a
// captured log.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace rubout_test {

class TestWorld {
 public:
  explicit TestWorld(const platform::Engine::Options& options = {}) : engine(options) {
    engine.SetInputSource(&input);
  }
  /// Runs n frames of the fixed length.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i)
      engine.Step(frameSeconds);
  }

  platform::ScopedLogCapture log;
  platform::ScriptedInput input;
  platform::Engine engine;
  float frameSeconds = 1.0f / 60.0f;
};

/// Appends "name:callback" for every lifecycle callback, so a test reads the order in
/// one assertion.
class Recorder : public platform::Behaviour {
 public:
  static std::vector<std::string>& Calls();
  std::string label;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Visit(platform::FieldVisitor& v) override {
    Behaviour::Visit(v);
    v.Field("label", label);
  }

 private:
  void Note(const char* what) {
    Calls().push_back((label.empty() ? gameObject().Name() : label) + ":" + what);
  }
};

/// A Recorder that also runs `action` once, from the callback named by `when` ("Awake",
/// "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnTriggerEnter2D",
/// "OnDisable", "OnDestroy"), after recording it. "routine" runs it from a routine that
/// Start begins and that resumes in the next frame. Awake and OnEnable need the hook set
/// before they run: add it to an inactive object, set it, then activate the object.
class CallbackHook : public Recorder {
 public:
  std::string when;
  std::function<void()> action;
  bool fired = false;

  void Awake() override {
    Recorder::Awake();
    Fire("Awake");
  }
  void OnEnable() override {
    Recorder::OnEnable();
    Fire("OnEnable");
  }
  void Start() override;
  void FixedUpdate() override {
    Recorder::FixedUpdate();
    Fire("FixedUpdate");
  }
  void Update() override {
    Recorder::Update();
    Fire("Update");
  }
  void LateUpdate() override {
    Recorder::LateUpdate();
    Fire("LateUpdate");
  }
  void OnDisable() override {
    Recorder::OnDisable();
    Fire("OnDisable");
  }
  void OnDestroy() override {
    Recorder::OnDestroy();
    Fire("OnDestroy");
  }
  void OnTriggerEnter2D(platform::Collider2D& /*other*/) override { Fire("OnTriggerEnter2D"); }

 private:
  platform::Routine FireNextFrame();
  void Fire(const char* callback);
};

/// Registers the test component types (idempotent).
void RegisterTestTypes();

}  // namespace rubout_test

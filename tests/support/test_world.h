#pragma once
// A small world for tests: an engine with a fixed frame clock, scripted input and a
// captured log.

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace rubout_test {

class TestWorld {
 public:
  explicit TestWorld(platform::Engine::Options options = {}) : engine(options) {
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

/// Registers the test component types (idempotent).
void RegisterTestTypes();

}  // namespace rubout_test

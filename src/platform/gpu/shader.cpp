/*
 * Builds shaders from their parts and keeps one process-wide table of them by name, guarded by a
 * mutex. Register and Find both pass through GetRegistry, so whichever runs first loads the
 * built-ins, once. Find returns shared ownership, so a shader replaced later lives on for those
 * who hold it.
 */
#include "platform/gpu/shader.h"

#include <map>
#include <mutex>

#include "platform/engine/log.h"

namespace platform {

// builtin_shaders.cpp: hands every built-in shader to add.
void RegisterBuiltinShaders(void (*add)(std::shared_ptr<const Shader>));

namespace {
struct Registry {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<const Shader>, std::less<>> shaders;
};
Registry& Storage() {
  static Registry registry;
  return registry;
}
// Goes to Storage, not GetRegistry: it runs inside the call_once there while the built-ins load,
// and entering that again would deadlock.
void Insert(std::shared_ptr<const Shader> shader) {
  Registry& registry = Storage();
  std::lock_guard lock(registry.mutex);
  registry.shaders[shader->Name()] = std::move(shader);
}
// The built-ins go in first, so a shader registered later under the same name replaces one.
Registry& GetRegistry() {
  static std::once_flag builtins;
  std::call_once(builtins, [] { RegisterBuiltinShaders(Insert); });
  return Storage();
}
}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties, FragmentFunction fragment,
               BlendState blend, PrepareFunction prepare, QuadFunction quad)
    : name_(std::move(name)),
      properties_(std::move(properties)),
      fragment_(fragment),
      blend_(std::move(blend)),
      prepare_(prepare),
      quad_(quad) {}

// A linear search; if a name is declared twice, the first index wins.
int Shader::PropertyIndex(std::string_view propertyName) const {
  for (size_t i = 0; i < properties_.size(); ++i)
    if (properties_[i].name == propertyName) return static_cast<int>(i);
  return -1;
}

void Shader::Register(std::shared_ptr<const Shader> shader) {
  if (!shader) return;
  // The result is unused; the call makes sure the built-ins are in already.
  GetRegistry();
  Insert(std::move(shader));
}

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
  Registry& registry = GetRegistry();
  std::lock_guard lock(registry.mutex);
  auto it = registry.shaders.find(name);
  if (it == registry.shaders.end()) {
    Debug::LogError("Shader '" + std::string(name) + "' is not registered");
    return nullptr;
  }
  return it->second;
}

}  // namespace platform

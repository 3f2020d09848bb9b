#pragma once
// Scenes and templates as data, cloning, and dumping — all through field reflection.
//
// File format (JSON):
//   { "objects": [ { "id": 1, "name": "Card", "tag": "Scratch", "active": true, "layer": 0,
//                    "components": [ { "type": "Transform", "localPosition": [0, 1, 0] },
//                                    { "type": "Camera", "orthographic": true } ],
//                    "children": [ … objects … ] } ] }
// Field values: numbers, booleans, strings; vectors as arrays ([x, y], [x, y, z]);
// rotations as [x, y, z, w] or Euler degrees [x, y, z]; colours as [r, g, b(, a)] in 0..1
// or "#RRGGBB(AA)"; rectangles as [x, y, width, height]; enumerations as numbers;
// references as { "ref": <id> } (optionally "index": n for the n-th component of that
// type on the object) or null; assets as their path under content/; records as objects
// and lists as arrays. Every error names the file, the object and the field; a file with
// any error loads nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/asset.h"
#include "platform/engine/game_object.h"
#include "platform/engine/template.h"

namespace platform {

/// A detached copy of an object hierarchy, not yet in any engine.
struct CloneResult {
  std::vector<std::unique_ptr<GameObject>> objects;  // root first
  GameObject* root = nullptr;
  /// The copies of every original root, in order (root is the first).
  std::vector<GameObject*> roots;
};

/// Copies an object and its descendants with their components' fields; references to
/// objects and components inside the hierarchy point to the copies, others stay.
CloneResult CloneHierarchy(const GameObject& original, std::string& error);
/// Copies several hierarchies together: references from one into another point to the
/// copies too (a scene's roots).
CloneResult CloneHierarchies(const std::vector<GameObject*>& originals, std::string& error);

/// Reads a template from JSON text; `fileName` names it in errors.
std::shared_ptr<Template> LoadTemplateJson(AssetDatabase& assets, const std::string& text,
                                           const std::string& fileName, std::string& error);
/// Reads a template file, the path relative to the content root.
std::shared_ptr<Template> LoadTemplateFile(AssetDatabase& assets, const std::string& path,
                                           std::string& error);

/// Reads a record's fields (a Visit function) from a JSON object; references are refused.
[[nodiscard]] bool ReadRecordJson(AssetDatabase& assets, const nlohmann::json& data,
                                  const std::string& fileName,
                                  const std::function<void(FieldVisitor&)>& visit,
                                  std::string& error);

/// Reads a record's fields from a JSON file (the full path); the error names the file.
[[nodiscard]] bool ReadRecordFile(AssetDatabase& assets, const std::string& fullPath,
                                  const std::function<void(FieldVisitor&)>& visit,
                                  std::string& error);

/// Registers a loader for a record asset type T (an Asset with a Visit member) that
/// reads JSON files.
template <class T>
void RegisterRecordLoader(AssetDatabase& assets);

/// Writes an object hierarchy as JSON in the file format above (debugging).
std::string DumpHierarchy(const GameObject& root);

/// Registers the engine's own component types (Transform, Camera).
void RegisterEngineTypes(ComponentRegistry& registry);
/// Registers the loaders of templates (.json), read at once or deferred (DeferredTemplate).
void RegisterDataLoaders(AssetDatabase& assets);

namespace detail {
AssetLoadResult LoadRecordFile(AssetDatabase& assets, const std::string& fullPath,
                               std::shared_ptr<Asset> record,
                               const std::function<void(FieldVisitor&)>& visit);
}

template <class T>
void RegisterRecordLoader(AssetDatabase& assets) {
  assets.RegisterLoader<T>([&assets](const std::string& fullPath) {
    auto record = std::make_shared<T>();
    T* raw = record.get();
    return detail::LoadRecordFile(assets, fullPath, record,
                                  [raw](FieldVisitor& v) { raw->Visit(v); });
  });
}

}  // namespace platform

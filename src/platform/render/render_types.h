#pragma once
// Registration of the rendering component types and asset loaders.

#include "platform/engine/asset.h"
#include "platform/engine/reflection.h"

namespace platform {

/// Registers SpriteRenderer, SpriteMask, MeshFilter, MeshRenderer and LineRenderer by name
/// (idempotent), and the frame renderer's shaders.
void RegisterRenderTypes(ComponentRegistry& registry);

/// Registers the loaders of pictures (TextureAsset and SpriteAsset, from PNG) and of materials
/// (MaterialAsset, from JSON: { "shader": name, "properties": { name: value } }, where a
/// texture property's value is a picture path, a colour is [r, g, b(, a)] or "#RRGGBB(AA)",
/// and floats and ints are numbers), and of meshes (MeshAsset, from JSON: { "vertices":
/// [[x, y, z], …], "uv": [[u, v], …], "colors": [[r, g, b, a], …], "triangles": [i, …] }, uv
/// and colors optional). Every error names the file and the property or field.
void RegisterRenderAssetLoaders(AssetDatabase& assets);

}  // namespace platform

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
/// and floats and ints are numbers). Every error names the file and the property.
void RegisterRenderAssetLoaders(AssetDatabase& assets);

}  // namespace platform

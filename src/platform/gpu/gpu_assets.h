#pragma once
// Device objects (textures, sprites, materials, meshes) as assets, so components can name
// them in scene data and clones share them. The device types are plain classes; an asset
// wraps one shared instance.

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/asset.h"
#include "platform/gpu/material.h"
#include "platform/gpu/mesh.h"
#include "platform/gpu/sprite.h"
#include "platform/gpu/texture.h"

namespace platform {

/// An asset holding one shared device object of type T.
template <class T>
class AssetOf : public Asset {
 public:
  /// Wraps value (may be null).
  explicit AssetOf(std::shared_ptr<T> value = nullptr) : value_(std::move(value)) {}
  /// The wrapped object.
  const std::shared_ptr<T>& Value() const { return value_; }
  /// A new asset around value, or null when value is null.
  static std::shared_ptr<AssetOf> Wrap(std::shared_ptr<T> value) {
    return value ? std::make_shared<AssetOf>(std::move(value)) : nullptr;
  }

 private:
  std::shared_ptr<T> value_;
};

/// A picture as a texture (loaded from PNG by path).
using TextureAsset = AssetOf<Texture>;
/// A picture as a whole-texture sprite, pivot at the centre, 100 pixels per unit.
using SpriteAsset = AssetOf<Sprite>;
/// A material (loaded from a JSON description by path).
using MaterialAsset = AssetOf<Material>;
/// A mesh (made in code).
using MeshAsset = AssetOf<Mesh>;

/// The object inside an asset, or null.
template <class T>
std::shared_ptr<T> Unwrap(const std::shared_ptr<AssetOf<T>>& asset) {
  return asset ? asset->Value() : nullptr;
}

/// Replaces asset with one wrapping value, keeping it when it already wraps value.
template <class T>
void Rewrap(std::shared_ptr<AssetOf<T>>& asset, std::shared_ptr<T> value) {
  if (Unwrap(asset) == value) return;
  asset = AssetOf<T>::Wrap(std::move(value));
}

}  // namespace platform

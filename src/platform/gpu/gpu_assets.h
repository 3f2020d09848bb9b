#pragma once
// Device objects (textures, sprites, materials, meshes) as assets, so components can name
// them in scene data and clones share them. The device types are plain classes; an asset
// wraps one shared instance.

#include <cstddef>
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
/// A mesh (loaded from a JSON description by path, or made in code).
using MeshAsset = AssetOf<Mesh>;

/// A component's field holding one shared device object as an asset. The field keeps the
/// asset wrapper, so an object loaded from data keeps the path it came from (a dumped scene
/// names it) and clones share it; an object given in code gets a wrapper without a path.
/// Reads like the shared pointer it holds.
template <class T>
class AssetHandle {
 public:
  using WrapperType = AssetOf<T>;

  AssetHandle() = default;
  AssetHandle(std::nullptr_t) {}
  /// Holds an object made in code (no path).
  AssetHandle(std::shared_ptr<T> value) : wrapper_(WrapperType::Wrap(std::move(value))) {}
  /// Holds a loaded asset, path and all.
  AssetHandle(std::shared_ptr<WrapperType> asset) : wrapper_(std::move(asset)) {}

  /// Sets the object; the wrapper (and its path) stays when it already holds this object.
  AssetHandle& operator=(std::shared_ptr<T> value) {
    if (Get() != value) wrapper_ = WrapperType::Wrap(std::move(value));
    return *this;
  }
  AssetHandle& operator=(std::nullptr_t) {
    wrapper_.reset();
    return *this;
  }

  /// The object, or null.
  const std::shared_ptr<T>& Get() const {
    static const std::shared_ptr<T> kNone;
    return wrapper_ ? wrapper_->Value() : kNone;
  }
  operator const std::shared_ptr<T>&() const { return Get(); }
  T* operator->() const { return Get().get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  /// The asset wrapper (null when empty); field reflection reads and writes it.
  std::shared_ptr<WrapperType>& Wrapper() { return wrapper_; }
  const std::shared_ptr<WrapperType>& Wrapper() const { return wrapper_; }
  /// The content path the object was loaded from, or empty (made in code, or none).
  std::string Path() const { return wrapper_ ? wrapper_->AssetPath() : std::string(); }

  friend bool operator==(const AssetHandle& a, const AssetHandle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const AssetHandle& a, const std::shared_ptr<T>& b) { return a.Get() == b; }
  friend bool operator==(const AssetHandle& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  std::shared_ptr<WrapperType> wrapper_;
};

}  // namespace platform

#pragma once
// Deferred assets: a field that names an asset by its path and reads it only when it is first
// asked for. A list of a hundred levels loads as a hundred paths; each level's template and its
// pictures are read when that level is about to be played, and given back once it is left.
//
// In data a deferred field is written as the asset's path, like any asset field, so a file does
// not change when a field becomes deferred.

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/asset.h"

namespace platform {

/// Stands for the asset of type T at its path (AssetPath()), read through the database that
/// loaded this stand-in on the first Get and kept until Release.
template <class T>
class Deferred : public Asset {
 public:
  /// A stand-in the database reads from later (made by RegisterDeferredLoader's loader).
  explicit Deferred(std::weak_ptr<AssetDatabase* const> assets) : assets_(std::move(assets)) {}
  /// A stand-in for an asset already at hand (made in code): Get returns it and Release keeps it.
  static std::shared_ptr<Deferred> Of(std::shared_ptr<T> asset) {
    auto made = std::make_shared<Deferred>(std::weak_ptr<AssetDatabase* const>());
    made->asset_ = std::move(asset);
    made->pinned_ = true;
    return made;
  }
  Deferred(const Deferred&) = delete;
  Deferred& operator=(const Deferred&) = delete;
  ~Deferred() override { Release(); }

  /// The asset, read on the first call and kept; null on failure, with the loader's error
  /// (which names the file) in `error`. A failed read is tried again by the next call.
  std::shared_ptr<T> Get(std::string* error = nullptr) {
    if (asset_) return asset_;
    std::string fault;
    if (auto database = assets_.lock()) {
      std::vector<AssetKey> used;
      AssetLoadResult r =
          (*database)->LoadCollecting(std::type_index(typeid(T)), AssetPath(), used);
      asset_ = std::dynamic_pointer_cast<T>(r.asset);
      if (asset_)
        used_ = std::move(used);
      else
        fault = r.asset ? "asset '" + AssetPath() + "' has the wrong type" : r.error;
    } else {
      fault = "asset '" + AssetPath() + "' cannot be read: its asset database is gone";
    }
    if (error) *error = fault;
    return asset_;
  }
  /// Whether the asset has been read and is kept.
  bool Loaded() const { return asset_ != nullptr; }
  /// Gives the asset back: it and what it alone brought in (its pictures) are freed once
  /// nothing else holds them; the next Get reads it again. A stand-in made by Of keeps its asset.
  void Release() {
    if (pinned_ || !asset_) return;
    asset_.reset();
    if (auto database = assets_.lock()) (*database)->LetGo(used_);
    used_.clear();
  }

 private:
  std::weak_ptr<AssetDatabase* const> assets_;
  std::shared_ptr<T> asset_;
  std::vector<AssetKey> used_;
  bool pinned_ = false;
};

/// Registers the loader of Deferred<T>: it reads nothing, so naming a missing or broken file is
/// only reported when the asset is first asked for.
template <class T>
void RegisterDeferredLoader(AssetDatabase& assets) {
  assets.RegisterLoader<Deferred<T>>([alive = assets.Alive()](const std::string&) {
    return AssetLoadResult{std::make_shared<Deferred<T>>(alive), ""};
  });
}

}  // namespace platform

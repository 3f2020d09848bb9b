#pragma once
// Assets: shared, immutable-by-convention data named by their path under content/
// (pictures, sounds, templates, records). The asset database loads each path once per
// type through the loader registered for that type.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

/// The base of every asset type. Assets made in code have an empty path.
class Asset {
 public:
  virtual ~Asset() = default;
  /// The path under content/ the asset was loaded from, or empty.
  const std::string& AssetPath() const { return assetPath_; }
  void AssetPath(std::string path) { assetPath_ = std::move(path); }

 private:
  std::string assetPath_;
};

/// The result of a load: the asset, or an error text naming what was wrong.
struct AssetLoadResult {
  std::shared_ptr<Asset> asset;
  std::string error;
};

/// Loads and caches assets by content path and type.
class AssetDatabase {
 public:
  /// Reads the file at fullPath (the content root joined with the asset path).
  using Loader = std::function<AssetLoadResult(const std::string& fullPath)>;

  explicit AssetDatabase(std::string contentRoot = "");

  const std::string& ContentRoot() const { return contentRoot_; }
  void ContentRoot(std::string root) { contentRoot_ = std::move(root); }

  /// Registers (or replaces) the loader of one asset type.
  void RegisterLoader(std::type_index type, Loader loader);
  template <class T>
  void RegisterLoader(Loader loader) {
    RegisterLoader(std::type_index(typeid(T)), std::move(loader));
  }
  bool HasLoader(std::type_index type) const { return loaders_.count(type) > 0; }

  /// The asset of the given type at path, loaded on first use. On failure the result
  /// carries the error and nothing is cached. An asset whose loading comes back to itself
  /// through the assets it names (a template listing itself) is refused, naming the chain.
  AssetLoadResult Load(std::type_index type, const std::string& path);
  template <class T>
  std::shared_ptr<T> Load(const std::string& path, std::string* error = nullptr) {
    AssetLoadResult r = Load(std::type_index(typeid(T)), path);
    if (error) *error = r.error;
    return std::dynamic_pointer_cast<T>(r.asset);
  }
  /// Puts an asset made in code under a path, so data can name it.
  void Add(std::type_index type, const std::string& path, std::shared_ptr<Asset> asset);
  /// Forgets every cached asset.
  void Clear() { cache_.clear(); }

 private:
  std::string contentRoot_;
  std::map<std::type_index, Loader> loaders_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache_;
  // The assets being loaded now, outermost first: a load that names one of them again would
  // recurse until the stack runs out.
  std::vector<std::pair<std::type_index, std::string>> loading_;
};

}  // namespace platform

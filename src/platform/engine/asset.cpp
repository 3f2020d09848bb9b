#include "platform/engine/asset.h"

namespace platform {

AssetDatabase::AssetDatabase(std::string contentRoot) : contentRoot_(std::move(contentRoot)) {}

void AssetDatabase::RegisterLoader(std::type_index type, Loader loader) {
  loaders_[type] = std::move(loader);
}

AssetLoadResult AssetDatabase::Load(std::type_index type, const std::string& path) {
  auto key = std::make_pair(type, path);
  if (auto it = cache_.find(key); it != cache_.end()) return {it->second, ""};
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) return {nullptr, "no loader for the type of asset '" + path + "'"};
  if (path.empty()) return {nullptr, "empty asset path"};
  if (path.find("..") != std::string::npos || path.front() == '/')
    return {nullptr, "asset path '" + path + "' leaves the content folder"};
  std::string full = contentRoot_.empty() ? path : contentRoot_ + "/" + path;
  AssetLoadResult result = loader->second(full);
  if (!result.asset) {
    if (result.error.empty()) result.error = "cannot load '" + path + "'";
    return result;
  }
  result.asset->AssetPath(path);
  cache_[key] = result.asset;
  return result;
}

void AssetDatabase::Add(std::type_index type, const std::string& path,
                        std::shared_ptr<Asset> asset) {
  if (asset) asset->AssetPath(path);
  cache_[std::make_pair(type, path)] = std::move(asset);
}

}  // namespace platform

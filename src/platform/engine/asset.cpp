/*
 * Loads assets by type and path and shares one object per key. Load looks among the strongly held
 * assets in cache_, then among the weakly held ones in letGo_, and only then checks the path and
 * runs the registered loader. A loader may call Load again, so loading_ records the keys in
 * progress to detect cycles, and collecting_ holds the lists that receive the keys used. LetGo
 * moves assets from the strong map to the weak one.
 */
#include "platform/engine/asset.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

namespace platform {

namespace {

// True when the file exists and its real path, links resolved, is outside the folder. A file
// that does not exist is left to the loader to report.
bool LeavesFolderThroughALink(const std::string& folder, const std::string& file) {
  std::error_code error;
  const auto realFile = std::filesystem::canonical(file, error);
  if (error) return false;
  const auto realFolder = std::filesystem::canonical(folder, error);
  // A folder that cannot be resolved counts as left, so the load is refused.
  if (error) return true;
  // Paths are compared by component, not by character: /data/content is not taken for a parent of
  // /data/content2/a.png. The file is inside only when the folder's components are used up.
  const auto [inFolder, inFile] =
      std::mismatch(realFolder.begin(), realFolder.end(), realFile.begin(), realFile.end());
  return inFolder != realFolder.end();
}

std::string& PictureLanguageHeld() {
  static std::string language;
  return language;
}

}  // namespace

void SetPictureLanguage(std::string code) {
  // The code becomes part of a file name, so dots and slashes are not accepted. "pt_BR" is kept,
  // while "pt-BR" or more than 16 characters selects no language.
  const bool plain =
      !code.empty() && code.size() <= 16 && std::all_of(code.begin(), code.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
      });
  PictureLanguageHeld() = plain ? std::move(code) : std::string();
}

const std::string& PictureLanguage() {
  return PictureLanguageHeld();
}

std::string AssetDatabase::InPictureLanguage(const std::string& path) {
  const std::string& language = PictureLanguage();
  constexpr std::string_view kPicture = ".png";
  if (language.empty() || contentRoot_.empty() || !path.ends_with(kPicture)) return path;
  // The answer is remembered for each language and path, also when no variant exists, so the disk
  // is asked once. With "de", "ui/title.png" becomes "ui/title.de.png" if that file is there.
  auto [it, added] = inLanguage_.try_emplace({language, path}, path);
  if (added) {
    std::string there =
        path.substr(0, path.size() - kPicture.size()) + "." + language + std::string(kPicture);
    std::error_code error;
    if (std::filesystem::is_regular_file(contentRoot_ + "/" + there, error)) it->second = there;
  }
  return it->second;
}

AssetDatabase::AssetDatabase(std::string contentRoot)
    : contentRoot_(std::move(contentRoot)), alive_(std::make_shared<AssetDatabase* const>(this)) {}

void AssetDatabase::RegisterLoader(std::type_index type, Loader loader) {
  loaders_[type] = std::move(loader);
}

AssetLoadResult AssetDatabase::Load(std::type_index type, const std::string& named) {
  // Looked up before the cache: a picture loaded in one language is not the other's.
  const std::string path = InPictureLanguage(named);
  auto key = std::make_pair(type, path);
  // A hit returns before the loader and path checks, so an asset placed by Add needs neither a
  // loader nor a file.
  if (auto it = cache_.find(key); it != cache_.end()) {
    NoteUsed(key);
    return {it->second, ""};
  }
  // An asset that was let go but is still held elsewhere returns to the cache as the same object,
  // instead of being loaded a second time beside it.
  if (auto it = letGo_.find(key); it != letGo_.end()) {
    std::shared_ptr<Asset> held = it->second.lock();
    letGo_.erase(it);
    if (held) {
      cache_[key] = held;
      NoteUsed(key);
      return {std::move(held), ""};
    }
  }
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) return {nullptr, "no loader for the type of asset '" + path + "'"};
  if (path.empty()) return {nullptr, "empty asset path"};
  // Two dots anywhere are refused, even within a name such as "a..b.png".
  if (path.find("..") != std::string::npos || path.front() == '/')
    return {nullptr, "asset path '" + path + "' leaves the content folder"};
  std::string full = contentRoot_.empty() ? path : contentRoot_ + "/" + path;
  if (!contentRoot_.empty() && LeavesFolderThroughALink(contentRoot_, full))
    return {nullptr, "asset path '" + path + "' leaves the content folder through a link"};
  // A key still in loading_ means its own loader is running further up the call stack. If a loads
  // b and b asks for a, the message shows 'a' -> 'b' -> 'a'. The type is part of the key, so one
  // path under two types is no cycle.
  if (auto again = std::find(loading_.begin(), loading_.end(), key); again != loading_.end()) {
    std::string chain;
    for (auto it = again; it != loading_.end(); ++it)
      chain += "'" + it->second + "' -> ";
    return {nullptr, "reference cycle: " + chain + "'" + path + "'"};
  }
  AssetLoadResult result;
  {
    // Popped by a destructor, so the entry also goes when the loader throws.
    struct Loading {
      std::vector<std::pair<std::type_index, std::string>>& stack;
      ~Loading() { stack.pop_back(); }
    } loading{loading_};
    loading_.push_back(key);
    result = loader->second(full);
  }
  // Failures are not cached; the next Load of this path runs the loader again.
  if (!result.asset) {
    if (result.error.empty()) result.error = "cannot load '" + path + "'";
    return result;
  }
  result.asset->AssetPath(path);
  cache_[key] = result.asset;
  NoteUsed(key);
  return result;
}

AssetLoadResult AssetDatabase::LoadCollecting(std::type_index type, const std::string& path,
                                              std::vector<AssetKey>& used) {
  // Collections can nest, and a key is noted in every list on the stack, so an outer caller also
  // sees what an inner one used. The list must stay alive until this call returns.
  struct Collecting {
    std::vector<std::vector<AssetKey>*>& stack;
    ~Collecting() { stack.pop_back(); }
  } collecting{collecting_};
  collecting_.push_back(&used);
  return Load(type, path);
}

void AssetDatabase::NoteUsed(const AssetKey& key) {
  for (std::vector<AssetKey>* used : collecting_)
    if (std::find(used->begin(), used->end(), key) == used->end()) used->push_back(key);
}

void AssetDatabase::LetGo(const std::vector<AssetKey>& keys) {
  // Freed only once the maps are settled: a freed asset may let go of others in turn.
  std::vector<std::shared_ptr<Asset>> freed;
  for (const AssetKey& key : keys)
    if (auto it = cache_.find(key); it != cache_.end()) {
      // The weak entry is made before the move, which would leave nothing to refer to.
      letGo_[key] = it->second;
      freed.push_back(std::move(it->second));
      cache_.erase(it);
    }
  // Prunes entries that died since earlier calls; those just added are still kept alive by freed.
  std::erase_if(letGo_, [](const auto& entry) { return entry.second.expired(); });
  freed.clear();
}

void AssetDatabase::Clear() {
  // The old assets live until the function returns, so a destructor that calls back in finds both
  // maps already empty.
  auto freed = std::move(cache_);
  cache_.clear();
  letGo_.clear();
}

bool AssetDatabase::Cached(std::type_index type, const std::string& path) const {
  const AssetKey key(type, path);
  if (cache_.count(key)) return true;
  // A let-go asset counts as cached while someone still holds it; the path is looked up exactly as
  // given.
  auto it = letGo_.find(key);
  return it != letGo_.end() && !it->second.expired();
}

void AssetDatabase::Add(std::type_index type, const std::string& path,
                        std::shared_ptr<Asset> asset) {
  if (asset) asset->AssetPath(path);
  letGo_.erase(std::make_pair(type, path));
  std::shared_ptr<Asset>& slot = cache_[std::make_pair(type, path)];
  // Holds the old asset until the new one is in its slot, so its destruction comes after the map
  // is settled.
  std::shared_ptr<Asset> replaced = std::move(slot);
  slot = std::move(asset);
}

}  // namespace platform

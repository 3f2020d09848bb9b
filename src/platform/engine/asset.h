#pragma once
// Assets: shared, immutable-by-convention data named by their path under content/
// (pictures, sounds, templates, records). The asset database loads each path once per
// type through the loader registered for that type.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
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

/// The player's language for the pictures that show words (a sign that says CAT): with "es", a
/// picture named "art/x/word_cat.png" is loaded from "art/x/word_cat.es.png" where that file
/// exists, and is the English one elsewhere. Empty (the start): every picture as named. Set by
/// the message catalogue when it changes; a code of anything but letters, digits and '_' is
/// taken as none.
void SetPictureLanguage(std::string code);
const std::string& PictureLanguage();

/// Names one cached asset: its type and its path.
using AssetKey = std::pair<std::type_index, std::string>;

/// Loads and caches assets by content path and type.
///
/// An asset stays cached for the database's life unless it is let go (LetGo): it is then kept
/// only while something else holds it, and found again while that lasts. That is how a level
/// left behind gives its memory back while what other screens still hold stays shared.
class AssetDatabase {
 public:
  /// Reads the file at fullPath (the content root joined with the asset path).
  using Loader = std::function<AssetLoadResult(const std::string& fullPath)>;

  explicit AssetDatabase(std::string contentRoot = "");
  // Deferred assets find their database through `Alive`, which names this object.
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  const std::string& ContentRoot() const { return contentRoot_; }
  void ContentRoot(std::string root) {
    contentRoot_ = std::move(root);
    inLanguage_.clear();
  }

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
  /// A picture is read from its stand-in in the picture language where there is one (see
  /// SetPictureLanguage), and cached under the stand-in's path.
  AssetLoadResult Load(std::type_index type, const std::string& path);
  template <class T>
  std::shared_ptr<T> Load(const std::string& path, std::string* error = nullptr) {
    AssetLoadResult r = Load(std::type_index(typeid(T)), path);
    if (error) *error = r.error;
    return std::dynamic_pointer_cast<T>(r.asset);
  }
  /// Loads as Load does and adds to `used` every asset the load returned or read on its way,
  /// itself included (cached ones too), so they can be let go together.
  AssetLoadResult LoadCollecting(std::type_index type, const std::string& path,
                                 std::vector<AssetKey>& used);
  /// Keeps the named assets only while something else holds them. One loaded again while it is
  /// still held is cached as before.
  void LetGo(const std::vector<AssetKey>& keys);
  /// Whether an asset is cached (held by the database, or let go and still held elsewhere).
  bool Cached(std::type_index type, const std::string& path) const;
  /// Puts an asset made in code under a path, so data can name it.
  void Add(std::type_index type, const std::string& path, std::shared_ptr<Asset> asset);
  /// Forgets every cached asset.
  void Clear();
  /// Points at this database for as long as it lives; an asset that loads more later (a
  /// deferred template) keeps it weakly.
  std::weak_ptr<AssetDatabase* const> Alive() const { return alive_; }

 private:
  void NoteUsed(const AssetKey& key);

  std::string contentRoot_;
  std::map<std::type_index, Loader> loaders_;
  /// The path a load reads: a picture's stand-in in the picture language, else `path`.
  std::string InPictureLanguage(const std::string& path);

  std::map<AssetKey, std::shared_ptr<Asset>> cache_;
  // (language, picture path) -> the path read, so that a picture is looked for once.
  std::map<std::pair<std::string, std::string>, std::string> inLanguage_;
  std::map<AssetKey, std::weak_ptr<Asset>> letGo_;
  // The assets being loaded now, outermost first: a load that names one of them again would
  // recurse until the stack runs out.
  std::vector<AssetKey> loading_;
  // The lists of LoadCollecting calls under way, outermost first.
  std::vector<std::vector<AssetKey>*> collecting_;
  std::shared_ptr<AssetDatabase* const> alive_;
};

}  // namespace platform

#pragma once
// The asset catalog: files under the data folder (textures, sounds, materials, fonts, text), loaded
// on first use and shared. Modules register a loader per asset type; the catalog knows no asset
// type itself.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace eng {

// Whether `dir` looks like the game's data folder (its scenes, templates and fonts are there);
// false with *error saying what is missing, before anything tries to load from it.
bool checkDataFolder(const std::string& dir, std::string* error);

// The whole file at `path` into *out; false when it can't be opened or read (a folder, say).
bool readWholeFile(const std::string& path, std::string* out);

class Assets {
 public:
  explicit Assets(std::string dataDir) : dataDir_(std::move(dataDir)) {}

  const std::string& dataDir() const { return dataDir_; }
  // A path under the data folder. Rejects absolute paths and ".." so data files can't reach outside
  // it. Returns "" (and sets *error) for a path that isn't allowed.
  std::string resolve(const std::string& relative, std::string* error) const;

  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const std::string& fullPath, std::string* error)>;

  // T may be const (assets shared read-only); the catalog keys by the plain type.
  template <class T>
  void setLoader(Loader<T> loader) {
    loaders_[std::type_index(typeid(T))] = [loader](const std::string& p, std::string* e) {
      return std::static_pointer_cast<void>(
          std::const_pointer_cast<std::remove_const_t<T>>(loader(p, e)));
    };
  }

  // Loads (or returns the cached) asset. Null with *error set when it can't be loaded.
  template <class T>
  std::shared_ptr<T> load(const std::string& relative, std::string* error) {
    return std::static_pointer_cast<std::remove_const_t<T>>(
        loadErased(std::type_index(typeid(T)), relative, error));
  }

  // Puts an asset made in code into the catalog under a name (tests, generated assets).
  template <class T>
  void put(const std::string& name, std::shared_ptr<T> asset) {
    cache_[{std::type_index(typeid(T)), name}] =
        std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_const_t<T>>(asset));
  }

  // Whole text file under the data folder; false with *error when unreadable.
  bool readText(const std::string& relative, std::string* out, std::string* error) const;

 private:
  std::shared_ptr<void> loadErased(std::type_index type, const std::string& relative,
                                   std::string* error);

  std::string dataDir_;
  std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&, std::string*)>>
      loaders_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
};

}  // namespace eng

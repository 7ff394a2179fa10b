#include "engine/data/assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

bool checkDataFolder(const std::string& dir, std::string* error) {
  namespace fs = std::filesystem;
  const std::string hint = " (give the game's data folder with --data DIR)";
  std::error_code code;
  if (!fs::is_directory(dir, code)) {
    *error = "the data folder '" + dir + "' is not there or is not a folder" + hint;
    return false;
  }
  for (const char* sub : {"scenes", "templates", "fonts"}) {
    if (!fs::is_directory(fs::path(dir) / sub, code)) {
      *error = "the data folder '" + dir + "' has no " + sub + "/" + hint;
      return false;
    }
  }
  return true;
}

std::string Assets::resolve(const std::string& rel, std::string* error) const {
  if (rel.empty() || rel[0] == '/' || rel.find('\\') != std::string::npos) {
    if (error) *error = "asset path '" + rel + "' must be relative to the data folder";
    return "";
  }
  std::stringstream parts(rel);
  std::string part;
  while (std::getline(parts, part, '/')) {
    if (part == "..") {
      if (error) *error = "asset path '" + rel + "' may not leave the data folder";
      return "";
    }
  }
  return dataDir_ + "/" + rel;
}

std::shared_ptr<void> Assets::loadErased(std::type_index type, const std::string& rel,
                                         std::string* error) {
  auto key = std::make_pair(type, rel);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) {
    if (error) *error = "no loader for the asset type of '" + rel + "'";
    return nullptr;
  }
  const std::string full = resolve(rel, error);
  if (full.empty()) return nullptr;
  std::shared_ptr<void> asset = loader->second(full, error);
  if (asset) cache_[key] = asset;
  return asset;
}

bool Assets::readText(const std::string& rel, std::string* out, std::string* error) const {
  const std::string full = resolve(rel, error);
  if (full.empty()) return false;
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read '" + full + "'";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  *out = ss.str();
  return true;
}

}  // namespace eng

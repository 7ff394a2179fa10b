/*
 * Turns names relative to the data folder into file contents or shared asset objects. Both
 * loadErased and readText pass the name through resolve before opening a file, and an empty result
 * there means the name was refused. Loaded objects are kept type-erased in a cache keyed by type
 * and name; the templates in the header cast them back, which is valid because the type is part of
 * the key.
 */
#include "engine/data/assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <sstream>

namespace eng {

bool checkDataFolder(const std::string& dir, std::string* error) {
  namespace fs = std::filesystem;
  const std::string hint = " (give the game's data folder with --data DIR)";
  std::error_code code;
  // The error_code overload makes a missing or unreadable path come back as false instead of
  // throwing.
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

bool readWholeFile(const std::string& path, std::string* out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  std::string text;
  // Sized from the file's length, but read to its end whatever it has become since.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) text.resize(static_cast<size_t>(st.st_size));
  size_t used = 0;
  bool ok = true;
  for (;;) {
    // Growing a full buffer keeps the read size above zero, so a result of 0 can only mean end of
    // file. A 5000-byte file fills its 5000 bytes, grows to 9096, then reads 0 and stops.
    if (used == text.size()) text.resize(used + 4096);
    const ssize_t n = ::read(fd, text.data() + used, text.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    used += static_cast<size_t>(n);
  }
  ::close(fd);
  if (!ok) return false;
  // Cuts off the unread tail. *out is assigned only after this, so a failed read leaves it as it
  // was.
  text.resize(used);
  *out = std::move(text);
  return true;
}

std::string Assets::resolve(const std::string& rel, std::string* error) const {
  if (rel.empty() || rel[0] == '/' || rel.find('\\') != std::string::npos) {
    if (error) *error = "asset path '" + rel + "' must be relative to the data folder";
    return "";
  }
  std::stringstream parts(rel);
  std::string part;
  // Compares whole components, so "a/../b" is refused but "a..b/c" passes.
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
  // Looked up before the loader and the path check, so an asset added with put() needs neither a
  // registered loader nor a real file.
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) {
    if (error) *error = "no loader for the asset type of '" + rel + "'";
    return nullptr;
  }
  const std::string full = resolve(rel, error);
  if (full.empty()) return nullptr;
  std::shared_ptr<void> asset = loader->second(full, error);
  // A failed load is not remembered; the next request tries the loader again.
  if (asset) cache_[key] = asset;
  return asset;
}

bool Assets::readText(const std::string& rel, std::string* out, std::string* error) const {
  const std::string full = resolve(rel, error);
  if (full.empty()) return false;
  if (!readWholeFile(full, out)) {
    if (error) *error = "cannot read '" + full + "'";
    return false;
  }
  return true;
}

}  // namespace eng

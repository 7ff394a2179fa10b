#pragma once
// Temporary folders and raw file helpers shared by the store tests.

#include <filesystem>
#include <map>
#include <string>

namespace storetest {

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Every entry under a folder: relative name -> permissions and the bytes of the file.
using Snapshot = std::map<std::string, std::string>;
Snapshot snapshot(const std::filesystem::path& root);

// Runs SQL on a file through SQLite directly; returns SQLite's error message or "".
std::string runSql(const std::string& path, const std::string& sql);

std::string readFile(const std::string& path);

}  // namespace storetest

/*
 * Gives tests a private folder, byte-exact reads, a comparable picture of a folder tree and raw
 * SQL on a database file. The snapshot builds on the file reader, so two equal maps mean the same
 * names, permissions and contents. SQL errors come back as text.
 */
#include "tests/engine/store/test_files.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace storetest {

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "store_test.XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Owner rights come back first, since a folder without them can't be emptied; errors are dropped
  // because a destructor must not throw.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

Snapshot snapshot(const fs::path& root) {
  Snapshot entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string name = fs::relative(entry.path(), root).string();
    auto perms = static_cast<unsigned>(entry.symlink_status().permissions());
    std::string content = entry.is_regular_file() ? readFile(entry.path().string()) : "<folder>";
    entries[name] = std::to_string(perms) + ":" + content;
  }
  return entries;
}

std::string runSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string problem;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
      sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    problem = sqlite3_errmsg(db);
  // The message is copied before this close, as SQLite owns its memory.
  sqlite3_close(db);
  return problem;
}

}  // namespace storetest

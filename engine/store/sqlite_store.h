#pragma once
// The save as a SQLite file: the desktop's store (see store.h and docs/store.md).

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// Values kept in a SQLite file (WAL journal, synchronous=NORMAL). A file that is not a valid save
// is never changed: open() checks it read-only first and refuses it with a clear error.
class SqliteStore : public KeyValueStore {
 public:
  // Opens the save at `path`, or creates it (and its missing parent folders) when nothing exists
  // there. On failure returns null and sets *error to a sentence naming the file and the problem.
  static std::unique_ptr<SqliteStore> open(const std::string& path, std::string* error);
  ~SqliteStore() override;  // commits anything still pending
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int getInt(std::string_view key) const override;
  void setInt(std::string_view key, int value) override;
  bool hasKey(std::string_view key) const override;
  std::vector<std::pair<std::string, int>> entries() const override;
  // Commits this frame's writes in one transaction; does nothing when there were none. When the
  // commit fails the writes stay pending and are tried again at the next frame's end.
  void endFrame() override;

  const std::string& path() const { return path_; }
  // Empty while the last commit succeeded; otherwise why it failed.
  const std::string& lastWriteError() const { return writeError_; }

 private:
  explicit SqliteStore(std::string path) : path_(std::move(path)) {}
  bool start(std::string* error);
  bool openForWriting(std::string* error);
  std::string connect();  // the problem, or "" when ready to write
  bool configure();
  bool commitPending(std::string* error);
  void close();

  std::string path_;
  IntMap values_;
  std::set<std::string, std::less<>> dirty_;  // keys written since the last commit
  std::string writeError_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace eng

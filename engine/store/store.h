#pragma once
// Persistent integer key-value store: signed 32-bit values under case-sensitive string keys.
// Reads come from memory and never touch the disk; a write is seen by every later read at once.
// The file store makes the writes of a frame durable at the frame's end, in one transaction, so
// callers never flush. File format, durability rule and error cases: docs/store.md.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  // A key that was never written reads 0.
  virtual int getInt(std::string_view key) const = 0;
  virtual void setInt(std::string_view key, int value) = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  // Every key and value, sorted by key byte by byte (upper case before lower case).
  virtual std::vector<std::pair<std::string, int>> entries() const = 0;
  // Called by the engine once at the end of every frame: makes the frame's writes durable.
  virtual void endFrame() = 0;
};

using IntMap = std::map<std::string, int, std::less<>>;

// Values that live as long as the object; for tests and headless runs that keep nothing.
class MemoryStore : public KeyValueStore {
 public:
  int getInt(std::string_view key) const override;
  void setInt(std::string_view key, int value) override;
  bool hasKey(std::string_view key) const override;
  std::vector<std::pair<std::string, int>> entries() const override;
  void endFrame() override {}

 private:
  IntMap values_;
};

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

// Where an application keeps its save, for appName "app": $APP_SAVE when set and non-empty,
// else $XDG_DATA_HOME/app/save.db (when absolute), else $HOME/.local/share/app/save.db (HOME
// from the password database when unset). Empty when no home folder can be found.
std::string defaultSavePath(std::string_view appName);

}  // namespace eng

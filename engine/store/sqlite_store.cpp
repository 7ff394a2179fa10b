#include <sqlite3.h>

#include <cstdio>

#include "engine/store/save_file.h"
#include "engine/store/sqlite_store.h"

namespace eng {
namespace {

constexpr char kUpsertSql[] =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

bool prepareKept(sqlite3* db, const char* sql, sqlite3_stmt** out) {
  return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
}

// Runs a statement that returns no rows and leaves it ready to run again.
bool run(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc == SQLITE_DONE;
}

// Runs a pragma and checks the first column of its answer (case-insensitively).
bool pragmaAnswers(sqlite3* db, const char* sql, const char* expected) {
  sqlite3_stmt* stmt = nullptr;
  bool ok =
      sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW &&
      sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), expected) == 0;
  sqlite3_finalize(stmt);
  return ok;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, std::string* error) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(path));
  std::string problem;
  if (store->start(&problem)) return store;
  if (error) *error = problem;
  return nullptr;
}

SqliteStore::~SqliteStore() {
  endFrame();
  close();
}

bool SqliteStore::start(std::string* error) {
  if (path_.empty()) {
    *error = "No path was given for the save file.";
    return false;
  }
  savefile::removeLeftovers(path_);
  savefile::Presence presence = savefile::findSave(path_, error);
  if (presence == savefile::Presence::Failed) return false;
  // When another process made the file in the meantime it is checked like any other.
  if (presence == savefile::Presence::Missing &&
      savefile::createSave(path_, error) == savefile::Created::Failed)
    return false;
  if (presence == savefile::Presence::Present && savefile::isBlank(path_) &&
      !savefile::fillBlank(path_, error))
    return false;
  return savefile::loadSave(path_, &values_, error) && openForWriting(error);
}

bool SqliteStore::openForWriting(std::string* error) {
  std::string problem = connect();
  if (problem.empty()) return true;
  close();
  *error = savefile::refusal(path_, problem);
  return false;
}

std::string SqliteStore::connect() {
  std::string uri = savefile::fileUri(path_, "mode=rw");
  if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) != 0)
    return std::string("cannot be opened for writing (") + sqlite3_errmsg(db_) + ")";
  // SQLite quietly falls back to reading only; a save that can't keep writes must not pass.
  if (sqlite3_db_readonly(db_, "main") == 1)
    return "can be read but not written (check its permissions)";
  if (!savefile::folderWritable(path_))
    return "cannot be written because its folder is read-only (the journal is kept beside it)";
  if (!configure())
    return std::string("cannot be set up for writing (") + sqlite3_errmsg(db_) + ")";
  return "";
}

bool SqliteStore::configure() {
  return pragmaAnswers(db_, "PRAGMA journal_mode = WAL", "wal") &&
         sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) == 0 &&
         prepareKept(db_, "BEGIN", &begin_) && prepareKept(db_, kUpsertSql, &upsert_) &&
         prepareKept(db_, "COMMIT", &commit_) && prepareKept(db_, "ROLLBACK", &rollback_);
}

void SqliteStore::close() {
  for (sqlite3_stmt** stmt : {&begin_, &upsert_, &commit_, &rollback_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

int SqliteStore::getInt(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void SqliteStore::setInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else if (it->second == value) {
    return;
  } else {
    it->second = value;
  }
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool SqliteStore::hasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

std::vector<std::pair<std::string, int>> SqliteStore::entries() const {
  return {values_.begin(), values_.end()};
}

void SqliteStore::endFrame() {
  if (dirty_.empty() || !db_) return;
  std::string problem;
  if (commitPending(&problem)) {
    dirty_.clear();
    writeError_.clear();
    return;
  }
  if (!sqlite3_get_autocommit(db_)) run(rollback_);
  // Said once per run of failures, not every frame; the writes stay pending and are retried.
  if (writeError_.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
  writeError_ = problem;
}

bool SqliteStore::commitPending(std::string* error) {
  bool ok = run(begin_);
  for (auto key = dirty_.begin(); ok && key != dirty_.end(); ++key) {
    sqlite3_bind_text(upsert_, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, values_.find(*key)->second);
    ok = run(upsert_);
  }
  ok = ok && run(commit_);
  sqlite3_clear_bindings(upsert_);
  if (!ok) {
    *error = "Values could not be saved to \"" + path_ + "\" (" + sqlite3_errmsg(db_) +
             "); it will be tried again.";
  }
  return ok;
}

}  // namespace eng

/*
 * Finds, creates and loads save files, which are SQLite databases with a single key-value table.
 * Creation builds the database in a locked temporary file beside the target, syncs it, and moves
 * it into place without replacing anything. Loading checks the raw header before SQLite opens the
 * file, then integrity, table shape and every row, and hands the values over only when all of that
 * passes. Helpers report a problem by filling in a sentence and returning false, so the first
 * failure ends the work.
 */
#include "engine/store/save_file.h"

#include "engine/store/file_bytes.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

namespace eng::savefile {
namespace {

constexpr char kCreateSql[] =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr size_t kHeaderSize = 100;

// Closes the connection on every return path.
struct Connection {
  // SQLite can hand back a handle even when opening fails, so it is closed in that case too;
  // closing null does nothing.
  sqlite3* db = nullptr;
  ~Connection() { sqlite3_close_v2(db); }
};

// Declared after the Connection it reads from, a Statement is destroyed first, so the connection
// closes with no statement left open.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

// Returns false so that a caller can set the sentence and leave in one statement.
bool fail(std::string* error, const std::string& sentence) {
  *error = sentence;
  return false;
}

std::string systemError() {
  return std::strerror(errno);
}

std::string quoted(const std::string& path) {
  return "\"" + path + "\"";
}

bool checkHeader(const std::string& path, std::string* error) {
  unsigned char header[kHeaderSize];
  ssize_t size = filebytes::readStart(path, header, kHeaderSize);
  if (size < 0) return fail(error, refusal(path, "cannot be read (" + systemError() + ")"));
  // isBlank covers an empty file with no journal, so a caller that asks it first gets here only
  // when a journal exists.
  if (size == 0)
    return fail(error, refusal(path, "is empty, but the journal " + quoted(path + "-wal") +
                                         " beside it may hold progress"));
  // The 16 bytes compared include the literal's closing zero, which belongs to SQLite's signature.
  // Requiring all 100 bytes first also means the fields read below at offsets 60 and 68 were
  // really filled.
  if (size < static_cast<ssize_t>(kHeaderSize) || std::memcmp(header, "SQLite format 3", 16) != 0)
    return fail(error,
                refusal(path, "is not a SQLite database (its header is missing or damaged)"));
  if (filebytes::bigEndian32(header + 68) != kApplicationId)
    return fail(error, refusal(path, "is a SQLite database of another program, not a save"));
  unsigned version = filebytes::bigEndian32(header + 60);
  // Only later versions are refused: with a format version of 1, a file marked 0 or 1 goes on and
  // one marked 2 stops here.
  if (version > kFormatVersion)
    return fail(error, refusal(path, "was written in a newer save format (version " +
                                         std::to_string(version) + ")"));
  return true;
}

// The message describes the connection's latest failed call, so ask for it before making another
// call on the same connection.
std::string dbProblem(sqlite3* db) {
  return std::string("is damaged (") + sqlite3_errmsg(db) + ")";
}

bool prepare(sqlite3* db, const char* sql, Statement* out) {
  return sqlite3_prepare_v2(db, sql, -1, &out->stmt, nullptr) == SQLITE_OK;
}

// quick_check gives one row reading "ok" for a sound file and otherwise a row per problem, of
// which the first is quoted. It skips the slower comparison of indexes with their tables.
bool checkIntegrity(sqlite3* db, const std::string& path, std::string* error) {
  Statement check;
  if (!prepare(db, "PRAGMA quick_check", &check) || sqlite3_step(check.stmt) != SQLITE_ROW)
    return fail(error, refusal(path, dbProblem(db)));
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
  std::string result = text ? text : "";
  if (result != "ok") return fail(error, refusal(path, "is damaged (" + result + ")"));
  return true;
}

struct Column {
  std::string name;
  std::string type;
  // 0 for a column outside the primary key, otherwise its position in the key counted from 1.
  int primaryKey = 0;
};

// The length comes from SQLite rather than from a closing zero, so a key with a zero byte inside
// is kept whole. The text is fetched first because the byte count refers to that converted form.
// NULL becomes an empty string.
std::string columnText(sqlite3_stmt* stmt, int index) {
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
  return text ? std::string(text, sqlite3_column_bytes(stmt, index)) : "";
}

// SQLite keeps a declared type as it was typed, so "integer" and "INTEGER" must compare equal. The
// cast to unsigned char is needed because toupper is undefined for negative values.
std::string upper(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool readColumns(sqlite3* db, std::vector<Column>* columns) {
  Statement info;
  if (!prepare(db, "SELECT name, type, pk FROM pragma_table_info('kv')", &info)) return false;
  int rc;
  while ((rc = sqlite3_step(info.stmt)) == SQLITE_ROW) {
    columns->push_back({columnText(info.stmt, 0), upper(columnText(info.stmt, 1)),
                        sqlite3_column_int(info.stmt, 2)});
  }
  return rc == SQLITE_DONE;
}

// A view named kv would also list columns, so the type is checked here. A failed query counts as
// no table.
bool isTable(sqlite3* db) {
  Statement find;
  if (!prepare(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'kv'", &find))
    return false;
  return sqlite3_step(find.stmt) == SQLITE_ROW;
}

// Every index on the table, the primary key's among them, compares keys byte for byte: under
// another collation "best1" and "Best1" would be one key, which no save of ours has.
bool keysCaseSensitive(sqlite3* db) {
  Statement coll;
  if (!prepare(db,
               "SELECT count(*) FROM pragma_index_list('kv') AS i, pragma_index_xinfo(i.name) AS x "
               "WHERE x.key = 1 AND x.coll <> 'BINARY'",
               &coll))
    return false;
  // The count is of key columns with another collation, so only 0 passes; a query that fails is
  // treated as a mismatch.
  return sqlite3_step(coll.stmt) == SQLITE_ROW && sqlite3_column_int(coll.stmt, 0) == 0;
}

// The table must exist before its columns are read, since asking for the columns of a missing
// table gives no rows rather than an error. The shape must match exactly: a third column, or the
// two in the other order, is refused.
bool checkTable(sqlite3* db, const std::string& path, std::string* error) {
  if (!isTable(db)) return fail(error, refusal(path, "has no key-value table"));
  std::vector<Column> columns;
  if (!readColumns(db, &columns)) return fail(error, refusal(path, dbProblem(db)));
  bool shapeOk = columns.size() == 2 && columns[0].name == "key" && columns[0].type == "TEXT" &&
                 columns[0].primaryKey == 1 && columns[1].name == "value" &&
                 columns[1].type == "INTEGER" && columns[1].primaryKey == 0;
  if (!shapeOk) return fail(error, refusal(path, "has a key-value table of the wrong shape"));
  if (!keysCaseSensitive(db))
    return fail(error, refusal(path,
                               "compares its keys without regard to case, so it is not a "
                               "save of this game"));
  return true;
}

// SQLite may store any type in a column whatever its declaration, so each type is tested before
// the value is fetched; fetching first would quietly convert, turning a stored text such as "12x"
// into 12.
bool readRow(sqlite3_stmt* rows, const std::string& path, IntMap* values, std::string* error) {
  if (sqlite3_column_type(rows, 0) != SQLITE_TEXT)
    return fail(error, refusal(path, "has a key that is not text"));
  std::string key = columnText(rows, 0);
  if (sqlite3_column_type(rows, 1) != SQLITE_INTEGER)
    return fail(error,
                refusal(path, "has a value that is not an integer under key \"" + key + "\""));
  sqlite3_int64 value = sqlite3_column_int64(rows, 1);
  // Stored integers have 64 bits and the map holds int: 2147483647 is accepted, while 2147483648
  // is refused instead of wrapping to a negative number.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return fail(error, refusal(path, "has the value " + std::to_string(value) + " under key \"" +
                                         key + "\", outside the 32-bit range"));
  (*values)[key] = static_cast<int>(value);
  return true;
}

bool readRows(sqlite3* db, const std::string& path, IntMap* values, std::string* error) {
  Statement rows;
  if (!prepare(db, "SELECT key, value FROM kv", &rows))
    return fail(error, refusal(path, dbProblem(db)));
  int rc;
  while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
    if (!readRow(rows.stmt, path, values, error)) return false;
  }
  // The loop also ends on a read error, so anything but SQLITE_DONE means rows may be lacking and
  // the load must fail.
  if (rc != SQLITE_DONE) return fail(error, refusal(path, dbProblem(db)));
  return true;
}

bool makeParents(const std::string& path, std::string* error) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare name such as "save.db" has no folder part, and there is nothing to create.
  if (parent.empty()) return true;
  std::error_code code;
  std::filesystem::create_directories(parent, code);
  if (!code) return true;
  return fail(error, "The folder " + quoted(parent.string()) + " for the save file " +
                         quoted(path) + " cannot be created (" + code.message() + ").");
}

bool execute(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The table and both header numbers are committed together, so a file never carries the id without
// its table. The journal mode comes after COMMIT because SQLite cannot switch to WAL inside a
// transaction.
std::string initialiseSql() {
  return "BEGIN; PRAGMA application_id = " + std::to_string(static_cast<int>(kApplicationId)) +
         "; PRAGMA user_version = " + std::to_string(kFormatVersion) + "; " + kCreateSql +
         "; COMMIT; PRAGMA journal_mode = WAL;";
}

// Writes the schema into an empty file (a new temporary one, or a blank save) and closes it, which
// folds the WAL back in.
bool initialise(const std::string& temp, std::string* why) {
  Connection conn;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI;
  if (sqlite3_open_v2(fileUri(temp, "mode=rw").c_str(), &conn.db, flags, nullptr) != SQLITE_OK ||
      !execute(conn.db, initialiseSql().c_str())) {
    *why = conn.db ? sqlite3_errmsg(conn.db) : "out of memory";
    return false;
  }
  // Closed by hand because the result matters here: the last close moves the journal's content
  // into the main file. The handle is then cleared so that the destructor does not close it again.
  int rc = sqlite3_close(conn.db);
  conn.db = nullptr;
  if (rc != SQLITE_OK) *why = sqlite3_errstr(rc);
  return rc == SQLITE_OK;
}

// The flags let the same code sync a file or, with O_DIRECTORY, a folder.
bool syncPath(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

void removeTemporary(const std::string& temp) {
  // The empty suffix stands for the file itself; names that do not exist are simply skipped.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"})
    ::unlink((temp + suffix).c_str());
}

// Moves the finished file into place unless something appeared there meanwhile.
int placeFile(const std::string& temp, const std::string& path) {
  // Returns 0 or an errno value, with EEXIST meaning that something already holds the name. Only
  // EINVAL and ENOSYS, which say the flag or call is unsupported, lead to the hard link.
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // File systems without an atomic no-replace rename: a hard link also refuses to replace.
  if (::link(temp.c_str(), path.c_str()) != 0) return errno;
  ::unlink(temp.c_str());
  return 0;
}

// "save.db" gives ".", so the result can always be opened as a folder.
std::string parentOf(const std::string& path) {
  std::string parent = std::filesystem::path(path).parent_path().string();
  return parent.empty() ? "." : parent;
}

std::string cannotCreate(const std::string& path, const std::string& why) {
  return "The save file " + quoted(path) + " cannot be created (" + why + ").";
}

}  // namespace

Temporary::~Temporary() {
  if (fd >= 0) ::close(fd);  // the lock goes with it
}

bool makeTemporary(const std::string& path, Temporary* out) {
  // Being in the same folder keeps the file on the target's file system, which both rename and
  // hard link require. mkostemp overwrites the six X's in out->path with the real name.
  out->path = path + ".new-XXXXXX";
  out->fd = ::mkostemp(out->path.data(), O_CLOEXEC);
  if (out->fd < 0) return false;
  ::flock(out->fd, LOCK_EX);  // new, so nobody else holds it
  return true;
}

void removeLeftovers(const std::string& path) {
  namespace fs = std::filesystem;
  // For "save.db", a file "save.db.new-a1B2c3" matches, while "save.db.new-a1B2c3-wal" is too long
  // and goes only along with its main file.
  const std::string prefix = fs::path(path).filename().string() + ".new-";
  std::error_code code;
  for (const fs::directory_entry& entry : fs::directory_iterator(parentOf(path), code)) {
    const std::string name = entry.path().filename().string();
    // Exactly what mkstemp makes of the pattern: six letters or digits after the prefix.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (!std::all_of(name.begin() + prefix.size(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
      continue;
    const std::string temp = entry.path().string();
    // O_NOFOLLOW skips a symbolic link that happens to have a matching name.
    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    // A file still locked is being built by a live process.
    const bool abandoned = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (abandoned) removeTemporary(temp);
    ::close(fd);
  }
}

std::string refusal(const std::string& path, const std::string& problem) {
  return "The save file " + quoted(path) + " " + problem + "; it was left unchanged.";
}

// The path is encoded byte by byte, so "a b?.db" becomes "a%20b%3F.db"; the options are appended
// as they are and must already be valid URI text. The unsigned char keeps both hex indexes within
// 0 to 15 for bytes above 127.
std::string fileUri(const std::string& path, std::string_view options) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  uri += '?';
  uri += options;
  return uri;
}

bool folderWritable(const std::string& path) {
  return ::access(parentOf(path).c_str(), W_OK) == 0;
}

Presence findSave(const std::string& path, std::string* error) {
  struct stat info;
  // lstat comes first because stat reports ENOENT for a dangling link as well, which would then
  // pass for a missing save. A missing parent folder also counts as Missing; createSave makes it.
  if (lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return Presence::Missing;
    fail(error, refusal(path, "cannot be reached (" + systemError() + ")"));
    return Presence::Failed;
  }
  if (stat(path.c_str(), &info) != 0) {
    fail(error, refusal(path, "is a symbolic link that leads nowhere (" + systemError() + ")"));
    return Presence::Failed;
  }
  if (S_ISDIR(info.st_mode)) {
    fail(error, refusal(path, "is a folder, not a file"));
    return Presence::Failed;
  }
  if (!S_ISREG(info.st_mode)) {
    fail(error, refusal(path, "is not a regular file"));
    return Presence::Failed;
  }
  return Presence::Present;
}

// AlreadyThere leaves *error untouched, since another file won the name and the caller can load
// that one. The temporary's lock is held until this function returns.
Created createSave(const std::string& path, std::string* error) {
  if (!makeParents(path, error)) return Created::Failed;
  // A journal left from a save that was moved away would be replayed into the new file.
  if (filebytes::exists(path + "-wal")) {
    fail(error, cannotCreate(path, "a journal " + quoted(path + "-wal") +
                                       " of an earlier save is still there; move it away first"));
    return Created::Failed;
  }
  Temporary made;
  if (!makeTemporary(path, &made)) {
    fail(error, cannotCreate(path, systemError()));
    return Created::Failed;
  }
  const std::string& temp = made.path;
  std::string why;
  // The content is synced before the move, so that after a power cut the final name does not lead
  // to unwritten data.
  if (!initialise(temp, &why) || !syncPath(temp, O_RDONLY)) {
    if (why.empty()) why = systemError();
    removeTemporary(temp);
    fail(error, cannotCreate(path, why));
    return Created::Failed;
  }
  int placed = placeFile(temp, path);
  // After a successful move the temporary name is gone and this removes nothing of the save; after
  // a refused one it clears the unused build.
  removeTemporary(temp);
  if (placed == EEXIST) return Created::AlreadyThere;
  if (placed != 0) {
    fail(error, cannotCreate(path, std::strerror(placed)));
    return Created::Failed;
  }
  // Syncing the folder makes the new name itself last through a power cut.
  syncPath(parentOf(path), O_RDONLY | O_DIRECTORY);
  return Created::Done;
}

bool isBlank(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0 &&
         !filebytes::exists(path + "-wal");
}

bool fillBlank(const std::string& path, std::string* error) {
  std::string why;
  if (initialise(path, &why)) return true;
  return fail(error, refusal(path, "is empty and cannot be made a new save (" + why + ")"));
}

// *values is replaced only on success; on failure it keeps what it held.
bool loadSave(const std::string& path, IntMap* values, std::string* error) {
  if (!checkHeader(path, error)) return false;
  // Without a journal the main file holds everything; reading it as immutable keeps SQLite from
  // adding -wal and -shm files next to a file that may yet be refused.
  bool journal = filebytes::exists(path + "-wal");
  // Immutable reading takes no locks and ignores journals, so it is chosen only when no -wal
  // exists and counts on the file staying unchanged during the load.
  std::string uri = fileUri(path, journal ? "mode=ro" : "mode=ro&immutable=1");
  Connection conn;
  if (sqlite3_open_v2(uri.c_str(), &conn.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
      SQLITE_OK)
    return fail(
        error,
        refusal(path, "cannot be opened (" +
                          std::string(conn.db ? sqlite3_errmsg(conn.db) : "no memory") + ")"));
  IntMap loaded;
  if (!checkIntegrity(conn.db, path, error) || !checkTable(conn.db, path, error) ||
      !readRows(conn.db, path, &loaded, error))
    return false;
  *values = std::move(loaded);
  return true;
}

}  // namespace eng::savefile

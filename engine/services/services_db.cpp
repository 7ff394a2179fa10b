/*
 * Stores each player's best score per board and highest progress per achievement in a SQLite file.
 * Opening goes in strict order: a missing file is built under a temporary name and moved into
 * place, then the file is checked through a read-only connection, and only after that is it opened
 * for writing and switched to write-ahead logging. A file that fails a check is reported, not
 * repaired. Saving relies on upserts that keep the better value, and the queries skip rows outside
 * the accepted ranges, which are counted once at opening for the notice.
 */
#include "engine/services/services_db.h"

#include "engine/store/file_bytes.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/store/save_file.h"

namespace eng {
namespace {

// STRICT tables keep every value of the type its column names, so rows never need checking.
constexpr char kSchemaSql[] =
    "CREATE TABLE scores (player TEXT NOT NULL, board TEXT NOT NULL, score INTEGER NOT NULL, "
    "PRIMARY KEY (player, board)) STRICT, WITHOUT ROWID; "
    "CREATE TABLE achievements (player TEXT NOT NULL, achievement TEXT NOT NULL, "
    "percent REAL NOT NULL, PRIMARY KEY (player, achievement)) STRICT;";

// Rows that can't be right (edited by hand, or written by something else) are ignored when read:
// scores are times in milliseconds of a 32-bit clock, progress is 0 ... 100. A good value written
// later replaces such a row, whatever it holds.
#define QM_GOOD_SCORE(s) "(" s " BETWEEN 0 AND 2147483647)"
// The argument must be a string literal, since it is joined to its neighbours at compile time.
// Saving, counting and reading share these two ranges, so they can't drift apart.
#define QM_GOOD_PERCENT(p) "(" p " BETWEEN 0 AND 100)"

// With 62350 stored, 61000 replaces it and 70000 changes nothing. A stored -5 would beat every
// real time, so the second condition lets any saved score replace it.
constexpr char kSaveScoreSql[] =
    "INSERT INTO scores (player, board, score) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (player, board) DO UPDATE SET score = excluded.score "
    "WHERE excluded.score < scores.score OR NOT " QM_GOOD_SCORE("scores.score");

// Progress only rises: 40 after 60 is dropped. A stored 150 is out of range, so 40 does replace
// that.
constexpr char kSaveProgressSql[] =
    "INSERT INTO achievements (player, achievement, percent) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (player, achievement) DO UPDATE SET percent = excluded.percent "
    "WHERE excluded.percent > achievements.percent OR NOT " QM_GOOD_PERCENT("achievements.percent");

// Adds the bad rows of both tables into one number, so the caller reads a single row and column.
constexpr char kCountBadSql[] =
    "SELECT (SELECT count(*) FROM scores WHERE NOT " QM_GOOD_SCORE("score") ") + "
    "(SELECT count(*) FROM achievements WHERE NOT " QM_GOOD_PERCENT("percent") ")";

// The destructor also covers a failed open, since SQLite usually hands back a handle that must be
// closed even then. Closing null does nothing.
struct Connection {
  sqlite3* db = nullptr;
  ~Connection() { sqlite3_close_v2(db); }
};

// Owns one prepared statement. When preparing fails, stmt is null and row() gives false, so a loop
// over the rows simply ends.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) stmt = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt); }
  // False means either no more rows or an error; the two are not told apart here.
  bool row() { return stmt && sqlite3_step(stmt) == SQLITE_ROW; }
  // Copies the text, because SQLite's pointer lasts only until the next step. The byte count keeps
  // any zero bytes inside it, and NULL becomes an empty string.
  std::string text(int i) const {
    auto t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    return t ? std::string(t, sqlite3_column_bytes(stmt, i)) : "";
  }
};

std::string inQuotes(const std::string& path) {
  return "\"" + path + "\"";
}

// Returns false so that a check can set its message and leave in one statement.
bool fail(std::string* error, const std::string& sentence) {
  *error = sentence;
  return false;
}

std::string refusal(const std::string& path, const std::string& problem) {
  return "The services file " + inQuotes(path) + " " + problem + "; it was left unchanged.";
}

// Looks at the raw bytes before SQLite touches the file, so another program's database is turned
// away without being opened.
bool checkHeader(const std::string& path, std::string* error) {
  unsigned char header[100];
  ssize_t size = filebytes::readStart(path, header, sizeof header);
  if (size < 0)
    return fail(error, refusal(path, std::string("cannot be read (") + std::strerror(errno) + ")"));
  if (size == 0) return fail(error, refusal(path, "is empty"));
  // Comparing 16 bytes takes in the literal's closing zero, which is part of SQLite's signature. A
  // file shorter than the full header is refused as well.
  if (size < 100 || std::memcmp(header, "SQLite format 3", 16) != 0)
    return fail(error,
                refusal(path, "is not a SQLite database (its header is missing or damaged)"));
  if (filebytes::bigEndian32(header + 68) != ServicesDb::kApplicationId)
    return fail(error, refusal(path, "is a SQLite database of another program"));
  if (filebytes::bigEndian32(header + 60) > ServicesDb::kFormatVersion)
    return fail(error, refusal(path, "was written in a newer format"));
  return true;
}

// Gives the names in table order. A missing table or a failed query yields an empty list, which
// then fails the comparison in checkContents().
std::vector<std::string> columns(sqlite3* db, const char* table) {
  Statement info(db, "SELECT name FROM pragma_table_info(?1)");
  std::vector<std::string> names;
  if (!info.stmt) return names;
  sqlite3_bind_text(info.stmt, 1, table, -1, SQLITE_STATIC);
  while (info.row())
    names.push_back(info.text(0));
  return names;
}

bool isStrict(sqlite3* db, const char* table) {
  Statement list(db, "SELECT strict FROM pragma_table_list WHERE schema = 'main' AND name = ?1");
  if (!list.stmt) return false;
  sqlite3_bind_text(list.stmt, 1, table, -1, SQLITE_STATIC);
  return list.row() && sqlite3_column_int(list.stmt, 0) == 1;
}

// Damage is looked for first, so that the table checks read a file whose structure holds together.
bool checkContents(sqlite3* db, const std::string& path, std::string* error) {
  Statement check(db, "PRAGMA quick_check");
  if (!check.row())
    return fail(error, refusal(path, std::string("is damaged (") + sqlite3_errmsg(db) + ")"));
  // A sound database answers with the single row "ok"; otherwise the first row describes the first
  // problem, and that one goes into the message.
  if (check.text(0) != "ok")
    return fail(error, refusal(path, "is damaged (" + check.text(0) + ")"));
  // Names and order must match exactly, so an added or renamed column is refused too. Changing
  // kSchemaSql means changing these lists with it.
  const bool shapeOk =
      isStrict(db, "scores") && isStrict(db, "achievements") &&
      columns(db, "scores") == std::vector<std::string>{"player", "board", "score"} &&
      columns(db, "achievements") == std::vector<std::string>{"player", "achievement", "percent"};
  if (!shapeOk) return fail(error, refusal(path, "does not hold the services tables"));
  return true;
}

// Reads the file without adding anything beside it, unless a journal is there already.
bool checkFile(const std::string& path, std::string* error) {
  if (!checkHeader(path, error)) return false;
  // An immutable open takes no locks and creates no side files, but it also ignores a write-ahead
  // log. When one exists, plain read-only mode is used so that its changes are seen.
  const char* options = filebytes::exists(path + "-wal") ? "mode=ro" : "mode=ro&immutable=1";
  Connection conn;
  if (sqlite3_open_v2(savefile::fileUri(path, options).c_str(), &conn.db,
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
    return fail(error, refusal(path, "cannot be opened"));
  return checkContents(conn.db, path, error);
}

// Id, version and tables go in as one transaction, so a failure partway commits none of them. The
// mode=rw open does not create a file, so the temporary one must already exist.
bool initialise(const std::string& temp, std::string* why) {
  Connection conn;
  const std::string sql = "BEGIN; PRAGMA application_id = " +
                          std::to_string(static_cast<int>(ServicesDb::kApplicationId)) +
                          "; PRAGMA user_version = " + std::to_string(ServicesDb::kFormatVersion) +
                          "; " + kSchemaSql + " COMMIT;";
  if (sqlite3_open_v2(savefile::fileUri(temp, "mode=rw").c_str(), &conn.db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) != SQLITE_OK ||
      sqlite3_exec(conn.db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    *why = conn.db ? sqlite3_errmsg(conn.db) : "out of memory";
    return false;
  }
  return true;
}

// Runs after success as well: a renamed file has no temporary name left, while a linked one still
// has it and loses only that extra name. Failed unlinks are ignored.
void removeTemporary(const std::string& temp) {
  for (const char* suffix : {"", "-journal", "-wal", "-shm"})
    ::unlink((temp + suffix).c_str());
}

// Moves the finished file into place unless something appeared there meanwhile.
int place(const std::string& temp, const std::string& path) {
  // Plain rename would overwrite an existing file. Where the kernel or file system lacks the
  // no-replace flag, link() serves instead, as it also fails when the target exists. The result is
  // 0 or an errno value.
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (::link(temp.c_str(), path.c_str()) != 0) return errno;
  return 0;
}

// The database is completed under a temporary name first, so another process never finds a
// half-made file at `path`.
bool create(const std::string& path, std::string* error) {
  const std::string cannot = "The services file " + inQuotes(path) + " cannot be created (";
  std::error_code code;
  const auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, code);
  if (code) return fail(error, cannot + code.message() + ").");
  // A journal left beside a file that was moved away would be replayed into the new one.
  if (filebytes::exists(path + "-wal"))
    return fail(error, cannot + "an old journal is still beside it).");
  savefile::Temporary building;
  if (!savefile::makeTemporary(path, &building))
    return fail(error, cannot + std::strerror(errno) + ").");
  const std::string& temp = building.path;
  std::string why;
  const bool made = initialise(temp, &why);
  const int placed = made ? place(temp, path) : 0;
  // Cleans up before either outcome is reported. The error texts are already held in `why` and
  // `placed`, so errno changing here does no harm.
  removeTemporary(temp);
  if (!made) return fail(error, cannot + why + ").");
  if (placed != 0 && placed != EEXIST) return fail(error, cannot + std::strerror(placed) + ").");
  return true;  // made, or another process made one first: either way it is checked next
}

// lstat() sees a link itself, so only a name that is truly absent leads to create(). A dangling
// link gets past it and is refused by the stat() below, while a link to a regular file is
// accepted.
bool present(const std::string& path, std::string* error) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return create(path, error);
    return fail(error,
                refusal(path, std::string("cannot be reached (") + std::strerror(errno) + ")"));
  }
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return fail(error, refusal(path, "is not a regular file"));
  return true;
}

}  // namespace

// "saves/slot1.db" gives "saves/services.db"; a bare file name gives just "services.db".
std::string servicesPathBeside(const std::string& savePath) {
  return (std::filesystem::path(savePath).parent_path() / "services.db").string();
}

std::unique_ptr<ServicesDb> ServicesDb::open(const std::string& path, std::string* error) {
  if (path.empty()) {
    *error = "No path was given for the services file.";
    return nullptr;
  }
  // From here every early return destroys this object, and its destructor closes whatever handle
  // was opened.
  std::unique_ptr<ServicesDb> db(new ServicesDb(path));
  if (path == kInMemory) {
    if (sqlite3_open(":memory:", &db->db_) != SQLITE_OK ||
        sqlite3_exec(db->db_, kSchemaSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
      *error = "The services tables cannot be made in memory.";
      return nullptr;
    }
    return db;
  }
  savefile::removeLeftovers(path);
  // The order matters: present() may create the file, and checkFile() then examines it, new or
  // old. Its read-only connection is closed again before the writable one opens.
  if (!present(path, error) || !checkFile(path, error)) return nullptr;
  const int rc = sqlite3_open_v2(savefile::fileUri(path, "mode=rw").c_str(), &db->db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
  // SQLite may open a write-protected file read-only and still report success, so that is asked
  // separately. The folder must be writable too, because the log files are created beside the
  // database.
  if (rc != SQLITE_OK || sqlite3_db_readonly(db->db_, "main") == 1 ||
      !savefile::folderWritable(path)) {
    *error = refusal(path, "cannot be written (check the permissions of the file and its folder)");
    return nullptr;
  }
  // In WAL mode, NORMAL skips the sync at each commit: a power cut may lose the latest saves but
  // does not corrupt the file.
  if (sqlite3_exec(db->db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr,
                   nullptr, nullptr) != SQLITE_OK) {
    *error = refusal(path, std::string("cannot be set up (") + sqlite3_errmsg(db->db_) + ")");
    return nullptr;
  }
  db->countBadRows();
  return db;
}

// Leaves notice_ alone when no row is bad or the count itself fails, so a failed count does not
// stop the file from being used.
void ServicesDb::countBadRows() {
  Statement count(db_, kCountBadSql);
  const int bad = count.row() ? sqlite3_column_int(count.stmt, 0) : 0;
  if (bad > 0)
    notice_ =
        "The services file " + inQuotes(path_) + " holds " + std::to_string(bad) +
        (bad == 1 ? " row" : " rows") +
        " that can't be right (a score below 0 or past 32 bits, progress outside 0 to 100); " +
        (bad == 1 ? "it is" : "they are") + " ignored.";
}

ServicesDb::~ServicesDb() {
  sqlite3_close_v2(db_);
}

// Serves both save statements, which share the order player, id, value. isScore picks the value to
// bind and the other one is ignored.
bool ServicesDb::write(const char* sql, const std::string& player, const std::string& id,
                       bool isScore, std::int64_t score, double percent) {
  Statement st(db_, sql);
  bool ok = st.stmt != nullptr;
  if (ok) {
    sqlite3_bind_text(st.stmt, 1, player.data(), static_cast<int>(player.size()), SQLITE_STATIC);
    sqlite3_bind_text(st.stmt, 2, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
    if (isScore)
      sqlite3_bind_int64(st.stmt, 3, score);
    else
      sqlite3_bind_double(st.stmt, 3, percent);
    // Done is also the answer when the upsert kept a better stored value, so true means no error,
    // not that a row changed.
    ok = sqlite3_step(st.stmt) == SQLITE_DONE;
  }
  // The message is built while the statement is still alive, before finalizing it can affect the
  // connection's last error.
  error_ = ok ? ""
              : "The services file " + inQuotes(path_) + " was not written (" +
                    sqlite3_errmsg(db_) + ").";
  return ok;
}

bool ServicesDb::saveScore(const std::string& player, const std::string& board,
                           std::int64_t score) {
  // 0 and 2147483647 are accepted, the same limits as QM_GOOD_SCORE. A refusal here leaves error_
  // as it was.
  if (score < 0 || score > 2147483647) return false;  // would be ignored when read
  return write(kSaveScoreSql, player, board, true, score, 0.0);
}

bool ServicesDb::saveProgress(const std::string& player, const std::string& achievement,
                              double percent) {
  // NaN would pass through clamp unchanged, and SQLite stores it as NULL, which the column
  // forbids. Other values are pulled into range: 120 is saved as 100 and -5 as 0.
  if (std::isnan(percent)) return false;
  return write(kSaveProgressSql, player, achievement, false, 0, std::clamp(percent, 0.0, 100.0));
}

std::vector<std::string> ServicesDb::boards() const {
  Statement st(db_,
               "SELECT DISTINCT board FROM scores WHERE " QM_GOOD_SCORE("score") " ORDER BY board");
  std::vector<std::string> out;
  while (st.row())
    out.push_back(st.text(0));
  return out;
}

// Best first, so a row's index plus one is the player's place. Equal scores are ordered by name,
// which keeps places steady between calls but gives tied players different ones.
std::vector<ScoreRow> ServicesDb::scores(const std::string& board) const {
  Statement st(db_, "SELECT player, score FROM scores WHERE board = ?1 AND " QM_GOOD_SCORE(
                        "score") " ORDER BY score, player");
  std::vector<ScoreRow> out;
  if (!st.stmt) return out;
  sqlite3_bind_text(st.stmt, 1, board.data(), static_cast<int>(board.size()), SQLITE_STATIC);
  while (st.row())
    out.push_back({st.text(0), sqlite3_column_int64(st.stmt, 1)});
  return out;
}

// Rowid order is the order in which achievements were first recorded, since an upsert keeps the
// row's id. The achievements table must therefore keep its rowid, unlike scores.
std::vector<ProgressRow> ServicesDb::progress(const std::string& player) const {
  Statement st(
      db_, "SELECT achievement, percent FROM achievements WHERE player = ?1 AND " QM_GOOD_PERCENT(
               "percent") " ORDER BY rowid");
  std::vector<ProgressRow> out;
  if (!st.stmt) return out;
  sqlite3_bind_text(st.stmt, 1, player.data(), static_cast<int>(player.size()), SQLITE_STATIC);
  while (st.row())
    out.push_back({st.text(0), sqlite3_column_double(st.stmt, 1)});
  return out;
}

}  // namespace eng

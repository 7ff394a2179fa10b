// A save that can't be used must come back as an error that names it, and stay exactly as it
// was: same bytes, same permissions, and no new file beside it.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "engine/store/sqlite_store.h"
#include "engine/store/store.h"
#include "tests/engine/store/test_files.h"

namespace fs = std::filesystem;
using storetest::runSql;
using storetest::TempDir;
using ::testing::HasSubstr;

namespace {

// Replaces whatever the file held. The stream is a temporary, so the bytes are flushed and the
// file closed on return; zero bytes inside the string are written too.
void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string randomBytes(size_t size) {
  // The fixed seed gives the same bytes in every run, so a failing case can be repeated.
  std::mt19937 random(1234);
  std::string bytes(size, '\0');
  for (char& c : bytes)
    c = static_cast<char>(random());
  return bytes;
}

// A genuine save made by the store, with `keys` keys, closed cleanly.
void makeSave(const std::string& path, int keys = 3) {
  std::string error;
  auto store = eng::SqliteStore::open(path, &error);
  ASSERT_TRUE(store) << error;
  // Key "key0" holds 0, "key1" holds 1 and so on; the cases below rely on these names. No
  // endFrame() is needed, because the store commits when it is destroyed on return.
  for (int i = 0; i < keys; ++i)
    store->setInt("key" + std::to_string(i), i);
}

// A genuine save edited behind the store's back.
void makeEditedSave(const std::string& path, const std::string& sql) {
  makeSave(path);
  // An empty string from runSql means that the SQL ran without error.
  ASSERT_EQ(runSql(path, sql), "");
}

void overwrite(const std::string& path, long offset, const std::string& bytes) {
  // Opening for both reading and writing keeps the present contents; writing alone would cut the
  // file to nothing. The file must already exist.
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(offset);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One way to spoil a save. The function gets a path in a fresh folder and leaves the bad state
// there, and the problem text has to appear in the error from open().
struct DamagedCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  const char* problem;  // part of the expected error
};

// GoogleTest finds this by argument type and prints the case's name in failures instead of the
// bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* out) {
  *out << c.name;
}

const DamagedCase kCases[] = {
    {"RandomBytes", [](const std::string& p) { writeBytes(p, randomBytes(8192)); },
     "is not a SQLite database"},
    {"ShortFile", [](const std::string& p) { writeBytes(p, "SQLite format 3"); },
     "is not a SQLite database"},
    // An empty save with a journal beside it: the progress may be in the journal.
    {"EmptyFileWithAJournal",
     [](const std::string& p) {
       writeBytes(p, "");
       writeBytes(p + "-wal", randomBytes(600));
     },
     "journal"},
    {"BadPageSizeInHeader",
     [](const std::string& p) {
       makeSave(p);
       // Bytes 16 and 17 of a SQLite header hold the page size, high byte first, so this says 3,
       // which is no valid size. The length 2 must be given: without it the string would end at
       // the leading zero byte and nothing would be written.
       overwrite(p, 16, std::string("\x00\x03", 2));
     },
     "is damaged"},
    {"TruncatedSave",
     [](const std::string& p) {
       // So many keys spread the save over many pages, so the cut below leaves the header whole
       // but loses pages that the database needs.
       makeSave(p, 3000);
       fs::resize_file(p, fs::file_size(p) * 2 / 5);
     },
     "is damaged"},
    {"ScribbledPages",
     [](const std::string& p) {
       makeSave(p, 3000);
       // With pages of 4096 bytes this starts at 12288 + 8 = 12296, inside the fourth page, and
       // ends at 16296, before that page does at 16384. The header and the first three pages stay
       // intact, so the damage shows only when the later page is read.
       overwrite(p, 3 * 4096 + 8, randomBytes(4000));
     },
     "is damaged"},
    {"ForeignDatabase",
     [](const std::string& p) { ASSERT_EQ(runSql(p, "CREATE TABLE notes (body TEXT)"), ""); },
     "another program"},
    {"ForeignDatabaseWithOurTable",
     [](const std::string& p) {
       // The table has the columns a save needs, which shows that a fitting kv table alone doesn't
       // make a file one of ours.
       ASSERT_EQ(runSql(p,
                        "PRAGMA journal_mode = WAL; CREATE TABLE kv (key TEXT PRIMARY KEY "
                        "NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID"),
                 "");
     },
     "another program"},
    {"NoTable", [](const std::string& p) { makeEditedSave(p, "DROP TABLE kv"); },
     "has no key-value table"},
    {"ViewInsteadOfTable",
     [](const std::string& p) {
       // The view answers a query for key and value just as the table would, so the check has to
       // look at what kind of object kv is.
       makeEditedSave(p, "DROP TABLE kv; CREATE VIEW kv AS SELECT 'a' AS key, 1 AS value");
     },
     "has no key-value table"},
    {"TextValueColumn",
     [](const std::string& p) {
       makeEditedSave(p, "DROP TABLE kv; CREATE TABLE kv (key TEXT PRIMARY KEY, value TEXT)");
     },
     "wrong shape"},
    {"ExtraColumn",
     [](const std::string& p) {
       makeEditedSave(p,
                      "DROP TABLE kv; CREATE TABLE kv (key TEXT PRIMARY KEY, value INTEGER, "
                      "note TEXT)");
     },
     "wrong shape"},
    // Under another collation "best1" and "Best1" would be one key.
    {"CaseInsensitiveKeyColumn",
     [](const std::string& p) {
       makeEditedSave(p,
                      "DROP TABLE kv; CREATE TABLE kv (key TEXT COLLATE NOCASE PRIMARY KEY NOT "
                      "NULL, value INTEGER NOT NULL) WITHOUT ROWID");
     },
     "without regard to case, so it is not a save of this game"},
    {"CaseInsensitiveKeyIndex",
     [](const std::string& p) {
       // The column itself still tells case apart, but this unique index would refuse "Best1" once
       // "best1" is stored.
       makeEditedSave(p, "CREATE UNIQUE INDEX k ON kv (key COLLATE NOCASE)");
     },
     "without regard to case"},
    {"RealValue", [](const std::string& p) { makeEditedSave(p, "UPDATE kv SET value = 1.5"); },
     "not an integer under key \"key0\""},
    {"TextValue",
     [](const std::string& p) {
       // SQLite keeps text that is no number as text even in an INTEGER column. Only key1 is
       // changed, so the error has to name the offending row and not simply the first.
       makeEditedSave(p, "UPDATE kv SET value = 'x' WHERE key = 'key1'");
     },
     "not an integer under key \"key1\""},
    {"BlobKey",
     [](const std::string& p) { makeEditedSave(p, "INSERT INTO kv VALUES (x'00ff', 1)"); },
     "key that is not text"},
    {"ValueAboveInt32",
     [](const std::string& p) {
       // This is 2^31, one more than an int can hold. SQLite integers have 64 bits, so the
       // database itself accepts it.
       makeEditedSave(p, "UPDATE kv SET value = 2147483648 WHERE key = 'key2'");
     },
     "value 2147483648 under key \"key2\", outside the 32-bit range"},
    {"ValueBelowInt32",
     [](const std::string& p) { makeEditedSave(p, "UPDATE kv SET value = -2147483649"); },
     "outside the 32-bit range"},
    {"NewerFormat", [](const std::string& p) { makeEditedSave(p, "PRAGMA user_version = 2"); },
     "newer save format"},
    {"FolderAtPath", [](const std::string& p) { fs::create_directories(p + "/inside"); },
     "is a folder"},
    {"DanglingLink", [](const std::string& p) { fs::create_symlink(p + ".gone", p); },
     "leads nowhere"},
    // The journal of a save that was moved away would be replayed into a new one.
    {"LeftoverJournal", [](const std::string& p) { writeBytes(p + "-wal", randomBytes(600)); },
     "move it away"},
};

class DamagedSave : public ::testing::TestWithParam<DamagedCase> {};

// A save file of no bytes holds no progress: it opens as a new save, in place, and keeps what is
// written to it.
TEST(BlankSave, OpensAsANewSaveAndKeepsWhatIsWritten) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  writeBytes(path, "");
  std::string error;
  {
    // The inner scope closes this store before the file is opened again, so the value below is
    // read from the file and not from memory.
    auto store = eng::SqliteStore::open(path, &error);
    ASSERT_TRUE(store) << error;
    EXPECT_TRUE(store->entries().empty());
    store->setInt("SavedLevel", 4);
    store->endFrame();
  }
  auto again = eng::SqliteStore::open(path, &error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->getInt("SavedLevel"), 4);
}

TEST_P(DamagedSave, IsRefusedByNameAndLeftUntouched) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  GetParam().make(path);
  // A failed ASSERT inside make() returns only from that helper, so the test has to stop here
  // itself.
  if (HasFatalFailure()) return;
  // Taken after the damage and before the open. It covers the whole folder, so a journal or
  // temporary file left by open() would show up as well.
  const storetest::Snapshot before = storetest::snapshot(dir.path());

  std::string error;
  auto store = eng::SqliteStore::open(path, &error);

  EXPECT_FALSE(store);
  EXPECT_THAT(error, HasSubstr("\"" + path + "\""));
  EXPECT_THAT(error, HasSubstr(GetParam().problem));
  EXPECT_EQ(storetest::snapshot(dir.path()), before);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedSave, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Opens the store in a child process running as an ordinary user, so that permission bits count
// even when the tests run as root; returns the error ("opened" when the store opened).
std::string openAsOrdinaryUser(const std::string& path) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    // The group is changed first, because once the user is no longer root the process may not
    // change it. When the tests don't run as root, both calls are skipped.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    std::string error;
    // The opened store is a temporary and is closed again as soon as the condition has been
    // tested.
    if (eng::SqliteStore::open(path, &error)) error = "opened";
    ssize_t written = write(pipeEnds[1], error.data(), error.size());
    // Leaves by _exit so that the child doesn't run the exit handlers or flush the output buffers
    // it copied from the test process. Code 2 means the user couldn't be changed, 3 that the
    // message wasn't written whole.
    _exit(written == static_cast<ssize_t>(error.size()) ? 0 : 3);
  }
  // The parent must close its own writing end, or the read loop below would never see the end of
  // the data.
  close(pipeEnds[1]);
  std::string error;
  char buffer[512];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    error.append(buffer, n);
  close(pipeEnds[0]);
  int status = 0;
  // The pipe is drained before this wait, so a child with a long message can't block on a full
  // pipe. A failed fork also ends up here: nothing was read, and the negative child id gives the
  // error.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return "child failed with status " + std::to_string(status);
  return error;
}

// Each case takes away one permission and leaves the others open. A 0777 folder puts the blame on
// the file's mode, and a 0666 file in a 0555 folder puts it on the folder.
struct PermissionCase {
  const char* name;
  mode_t folderMode;
  mode_t fileMode;
  const char* problem;
};

void PrintTo(const PermissionCase& c, std::ostream* out) {
  *out << c.name;
}

class LockedSave : public ::testing::TestWithParam<PermissionCase> {};

TEST_P(LockedSave, IsRefusedAndLeftUntouched) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  makeSave(path);
  // The save has to be made before this, while the folder can still be written. Mode 0555 still
  // lets the folder be entered, so the file's own mode can be set next.
  ASSERT_EQ(chmod(dir.path().c_str(), GetParam().folderMode), 0);
  ASSERT_EQ(chmod(path.c_str(), GetParam().fileMode), 0);
  const storetest::Snapshot before = storetest::snapshot(dir.path());

  std::string error = openAsOrdinaryUser(path);

  // The problem must follow the quoted path directly, which is stricter than finding the two
  // anywhere in the message.
  EXPECT_THAT(error, HasSubstr("\"" + path + "\" " + GetParam().problem));
  EXPECT_EQ(storetest::snapshot(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockedSave,
    ::testing::Values(PermissionCase{"Unreadable", 0777, 0200,
                                     "cannot be read (Permission denied)"},
                      PermissionCase{"ReadOnlyFile", 0777, 0444, "can be read but not written"},
                      PermissionCase{"ReadOnlyFolder", 0555, 0666,
                                     "cannot be written because its folder is read-only"}),
    [](const auto& p) { return std::string(p.param.name); });

// There is no file to name here, so the error speaks of the missing path instead of quoting one.
TEST(DamagedSave, EmptyPathIsAnError) {
  std::string error;
  EXPECT_FALSE(eng::SqliteStore::open("", &error));
  EXPECT_THAT(error, HasSubstr("No path"));
}

}  // namespace

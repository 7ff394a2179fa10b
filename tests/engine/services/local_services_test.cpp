// The local backend keeps every player's best scores and achievements in its own file, across
// runs, and never writes to a file it can't read as its own.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/services/local_services.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own and deletes it with everything in it afterwards. The process
// id keeps test programs running at the same time apart, and the static counter does so for tests
// within one process.
class LocalServicesTest : public ::testing::Test {
 protected:
  LocalServicesTest() {
    static int serial = 0;
    dir_ = fs::temp_directory_path() /
           ("qm-services-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::create_directories(dir_);
  }
  ~LocalServicesTest() override { fs::remove_all(dir_); }

  // The constructor does not make the "player" folder, so a test that doesn't make it either also
  // relies on the services to create it.
  std::string path() const { return (dir_ / "player" / "services.db").string(); }

  // The completion runs in deliverDue and writes to a local variable, so it has to be delivered
  // before this returns. A failed sign-in is recorded with the service's own message, but the
  // service is still returned.
  std::unique_ptr<LocalServices> signedIn(const std::string& player) {
    auto s = std::make_unique<LocalServices>(LocalServicesSettings{path(), player, 0, {}});
    bool ok = false;
    s->signIn([&](bool success) { ok = success; });
    s->deliverDue();
    EXPECT_TRUE(ok) << s->problem();
    return s;
  }

  fs::path dir_;
};

TEST_F(LocalServicesTest, BestScoresAndProgressOfEveryPlayerSurviveReopening) {
  {
    // The service lives only to the end of this block, so the next one opens the file anew, as
    // another run would.
    auto s = signedIn("Mira");
    // The best time is neither the first nor the last, so keeping either of those would fail. The
    // completions are empty and never delivered here; the scores must be stored all the same.
    for (std::int64_t ms : {50000, 45000, 47000})
      s->reportScore(ms, "leaderboard_level_7", {});
    s->reportProgress("achievement_fire", 50.0, {});
    s->reportProgress("achievement_fire", 100.0, {});
    s->reportProgress("achievement_fire", 30.0, {});  // progress never goes back
    s->reportProgress("achievement_earth", 100.0, {});
  }
  {
    auto s = signedIn("Oskar");
    s->reportScore(40000, "leaderboard_level_7", {});
    s->reportScore(61000, "leaderboard_bonus_level_3", {});
  }
  auto s = signedIn("Mira");
  const ServicesDb& db = *s->db();
  // One row for each player, lowest time first: Oskar's 40000 stands before Mira's 45000 although
  // he reported later.
  const std::vector<ScoreRow> board = db.scores("leaderboard_level_7");
  ASSERT_EQ(board.size(), 2u);
  EXPECT_EQ(board[0].player, "Oskar");
  EXPECT_EQ(board[0].score, 40000);
  EXPECT_EQ(board[1].player, "Mira");
  EXPECT_EQ(board[1].score, 45000);  // the lowest time, not the last one
  EXPECT_EQ(db.boards(),
            (std::vector<std::string>{"leaderboard_bonus_level_3", "leaderboard_level_7"}));
  const std::vector<ProgressRow> mine = db.progress("Mira");
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_EQ(mine[0].achievement, "achievement_fire");  // in the order first reported
  EXPECT_EQ(mine[0].percent, 100.0);
  EXPECT_EQ(mine[1].achievement, "achievement_earth");
  EXPECT_TRUE(db.progress("Oskar").empty());
}

TEST_F(LocalServicesTest, ReportsWhileSignedOutFailAndKeepNothing) {
  LocalServices s({path(), "Mira", 1, {}});
  std::vector<bool> results;
  s.reportScore(1234, "leaderboard_level_1", [&](bool ok) { results.push_back(ok); });
  s.reportProgress("achievement_fire", 100, [&](bool ok) { results.push_back(ok); });
  EXPECT_TRUE(results.empty());  // not inside the call
  s.deliverDue();
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  EXPECT_TRUE(s.db()->boards().empty());
  EXPECT_TRUE(s.db()->progress("Mira").empty());
}

TEST_F(LocalServicesTest, NamesWithQuotesAreStoredAsTheyAre) {
  // Pasted into SQL text, this name would close the string and drop the table; it must come back
  // letter for letter.
  auto s = signedIn("Robert'); DROP TABLE scores;--");
  s->reportScore(9, "board'\"", {});
  EXPECT_EQ(s->db()->scores("board'\"").at(0).player, "Robert'); DROP TABLE scores;--");
}

// Reads in binary so that two snapshots compare byte for byte. A file that can't be opened gives
// an empty string.
std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Makes the file if there is none. A failed ASSERT leaves only this function, not the test that
// called it.
void runSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// One way to spoil the file: make writes it at the given path, and says is a piece of the message
// expected in problem().
struct Damage {
  const char* name;
  void (*make)(const std::string& path);
  const char* says;
};

const Damage kDamages[] = {
    {"empty", [](const std::string& p) { writeBytes(p, ""); }, "is empty"},
    {"text", [](const std::string& p) { writeBytes(p, std::string(4096, 'x')); },
     "is not a SQLite database"},
    {"another program's database",
     [](const std::string& p) { runSql(p, "CREATE TABLE notes (body TEXT)"); }, "another program"},
    {"our id but other tables",
     [](const std::string& p) {
       // The id is the expected one here, so it must be the tables that get the file refused.
       runSql(p, "PRAGMA application_id = 1364022102; CREATE TABLE scores (x)");
     },
     "does not hold the services tables"},
    {"overwritten after its header",
     [](const std::string& p) {
       {
         LocalServices made({p, "Mira", 0, {}});
         ASSERT_NE(made.db(), nullptr);  // the file is made when first needed
       }
       std::string bytes = bytesOf(p);
       ASSERT_GT(bytes.size(), 4096u);
       // The first 100 bytes are SQLite's file header. Keeping them leaves a file that still looks
       // like a database of ours, with everything behind the header overwritten.
       writeBytes(p, bytes.substr(0, 100) + std::string(bytes.size() - 100, '\x5a'));
     },
     "is damaged"},
};

TEST_F(LocalServicesTest, AFileThatCantBeReadIsRefusedAndLeftUntouched) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    fs::remove_all(dir_ / "player");
    fs::create_directories(dir_ / "player");
    d.make(path());
    // Making the file may have left these side files. They are removed first so that any found
    // later can only come from the service under test.
    fs::remove(path() + "-wal");
    fs::remove(path() + "-shm");
    const std::string before = bytesOf(path());

    LocalServices s({path(), "Mira", 0, {}});
    EXPECT_EQ(s.db(), nullptr);
    EXPECT_NE(s.problem().find(path()), std::string::npos);
    EXPECT_NE(s.problem().find(d.says), std::string::npos) << s.problem();
    EXPECT_NE(s.problem().find("left unchanged"), std::string::npos);
    // Both start as true, so a completion that never runs fails the test just as a wrong result
    // does.
    bool signedIn = true, reported = true;
    s.signIn([&](bool ok) { signedIn = ok; });
    s.deliverDue();
    s.reportScore(1, "leaderboard_level_1", [&](bool ok) { reported = ok; });
    s.deliverDue();
    EXPECT_FALSE(signedIn);
    EXPECT_FALSE(reported);
    EXPECT_FALSE(s.isSignedIn());

    EXPECT_EQ(bytesOf(path()), before);
    EXPECT_FALSE(fs::exists(path() + "-wal"));
    // The database must be alone in its folder: no journal, side file or copy may be left next to
    // it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "player"), fs::directory_iterator()), 1);
  }
}

// Rows edited into the file that no run of ours writes are left out of every screen, said once, and
// a real result written later takes their place.
TEST_F(LocalServicesTest, RowsThatCantBeRightAreIgnoredAndSaidOnce) {
  // Each temporary service is destroyed at the end of its statement, so the file is closed before
  // it is edited directly below.
  signedIn("Mira")->reportScore(30000, "b", {});
  signedIn("Mira")->reportProgress("a", 50, {});
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path().c_str(), &db), SQLITE_OK);
  // Each row breaks one rule: -5 is below 0, 4294967296 is 2^32 and so one past the largest 32-bit
  // value, and 1e308 and -1 lie outside 0 to 100.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO scores VALUES ('Ola', 'b', -5), ('Ola', 'c', 4294967296); "
                         "INSERT INTO achievements VALUES ('Mira', 'x', 1e308), ('Mira', 'y', -1)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  // Unlike a damaged file, bad rows don't stop the sign-in; they only leave a message.
  auto s = signedIn("Ola");
  EXPECT_EQ(s->problem(),
            "The services file \"" + path() +
                "\" holds 4 rows that can't be right (a score below 0 or past 32 bits, progress "
                "outside 0 to 100); they are ignored.");
  // Board "c" had nothing but a bad row, so it is not listed at all.
  EXPECT_EQ(s->db()->boards(), std::vector<std::string>{"b"});
  ASSERT_EQ(s->db()->scores("b").size(), 1u);
  EXPECT_EQ(s->db()->scores("b")[0].player, "Mira");
  ASSERT_EQ(s->db()->progress("Mira").size(), 1u);
  EXPECT_EQ(s->db()->progress("Mira")[0].achievement, "a");

  s->reportScore(45000, "b", {});  // slower than -5, but the first real one
  // Lower than 45000, yet it must not replace it, since a score below 0 is not a result.
  s->reportScore(-1, "b", {});
  s->deliverDue();
  ASSERT_EQ(s->db()->scores("b").size(), 2u);
  EXPECT_EQ(s->db()->scores("b")[1].player, "Ola");
  EXPECT_EQ(s->db()->scores("b")[1].score, 45000);
}

TEST_F(LocalServicesTest, AFolderInTheWayIsRefused) {
  // Makes a folder with the very name the database file should have.
  fs::create_directories(path());
  LocalServices s({path(), "Mira", 0, {}});
  EXPECT_EQ(s.db(), nullptr);
  EXPECT_NE(s.problem().find("not a regular file"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(path()));
}

TEST(LocalServicesText, TitlesAndTimes) {
  EXPECT_EQ(titleOf("leaderboard_bonus_level_3"), "Bonus level 3");
  EXPECT_EQ(titleOf("achievement_golden_winter"), "Golden winter");
  EXPECT_EQ(titleOf("custom"), "Custom");
  // Milliseconds become minutes, seconds and hundredths: 62350 is 60000 + 2350, so 1:02.35. The
  // last digit is cut, not rounded (999 gives .99), and minutes run on past 59 instead of turning
  // into hours.
  EXPECT_EQ(timeScoreText(62350), "1:02.35");
  EXPECT_EQ(timeScoreText(999), "0:00.99");
  EXPECT_EQ(timeScoreText(3600000), "60:00.00");
}

TEST(LocalServicesMemory, AMemoryFileWorksAndKeepsNothingBehind) {
  LocalServices s({ServicesDb::kInMemory, "Mira", 0, {}});
  s.signIn({});
  s.deliverDue();
  s.reportScore(7, "b", {});
  EXPECT_EQ(s.db()->scores("b").at(0).score, 7);
  // The special name must not be taken for a path, which would leave a file of that name in the
  // working folder.
  EXPECT_FALSE(fs::exists(ServicesDb::kInMemory));
}

}  // namespace
}  // namespace eng

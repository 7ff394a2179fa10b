#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/store/sqlite_store.h"
#include "engine/store/store.h"
#include "tests/engine/store/test_files.h"

namespace fs = std::filesystem;
using storetest::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;
using Entries = std::vector<std::pair<std::string, int>>;

namespace {

std::unique_ptr<eng::SqliteStore> openOrFail(const std::string& path) {
  std::string error;
  auto store = eng::SqliteStore::open(path, &error);
  EXPECT_TRUE(store) << error;
  return store;
}

// ---- what every store promises, memory or file ----

struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<eng::KeyValueStore>(const TempDir&)> make;
};

void PrintTo(const StoreKind& kind, std::ostream* out) {
  *out << kind.name;
}

class StoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    store_ = GetParam().make(dir_);
    ASSERT_TRUE(store_);
  }
  TempDir dir_;
  std::unique_ptr<eng::KeyValueStore> store_;
};

TEST_P(StoreContract, MissingKeyReadsZeroButAWrittenZeroIsAKey) {
  EXPECT_EQ(store_->getInt("never"), 0);
  EXPECT_FALSE(store_->hasKey("never"));
  store_->setInt("zero", 0);
  EXPECT_TRUE(store_->hasKey("zero"));
  EXPECT_EQ(store_->getInt("zero"), 0);
  EXPECT_FALSE(store_->hasKey("never"));
}

TEST_P(StoreContract, WritesAreSeenAtOnceAndTheLastOneWins) {
  store_->setInt("a", 1);
  EXPECT_EQ(store_->getInt("a"), 1);
  store_->setInt("a", INT_MIN);
  store_->setInt("a", INT_MAX);
  EXPECT_EQ(store_->getInt("a"), INT_MAX);
  store_->endFrame();
  EXPECT_EQ(store_->getInt("a"), INT_MAX);
}

TEST_P(StoreContract, KeysAreCaseSensitiveAndEntriesSortedByteWise) {
  for (const char* key : {"b", "Best2", "a", "Best10", "B", "best2"})
    store_->setInt(key, key[0]);
  store_->setInt("Best2", 22);
  EXPECT_THAT(store_->entries(), ElementsAre(Pair("B", 'B'), Pair("Best10", 'B'), Pair("Best2", 22),
                                             Pair("a", 'a'), Pair("b", 'b'), Pair("best2", 'b')));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, StoreContract,
    ::testing::Values(
        StoreKind{"Memory", [](const TempDir&) { return std::make_unique<eng::MemoryStore>(); }},
        StoreKind{"Sqlite",
                  [](const TempDir& dir) -> std::unique_ptr<eng::KeyValueStore> {
                    std::string error;
                    auto store = eng::SqliteStore::open(dir.file("save.db"), &error);
                    EXPECT_TRUE(store) << error;
                    return store;
                  }}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- the file store ----

TEST(SqliteStore, ReopenSeesTheLastValueOfEveryFrame) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  {
    auto store = openOrFail(path);
    store->setInt("kept", 7);
    store->setInt("extreme", INT_MIN);
    store->endFrame();
    store->setInt("kept", 8);
    store->setInt("kept", 9);
    store->setInt("top", INT_MAX);
    store->endFrame();
  }
  auto reopened = openOrFail(path);
  EXPECT_THAT(reopened->entries(),
              ElementsAre(Pair("extreme", INT_MIN), Pair("kept", 9), Pair("top", INT_MAX)));
  EXPECT_EQ(reopened->getInt("missing"), 0);
  EXPECT_EQ(reopened->path(), path);
}

TEST(SqliteStore, ClosingCommitsAFrameThatWasNotEnded) {
  TempDir dir;
  openOrFail(dir.file("save.db"))->setInt("late", 5);
  EXPECT_EQ(openOrFail(dir.file("save.db"))->getInt("late"), 5);
}

// A new save appears complete in one step: missing folders are made and no temporary or
// journal file is left beside it once the store is closed.
TEST(SqliteStore, CreatesMissingFoldersAndLeavesOnlyTheSave) {
  TempDir dir;
  const std::string path = dir.file("deep/er/save.db");
  openOrFail(path)->setInt("x", 1);
  EXPECT_THAT(storetest::snapshot(dir.path() / "deep/er"),
              ElementsAre(Pair("save.db", testing::_)));
  EXPECT_EQ(openOrFail(path)->getInt("x"), 1);
}

// A run killed while it made the save leaves its temporary file (and journal); the next start
// removes what no live process holds, and only that.
TEST(SqliteStore, LeftoversOfAKilledCreationGoAtTheNextStart) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  for (const char* name :
       {"save.db.new-a1B2c3", "save.db.new-a1B2c3-journal", "save.db.new-Zz9yX8"})
    std::ofstream(dir.file(name)) << "half a save";
  // Not ours, though alike: another name, a pattern mkstemp doesn't make, another file's temporary.
  for (const char* name : {"save.db.new-abc", "save.db.new-abc!@#", "other.db.new-a1B2c3"})
    std::ofstream(dir.file(name)) << "someone else's";
  const int held = ::open(dir.file("save.db.new-HELD00").c_str(), O_CREAT | O_RDWR, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);  // a live process still building its save

  openOrFail(path)->setInt("x", 1);

  std::vector<std::string> names;
  for (auto& [name, content] : storetest::snapshot(dir.path()))
    names.push_back(name);
  EXPECT_THAT(names, ElementsAre("other.db.new-a1B2c3", "save.db", "save.db.new-HELD00",
                                 "save.db.new-abc", "save.db.new-abc!@#"));
  ::close(held);
}

// Characters that mean something in a SQLite URI must name the file literally.
TEST(SqliteStore, PathIsTakenLiterally) {
  TempDir dir;
  const std::string name = "a?mode=memory#b%41 c.db";
  openOrFail(dir.file(name))->setInt("x", 3);
  EXPECT_THAT(storetest::snapshot(dir.path()), ElementsAre(Pair(name, testing::_)));
  EXPECT_EQ(openOrFail(dir.file(name))->getInt("x"), 3);
}

// Counts the frames in the write-ahead log: each commit appends the pages it changed, so fifty
// commits of one row would add at least fifty frames where one transaction adds one or two.
int walFrames(const std::string& path) {
  std::error_code missing;
  auto size = fs::file_size(path + "-wal", missing);
  if (missing || size < 32) return 0;
  return static_cast<int>((size - 32) / (24 + 4096));
}

TEST(SqliteStore, EndFrameWritesOneTransactionAndNothingWhenIdle) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  auto store = openOrFail(path);
  for (int i = 0; i < 50; ++i)
    store->setInt("key" + std::to_string(i), i);
  EXPECT_EQ(walFrames(path), 0);
  store->endFrame();
  int afterCommit = walFrames(path);
  EXPECT_GE(afterCommit, 1);
  EXPECT_LE(afterCommit, 2);
  store->endFrame();
  store->setInt("key3", 3);  // the value it already has
  store->endFrame();
  EXPECT_EQ(walFrames(path), afterCommit);
  EXPECT_TRUE(store->lastWriteError().empty());
}

// The committed frames must survive the process dying without any clean-up. The write after the
// last endFrame() was never committed, so it may or may not be there; nothing else may be lost.
TEST(SqliteStore, CommittedFramesSurviveSigkill) {
  TempDir dir;
  const std::string path = dir.file("save.db");
  constexpr int kFrames = 5;
  constexpr int kKeys = 40;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string error;
    auto store = eng::SqliteStore::open(path, &error);
    if (!store) _exit(2);
    for (int frame = 1; frame <= kFrames; ++frame) {
      for (int i = 0; i < kKeys; ++i)
        store->setInt("k" + std::to_string(i), frame * 1000 + i);
      store->setInt("frame" + std::to_string(frame), frame);
      store->endFrame();
    }
    store->setInt("unended", 1);
    raise(SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  auto store = openOrFail(path);
  for (int i = 0; i < kKeys; ++i)
    EXPECT_EQ(store->getInt("k" + std::to_string(i)), 5000 + i);
  for (int frame = 1; frame <= kFrames; ++frame)
    EXPECT_EQ(store->getInt("frame" + std::to_string(frame)), frame);
  EXPECT_EQ(store->entries().size(), kKeys + kFrames + (store->hasKey("unended") ? 1u : 0u));
}

}  // namespace

#pragma once
// The local services file: every player's best score per leaderboard and progress per
// achievement, in SQLite (WAL, synchronous=NORMAL). A file that is there but can't be read as a
// services file is refused and never written to; a missing one is created whole or not at all.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace eng {

struct ScoreRow {
  std::string player;
  std::int64_t score = 0;
};

struct ProgressRow {
  std::string achievement;
  double percent = 0.0;
};

// "<folder of the save>/services.db".
std::string servicesPathBeside(const std::string& savePath);

class ServicesDb {
 public:
  // Stored in the header's application id, to tell the file from other SQLite files.
  static constexpr unsigned kApplicationId = 0x514D5356;  // "QMSV"
  static constexpr unsigned kFormatVersion = 1;

  // A path that keeps nothing beyond the process (headless runs over a memory save).
  static constexpr const char* kInMemory = ":memory:";
  // Opens the file at `path`, or creates it (and its folders) when nothing is there. On failure
  // returns null with *error set to a sentence naming the file and the problem.
  static std::unique_ptr<ServicesDb> open(const std::string& path, std::string* error);
  ~ServicesDb();
  ServicesDb(const ServicesDb&) = delete;
  ServicesDb& operator=(const ServicesDb&) = delete;

  // Keeps the lowest score of each player on each leaderboard.
  bool saveScore(const std::string& player, const std::string& board, std::int64_t score);
  // Keeps the highest progress (0 ... 100) of each player on each achievement.
  bool saveProgress(const std::string& player, const std::string& achievement, double percent);

  std::vector<std::string> boards() const;                       // every leaderboard with a score
  std::vector<ScoreRow> scores(const std::string& board) const;  // best first
  // The player's achievements in the order they were first reported.
  std::vector<ProgressRow> progress(const std::string& player) const;

  const std::string& path() const { return path_; }
  // Empty while the last write succeeded; otherwise why it failed.
  const std::string& lastError() const { return error_; }
  // Empty, or a sentence on the rows that were found wrong when the file was opened and are
  // ignored.
  const std::string& notice() const { return notice_; }

 private:
  explicit ServicesDb(std::string path) : path_(std::move(path)) {}
  bool write(const char* sql, const std::string& player, const std::string& id, bool isScore,
             std::int64_t score, double percent);

  void countBadRows();

  std::string path_;
  std::string error_;
  std::string notice_;
  sqlite3* db_ = nullptr;
};

}  // namespace eng

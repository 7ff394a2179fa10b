#pragma once
// The game-services backend of a desktop machine: the player signs in locally, every player's best
// scores and achievement progress live in a SQLite file of their own (services.db beside the
// save), and the leaderboards and achievements screens are drawn with the immediate-mode GUI.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/style.h"
#include "engine/services/game_services.h"
#include "engine/services/services_db.h"

namespace eng {

struct LocalServicesSettings {
  std::string path;  // the services file
  std::string player = "Player";
  int signInFrames = 1;  // frame ends an attempt takes, so a sign-in is never instant
  // Score text on the leaderboards screen; the default reads scores as milliseconds.
  std::function<std::string(std::int64_t)> formatScore = {};
  // The game's services configuration: every leaderboard and achievement with its name in words
  // (see ServicesCatalog). Empty: the screens show what the file holds, by identifier.
  std::string catalog = {};
};

// The leaderboards and achievements a game has, in the order its screens list them:
//   {"leaderboards": [{"id": "leaderboard_level_1", "name": "Level 1"}, ...],
//    "achievements": [{"id": "achievement_earth", "name": "Earth"}, ...]}
struct ServicesCatalog {
  struct Entry {
    std::string id, name;
  };
  std::vector<Entry> leaderboards, achievements;
  // Reads a catalogue file; false with *error naming the file and what is wrong.
  static bool read(const std::string& path, ServicesCatalog* out, std::string* error);
};

// "1:02.35" for 62350 ms.
std::string timeScoreText(std::int64_t ms);
// "leaderboard_bonus_level_3" -> "Bonus level 3", "achievement_golden_winter" -> "Golden winter".
std::string titleOf(const std::string& id);

class LocalServices : public GameServices {
 public:
  enum class Screen { None, Leaderboards, Achievements };

  explicit LocalServices(LocalServicesSettings settings);

  void activate() override {}
  void signIn(Completion done) override;
  bool isSignedIn() const override { return signedIn_; }
  void reportScore(std::int64_t score, std::string leaderboardId, Completion done) override;
  void reportProgress(std::string achievementId, double percent, Completion done) override;
  void showLeaderboards() override { open(Screen::Leaderboards); }
  void showAchievements() override { open(Screen::Achievements); }

  bool screenOpen() const override { return screen_ != Screen::None; }
  void drawScreen(Gui& gui) override;
  std::string problem() const override { return opened().problem_; }

  Screen screen() const { return screen_; }
  void closeScreen() override { screen_ = Screen::None; }
  const std::string& player() const { return settings_.player; }
  // Null when the file could not be used (see problem()).
  const ServicesDb* db() const { return opened().db_.get(); }

 private:
  struct Layout;
  void open(Screen s);
  void drawLeaderboards(Gui& gui, const Layout& l);
  void drawAchievements(Gui& gui, const Layout& l);
  void drawFrame(Gui& gui, const Layout& l, const std::string& title);
  bool pager(Gui& gui, const Layout& l, const std::string& caption, int* index, int count);
  void row(Gui& gui, const Layout& l, int line, const std::string& left, const std::string& middle,
           const std::string& right, bool mine);
  void playerLine(Gui& gui, const Layout& l, const std::string& board);
  // The caption standing in for a list: the file's problem, or why there is nothing to show.
  bool noList(Gui& gui, const Layout& l, bool empty, const char* signedOut, const char* none);
  GuiStyle& textStyle(Alignment a, int size);
  std::vector<std::string> boardsInOrder() const;
  std::string boardName(const std::string& id) const;

  // The file is opened (or made) when first needed, not when the module is set up, so a run that
  // stops on bad input before its first scene leaves no file behind.
  const LocalServices& opened() const;

  LocalServicesSettings settings_;
  ServicesCatalog catalog_;
  mutable bool opened_ = false;
  mutable std::unique_ptr<ServicesDb> db_;
  mutable std::string problem_;
  std::string catalogProblem_;
  bool signedIn_ = false;
  Screen screen_ = Screen::None;
  int board_ = 0;  // leaderboard shown
  int page_ = 0;   // achievements page shown
  GuiSkinPtr skin_;
  GuiStyle text_;
  TexturePtr white_;
};

}  // namespace eng

// Start-up errors: the message says what is wrong and what to do, reaches stderr, and reaches a
// message box only when a window was asked for.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/platform.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Holds what one run of the app leaves behind: its exit code, everything written to stderr, and
// the text of each message box in the order shown.
struct Started {
  int code = 0;
  std::string printed;
  std::vector<std::string> boxes;
};

// A data folder that passes the start-up check, with the given scenes.
void layDataFolder(const fs::path& dir, std::initializer_list<const char*> scenes) {
  for (const char* sub : {"scenes", "templates", "fonts"})
    fs::create_directories(dir / sub);
  // Each scene is a valid file with no objects. The name is used as given, so a test can also lay
  // down files whose names are not scene numbers.
  for (const char* name : scenes)
    std::ofstream(dir / "scenes" / (std::string(name) + ".json")) << "{\"objects\": []}";
}

Started start(AppOptions o) {
  Started run;
  AppHooks hooks;
  hooks.openSaveFile = openSaveFile;
  // The save opener is the real one, so a bad path fails as it would in the game. The error box is
  // replaced by a recorder, which keeps the run from needing a display.
  hooks.showError = [&](const std::string& text) { run.boxes.push_back(text); };
  ::testing::internal::CaptureStderr();
  run.code = runApp(o, hooks);
  run.printed = ::testing::internal::GetCapturedStderr();
  return run;
}

TEST(StartupErrors, ADamagedSaveSaysHowToGoOnAndShowsInABoxWhenWindowed) {
  const fs::path dir = fs::temp_directory_path() / ("startup_errors_" + std::to_string(getpid()));
  layDataFolder(dir / "data", {"0"});
  const std::string damaged = (dir / "save.db").string();
  std::ofstream(damaged) << "not a save at all, just some bytes";
  // Nobody can create folders under /proc, not even root, so this path fails whoever runs the
  // test.
  const std::string nowhere = "/proc/no/such/folder/save.db";
  struct Case {
    std::string save;
    bool headless;
    const char* cause;
    bool fileThere;
  };
  for (const Case& c : {Case{damaged, false, "is not a SQLite database", true},
                        Case{damaged, true, "is not a SQLite database", true},
                        Case{nowhere, false, "cannot be created", false}}) {
    AppOptions o;
    o.appName = "game";
    o.save = c.save;
    o.dataDir = (dir / "data").string();
    o.headless = c.headless;
    const Started run = start(o);
    EXPECT_EQ(run.code, 2) << c.save;
    EXPECT_THAT(run.printed, HasSubstr(c.cause));
    EXPECT_THAT(run.printed, HasSubstr("--save PATH"));
    EXPECT_THAT(run.printed, HasSubstr("--memory-save"));
    // Advice about moving the file makes sense only when there is a file; the path that cannot be
    // created must not mention one.
    if (c.fileThere) {
      EXPECT_THAT(run.printed, HasSubstr("Move that file aside"));
      EXPECT_THAT(run.printed, HasSubstr("left unchanged"));
    } else {
      EXPECT_THAT(run.printed, Not(HasSubstr("left unchanged")));
      EXPECT_THAT(run.printed, Not(HasSubstr("Move that file")));
    }
    if (c.headless) {
      EXPECT_TRUE(run.boxes.empty());
    } else {
      ASSERT_EQ(run.boxes.size(), 1u);
      // stderr holds the box text with the app name in front and a newline after it, and nothing
      // else.
      EXPECT_EQ("game: " + run.boxes[0] + "\n", run.printed);
    }
  }
  fs::remove_all(dir);
}

TEST(StartupErrors, AMissingSceneListsTheScenesThereAre) {
  const fs::path dir = fs::temp_directory_path() / ("startup_scenes_" + std::to_string(getpid()));
  // The expected list shows three rules: 0 to 3 join into a range while the pair 7, 8 stays apart,
  // 20 sorts by value after 8, and "notes" and "5x" are left out because they are not whole
  // numbers.
  layDataFolder(dir, {"0", "1", "2", "3", "7", "8", "20", "notes", "5x"});
  AppOptions o;
  o.headless = true;
  o.memorySave = true;
  o.dataDir = dir.string();
  o.scene = 999;
  const Started run = start(o);
  EXPECT_NE(run.code, 0);
  EXPECT_THAT(run.printed, HasSubstr("there is no scene 999; the scenes are 0-3, 7, 8, 20\n"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace eng

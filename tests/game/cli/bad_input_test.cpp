// Bad input of every kind a player or a modder can hand the program: each ends it with a message
// that says what is wrong and where, the bad-input status 2, and no file made or changed.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Texts a case lays over the test folder. Each map has a default, so a case names only what it
// needs: {{}, {}, {{"run.txt", ...}}} fills others alone, and {} leaves the shipped scenes and
// templates as they are.
struct Files {
  std::map<std::string, std::string> scenes = {};     // name under data/scenes/ -> text
  std::map<std::string, std::string> templates = {};  // name under data/templates/ -> text
  std::map<std::string, std::string> others = {};     // name under the test folder -> text
};

// Each string in says must occur somewhere in the error output. A message with a varying path
// inside it is therefore given as two pieces around the path, as in EmptyDataFolder.
struct Case {
  const char* name;
  Files files;
  std::vector<std::string> args;  // $DATA, $ROOT and $EMPTY are replaced
  std::vector<std::string> says;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

const std::string kCrate = R"({"name": "Crate", "components": [{"type": "Rigidbody", "mass": 1}]})";

// The numbers aim at different limits. 1e999 is beyond a double (about 1.8e308), while 1e308 fits
// a double but not a float (about 3.4e38), so it gets another message. 9223372036854775807 is the
// largest signed 64-bit value: readable as a whole number, yet far past the frame limit.
const Case kCases[] = {
    {"SceneNumberTooBig",
     {{{"1.json",
        R"({"name": "Winter 1", "objects": [{"name": "Crate", "children": [{"name": "Lid", "components": [
        {"type": "Rigidbody", "mass": 1e999}]}]}]})"}}},
     {},
     {"scenes/1.json: object 'Crate/Lid': component 'Rigidbody': field 'mass': number too big"}},
    {"TemplateNumberTooBig",
     {{{"1.json", R"({"objects": [{"template": "bad/crate"}]})"}},
      {{"bad/crate.json", R"({"name": "Crate", "scale": [1, 1e999, 1]})"}}},
     {},
     {"templates/bad/crate.json: object 'Crate': field 'scale': number too big"}},
    {"PositionOutOfRange",
     {{{"1.json", R"({"objects": [{"name": "Ball", "position": [0, 1e308, 0], "components": [
        {"type": "Rigidbody"}, {"type": "SphereCollider"}]}]})"}}},
     {},
     {"scenes/1.json: object 'Ball': field 'position': 1e+308 is out of range"}},
    {"NegativeMass",
     {{{"1.json", R"({"objects": [{"name": "Ball", "components": [
        {"type": "Rigidbody", "mass": -1}, {"type": "SphereCollider"}]}]})"}}},
     {},
     {"scenes/1.json: object 'Ball': component 'Rigidbody': field 'mass': must be more than 0"}},
    {"SettingNumberTooBig",
     {{{"1.json", R"({"settings": {"fog": {"mode": "linear", "end": 1e999}}, "objects": []})"}}},
     {},
     {"scenes/1.json: field 'settings.fog.end': number too big"}},
    {"UnknownFogMode",
     {{{"1.json", R"({"settings": {"fog": {"mode": "fuzzy"}}, "objects": []})"}}},
     {},
     {"scenes/1.json: settings: field 'fog.mode': unknown fog mode 'fuzzy'"}},
    {"HugeNegativeLight",
     {{{"1.json",
        R"({"objects": [{"name": "Sun", "components": [{"type": "Light", "intensity": -1e308}]}]})"}}},
     {},
     {"scenes/1.json: object 'Sun': component 'Light': field 'intensity': the number -1e+308 is "
      "too big"}},
    {"NegativeLight",
     {{{"1.json",
        R"({"objects": [{"name": "Sun", "components": [{"type": "Light", "intensity": -1}]}]})"}}},
     {},
     {"object 'Sun': component 'Light': field 'intensity': must be 0 or more"}},
    {"FartherStandInNotFarther",
     {{{"1.json", R"({"objects": [{"name": "Pine", "children": [{"name": "Crown", "components": [
        {"type": "MeshRenderer", "mesh": "sphere", "farMesh": "sphere:10x6", "farDistance": 30,
         "fartherMesh": "sphere:6x4", "fartherDistance": 30}]}]}]})"}}},
     {},
     {"scenes/1.json: object 'Pine/Crown': component 'MeshRenderer': field 'fartherDistance': must "
      "be more than farDistance"}},
    {"FartherStandInWithoutFarOne",
     {{{"1.json", R"({"objects": [{"name": "Pine", "components": [
        {"type": "MeshRenderer", "mesh": "sphere", "fartherMesh": "sphere:6x4", "fartherDistance": 90}]}]})"}}},
     {},
     {"scenes/1.json: object 'Pine': component 'MeshRenderer': field 'fartherMesh': needs a "
      "farMesh"}},
    {"EmptyDataFolder", {}, {"--data", "$EMPTY"}, {"the data folder '", "' has no scenes/"}},
    {"MissingDataFolder", {}, {"--data", "$ROOT/nowhere"}, {"/nowhere' is not there"}},
    {"WrongDataFolder", {}, {"--data", "$ROOT"}, {"has no scenes/", "--data DIR"}},
    {"FrameDeltaNan", {}, {"--frame-delta", "nan"}, {"--frame-delta takes seconds"}},
    {"ScreenWithJunk", {}, {"--screen", "1280x720junk"}, {"--screen takes WxH", "1280x720junk"}},
    {"SceneWithSign", {}, {"--scene", "+1"}, {"--scene takes a scene number"}},
    {"EmptySavePath", {}, {"--save", ""}, {"--save needs a value, not an empty one"}},
    {"EmptyScreenshotPath", {}, {"--screenshot", ""}, {"--screenshot needs a value"}},
    {"EndlessInput", {}, {"--input", "/dev/zero"}, {"'/dev/zero' is larger than 16 MiB"}},
    {"HugeInputFrame",
     {{}, {}, {{"run.txt", "1 key down f\n9223372036854775807 key up f\n"}}},
     {"--input", "$ROOT/run.txt"},
     {"run.txt:2: the frame '9223372036854775807' is not a number from 1 to 1000000000"}},
    {"UpperCaseKey",
     {{}, {}, {{"run.txt", "1 key down F\n"}}},
     {"--input", "$ROOT/run.txt"},
     {"run.txt:1: key names are lower case, not 'F'"}},
    {"CaseInsensitiveSave",
     {},
     {"--save", "$ROOT/nocase.db"},
     {"nocase.db\" compares its keys without regard to case, so it is not a save of this game"}},
};

// A data folder of the shipped files with the case's scenes and templates in place of the real
// ones, and a home folder for the save the program must not make.
class BadInput : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    static int serial = 0;
    // The process id keeps test programs running side by side apart, and the serial does so for
    // tests within one process. Whatever an earlier process with the same id left there is cleared
    // first.
    root_ = fs::temp_directory_path() /
            ("qm-bad-input-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    fs::remove_all(root_);
    fs::create_directories(root_ / "home");
    fs::create_directories(root_ / "empty");
    fs::create_directories(data());
    // Has to be an absolute path: a relative link target would be looked up from the folder the
    // link stands in.
    const fs::path real = QM_DATA_DIR;
    for (const auto& entry : fs::directory_iterator(real)) {
      const std::string name = entry.path().filename().string();
      // These two become real folders, filled below link by link. Were they links themselves, a
      // case's file would be written into the shipped data.
      if (name != "scenes" && name != "templates") fs::create_symlink(entry, data() / name);
    }
    fs::create_directories(data() / "scenes");
    // Opening a file for writing makes no folders, so the one that bad/crate.json goes into must
    // exist beforehand.
    fs::create_directories(data() / "templates" / "bad");
    for (const auto& entry : fs::directory_iterator(real / "scenes"))
      fs::create_symlink(entry, data() / "scenes" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(real / "templates"))
      fs::create_symlink(entry, data() / "templates" / entry.path().filename());
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path data() const { return root_ / "data"; }

  static void write(const fs::path& path, const std::string& text) {
    // The path may be a link to a shipped file, and opening it for writing would follow the link
    // and overwrite that file. Removing it first drops only the link. The temporary stream closes
    // at the end of its statement, so the text is on disk before the program starts.
    fs::remove(path);
    std::ofstream(path, std::ios::binary) << text;
  }

  void lay(const Files& f) {
    for (auto& [name, text] : f.scenes)
      write(data() / "scenes" / name, text);
    for (auto& [name, text] : f.templates)
      write(data() / "templates" / name, text);
    for (auto& [name, text] : f.others)
      write(root_ / name, text);
  }

  // NOCASE makes SQLite treat keys such as Best1 and best1 as the same key. The database is closed
  // before the first snapshot, so its size and time have settled by then.
  void makeCaseInsensitiveSave() {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((root_ / "nocase.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA application_id = 1263948593; PRAGMA user_version = 1; "
                           "CREATE TABLE kv (key TEXT COLLATE NOCASE PRIMARY KEY NOT NULL, value "
                           "INTEGER NOT NULL) WITHOUT ROWID",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }

  // Every file under the test folder (links not followed) with its size and change time.
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
      // The link test comes first because is_directory and is_regular_file look through a link at
      // its target. Folders are listed too, so even an empty one made by the program shows up as a
      // difference.
      std::string what = entry.is_symlink() ? "link" : entry.is_directory() ? "dir" : "file";
      if (!entry.is_symlink() && entry.is_regular_file()) {
        what += " " + std::to_string(entry.file_size()) + " " +
                std::to_string(entry.last_write_time().time_since_epoch().count());
      }
      out[fs::relative(entry.path(), root_).string()] = what;
    }
    return out;
  }

  // status is the exit code, or 128 plus the signal number if a signal ended the program; err is
  // all it wrote to standard error.
  struct Result {
    int status;
    std::string err;
  };

  // The program as a shell runs it, with the test folder as its home.
  Result run(std::vector<std::string> args) const {
    const std::string home = (root_ / "home").string();
    // execve passes exactly this list, so nothing from the tester's own environment reaches the
    // program. The last two entries let it run without a display or a sound device.
    std::vector<std::string> env = {"HOME=" + home, "XDG_DATA_HOME=" + home + "/xdg",
                                    "SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null"};
    args.insert(args.begin(), QM_GAME_BINARY);
    // Placed beside the test folder and not in it, so the snapshots don't list it.
    const std::string errPath = (root_ / ".." / (root_.filename().string() + ".err")).string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(err, 2);
      // The pointers refer into args and env, which stay unchanged until execve, and each list
      // must end in a null. execve returns only on failure; the child then leaves with 127, which
      // neither test accepts, and _exit skips the exit handlers copied from the parent.
      std::vector<char*> argv, envp;
      for (auto& a : args)
        argv.push_back(a.data());
      argv.push_back(nullptr);
      for (auto& e : env)
        envp.push_back(e.data());
      envp.push_back(nullptr);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Read only after waitpid has returned, so the output is complete.
    std::ifstream in(errPath);
    std::stringstream err;
    err << in.rdbuf();
    fs::remove(errPath);
    // Exit code 2 gives 2, but an abort (signal 6) gives 134, so a crash can't pass for the
    // bad-input status.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), err.str()};
  }

  std::vector<std::string> expand(const std::vector<std::string>& args) const {
    // The case's own arguments follow these defaults, so an option given again, such as --data or
    // --scene, has to win over the first one for its case to hold.
    std::vector<std::string> out = {"--headless", "--scene",      "1", "--frames", "2",
                                    "--data",     data().string()};
    for (std::string a : args) {
      for (auto [from, to] : {std::pair<std::string, std::string>{"$DATA", data().string()},
                              {"$ROOT", root_.string()},
                              {"$EMPTY", (root_ / "empty").string()}}) {
        // Only a leading name is replaced: $ROOT/run.txt becomes the test folder's path plus
        // /run.txt. An empty argument passes through unchanged, which the empty-path cases rely
        // on.
        if (a.find(from) == 0) a = to + a.substr(from.size());
      }
      out.push_back(a);
    }
    return out;
  }

  fs::path root_;
};

TEST_P(BadInput, EndsWithAMessageStatusTwoAndNoFileChanged) {
  const Case& c = GetParam();
  lay(c.files);
  if (std::string(c.name) == "CaseInsensitiveSave") makeCaseInsensitiveSave();
  // Taken after the case's files and the odd save are in place, so a difference at the end can
  // come only from the run.
  const auto before = snapshot();
  const Result r = run(expand(c.args));
  EXPECT_EQ(r.status, 2) << r.err;
  for (const std::string& part : c.says)
    EXPECT_THAT(r.err, HasSubstr(part));
  // The text the GNU C++ library prints when an exception goes uncaught; a message that came out
  // that way doesn't count as a proper ending.
  EXPECT_EQ(r.err.find("terminate called"), std::string::npos) << r.err;
  EXPECT_EQ(snapshot(), before);
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, BadInput, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& p) { return p.param.name; });

// The same run with good input does make the save, so the table's check of files can fail.
TEST_F(BadInput, GoodInputRunsAndMakesTheSave) {
  lay({{{"1.json", "{\"objects\": [" + kCrate + "]}"}}});
  // No extra arguments: the defaults alone load the scene just laid and run two frames.
  const Result r = run(expand({}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(root_ / "home" / "xdg" / "quillmere" / "save.db"));
}

}  // namespace

/*
 * Checks which path eng::defaultSavePath picks: the app's own _SAVE variable first, then
 * XDG_DATA_HOME, then HOME, then the password entry's home folder. An empty override or data home
 * counts as unset, and a relative path is kept from the override but ignored in XDG_DATA_HOME.
 * Each case sets the variables through ScopedEnv objects, which restore them when the test ends,
 * so cases don't affect each other.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "engine/store/store.h"

namespace {

using Setting = std::optional<std::string>;  // nullopt: the variable is unset

// Sets or unsets an environment variable and puts the old value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const Setting& value) : name_(name) {
    // The old value is copied before apply() runs, since changing the variable may invalidate the
    // pointer from getenv.
    if (const char* old = getenv(name)) old_ = old;
    apply(value);
  }
  ~ScopedEnv() { apply(old_); }

 private:
  void apply(const Setting& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // Only the pointer is kept, so the name must outlive this object; the test declares its variable
  // string first for that reason.
  const char* name_;
  Setting old_;
};

std::string passwordHome() {
  return getpwuid(getuid())->pw_dir;
}

struct PathCase {
  const char* name;
  const char* app;
  Setting override;  // <APP>_SAVE
  Setting dataHome;  // XDG_DATA_HOME
  Setting home;      // HOME
  // Empty stands for the path under the password entry's home, which is known only at run time.
  std::string expected;
};

void PrintTo(const PathCase& c, std::ostream* out) {
  *out << c.name;
}

class DefaultSavePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(DefaultSavePath, FollowsTheEnvironment) {
  const PathCase& c = GetParam();
  // Any app name other than "MyApp" gets DEMO_SAVE, so a case with a third name needs its variable
  // added here.
  std::string variable = c.app == std::string("MyApp") ? "MYAPP_SAVE" : "DEMO_SAVE";
  ScopedEnv override(variable.c_str(), c.override);
  ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
  ScopedEnv home("HOME", c.home);
  std::string expected =
      c.expected.empty() ? passwordHome() + "/.local/share/demo/save.db" : c.expected;
  EXPECT_EQ(eng::defaultSavePath(c.app), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultSavePath,
    ::testing::Values(
        PathCase{"OverrideWins", "demo", "/x/my.db", "/d", "/h", "/x/my.db"},
        PathCase{"RelativeOverrideKept", "demo", "here.db", "/d", "/h", "here.db"},
        PathCase{"EmptyOverrideIgnored", "demo", "", "/d", "/h", "/d/demo/save.db"},
        PathCase{"DataHome", "demo", std::nullopt, "/d", "/h", "/d/demo/save.db"},
        PathCase{"DataHomeTrailingSlash", "demo", std::nullopt, "/d/", "/h", "/d/demo/save.db"},
        PathCase{"RelativeDataHomeIgnored", "demo", std::nullopt, "rel", "/h",
                 "/h/.local/share/demo/save.db"},
        PathCase{"EmptyDataHomeIgnored", "demo", std::nullopt, "", "/h",
                 "/h/.local/share/demo/save.db"},
        PathCase{"Home", "demo", std::nullopt, std::nullopt, "/h", "/h/.local/share/demo/save.db"},
        PathCase{"NoHomeUsesPasswordEntry", "demo", std::nullopt, std::nullopt, std::nullopt, ""},
        PathCase{"AppNameUpperCasedForVariable", "MyApp", "/m.db", "/d", "/h", "/m.db"},
        PathCase{"AppNameKeptForFolder", "MyApp", std::nullopt, "/d", "/h", "/d/MyApp/save.db"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace

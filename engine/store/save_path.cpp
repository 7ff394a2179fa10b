/*
 * Chooses where the save lives: an override variable first, then the XDG data folder, then
 * .local/share under the home folder. An empty result means no home folder was found.
 */
#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

#include "engine/store/store.h"

namespace eng {
namespace {

// An unset variable and an empty one look the same to callers, so both fall through to the next
// choice.
std::string envValue(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

std::string homeFolder() {
  std::string home = envValue("HOME");
  if (!home.empty()) return home;
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "";
}

// The name "quest" gives "QUEST_SAVE", whose value is used as the whole file path.
std::string overrideVariable(std::string_view appName) {
  std::string name;
  for (char c : appName)
    name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name + "_SAVE";
}

}  // namespace

std::string defaultSavePath(std::string_view appName) {
  std::string chosen = envValue(overrideVariable(appName));
  if (!chosen.empty()) return chosen;
  const std::string tail = "/" + std::string(appName) + "/save.db";
  // The XDG rules say a relative data home is invalid and must be ignored.
  std::string dataHome = envValue("XDG_DATA_HOME");
  while (dataHome.size() > 1 && dataHome.back() == '/')
    dataHome.pop_back();
  if (!dataHome.empty() && dataHome.front() == '/') return dataHome + tail;
  std::string home = homeFolder();
  if (home.empty()) return "";
  return home + "/.local/share" + tail;
}

}  // namespace eng

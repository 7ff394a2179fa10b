// The desktop part opened as a module from the program's own folder, the first time a run asks
// for it. Every symbol is bound when it opens, so a module that doesn't match the program fails
// there, with the loader's reason, rather than in the middle of a frame.

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "engine/app/desktop.h"

namespace eng {

namespace {

std::string programFolder() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  const std::string exe(path, static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

const DesktopEntry* openModule(std::string* error) {
  const std::string file = programFolder() + "/" + kDesktopModule;
  void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = ::dlerror();
    *error = "the window, GL and sound need " + file + ", which can't be opened (" +
             (why ? why : "no reason given") + "); a headless run without --screenshot works " +
             "without it";
    return nullptr;
  }
  using EntryFn = const DesktopEntry* (*)();
  auto entry = reinterpret_cast<EntryFn>(::dlsym(module, "qm_desktop_entry"));
  if (!entry) {
    *error = file + " is not the desktop module of this program (it has no qm_desktop_entry)";
    ::dlclose(module);
    return nullptr;
  }
  return entry();
}

}  // namespace

const DesktopEntry* desktopEntry(std::string* error) {
  // Opened once and never closed: the platform it makes lives to the end of the run.
  static std::string openError;
  static const DesktopEntry* const entry = openModule(&openError);
  if (!entry) *error = openError;
  return entry;
}

}  // namespace eng

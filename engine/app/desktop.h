#pragma once
// The desktop half of the platform: the window, the GL renderers and OpenAL sound. It is the only
// code that needs SDL, libepoxy and OpenAL, so the game program opens it as a module of its own
// (kDesktopModule beside the program) when a run shows or plays something, and a headless run
// never loads those libraries. Tests link it in (qm_platform).

#include <memory>
#include <string>

namespace eng {

class Engine;
class Platform;
struct AppOptions;

struct DesktopEntry {
  // The desktop platform for a run that needs a window or a GL context (see Platform::create).
  std::unique_ptr<Platform> (*create)(Engine& engine, const AppOptions& options,
                                      std::string* error);
  // See showErrorMessage.
  void (*showError)(const std::string& title, const std::string& text);
};

// The module's file name, looked for in the program's own folder.
inline constexpr char kDesktopModule[] = "qm_desktop.so";

// The desktop part, linked in or opened as the module (once; it stays loaded). Null with *error
// saying what is missing when it can't be had.
const DesktopEntry* desktopEntry(std::string* error);

}  // namespace eng

// The module's one exported name: its entry table.
extern "C" const eng::DesktopEntry* qm_desktop_entry();

#pragma once
// The engine's modules for one run: physics, rendering, sound and the screen GUI, over a real
// window (GL, OpenAL) or headless (null renderer, null sound; a GL context only when a screenshot
// is asked for). The window and GL come from the desktop part (engine/app/desktop.h), which a
// headless run without a screenshot never loads.

#include <memory>
#include <string>

#include "engine/app/modules.h"

namespace eng {

class Engine;
class GameServices;
class KeyValueStore;
struct AppOptions;

// The desktop's save: a SQLite file (AppHooks::openSaveFile).
std::unique_ptr<KeyValueStore> openSaveFile(const std::string& path, std::string* error);
// A start-up error in a message box of the desktop (see AppHooks::showError); nothing when the
// desktop part can't be had.
void showErrorMessage(const std::string& title, const std::string& text);
// The desktop's game-services client, chosen here for every host: scores and achievements stay on
// this machine, in a file beside the save (none with --memory-save), and the game's leaderboards
// and achievements are listed from the data folder's services/catalog.json. A network client would
// be made here instead; it hands its results over with post().
std::unique_ptr<GameServices> localServices(Engine& engine, const AppOptions& options);

class Platform {
 public:
  // Opens what the options ask for and installs the modules in the engine with those backends
  // (installModules, before the first scene loads). Null with *error when a needed part can't be
  // had.
  static std::unique_ptr<Platform> create(Engine& engine, const AppOptions& options,
                                          std::string* error);
  virtual ~Platform() = default;
  // The frame loop of the window; returns the exit code.
  virtual int runWindow(Engine& engine, const AppOptions& options) = 0;
  // Draws the current frame (scene and GUI) and writes it as a PNG. Needs a GL context.
  virtual bool screenshot(Engine& engine, const std::string& path, std::string* error) = 0;
};

}  // namespace eng

#pragma once
// The engine's modules for one run: physics, rendering, sound and the screen GUI, over a real
// window (GL, OpenAL) or headless (null renderer, null sound; a GL context only when a screenshot
// is asked for).

#include <memory>
#include <string>

#include "engine/app/modules.h"

namespace eng {

class Engine;
class KeyValueStore;
struct AppOptions;

// The desktop's save: a SQLite file (AppHooks::openSaveFile).
std::unique_ptr<KeyValueStore> openSaveFile(const std::string& path, std::string* error);
// A start-up error in a message box of the desktop (see AppHooks::showError).
void showErrorMessage(const std::string& title, const std::string& text);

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

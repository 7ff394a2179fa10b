#pragma once
// The application around the engine: command-line options, the save, the first scene, and the loop
// of a headless run (fixed frame delta, scripted input) or of the desktop window.

#include <functional>
#include <memory>
#include <string>

#include "engine/store/store.h"

namespace eng {

class Engine;
class Registry;

class InputScript;

// Frame counts (--frames, input-script frames) stop here, so no frame number or game clock can
// overflow: a billion frames of a second each still fit the clock's 64-bit nanoseconds.
inline constexpr long kMaxFrames = 1'000'000'000;
// The shortest headless frame delta, seconds; below it a frame would add no time to the clock.
inline constexpr double kMinFrameDelta = 0.0001;

struct AppOptions {
  bool headless = false;
  int screenW = 1280;
  int screenH = 720;
  bool fullscreen = false;
  int scene = 0;
  std::string save;  // "" = the default save path
  bool memorySave = false;
  std::string inputFile;           // also makes a windowed run step by frameDelta
  long frames = -1;                // -1 = until quit (window) / the input script's end (headless)
  double frameDelta = 1.0 / 45.0;  // frame delta of a headless or scripted run, seconds
  bool fps = false;                // print "fps=N" once a second
  bool uncapped = false;           // no frame-rate limit in the window
  bool dumpStore = false;
  bool dumpText = false;
  bool verbose = false;  // developer log lines to stderr too
  bool listClasses = false;
  bool help = false;
  std::string screenshot;
  std::string dataDir;
  std::string appName = "app";  // names the save folder and the save's environment variable
  std::string windowTitle = "App";
};

// Parses argv. False with *error for an unknown option or a bad value.
bool parseOptions(int argc, char** argv, AppOptions* out, std::string* error);
std::string usageText(const std::string& program);

// What the program provides: its classes, and anything to set up once the engine exists.
struct AppHooks {
  std::function<void(Registry&)> registerClasses;
  // Opens the save file at `path`, or creates it; null with *error when it can't be used. Without
  // it only --memory-save runs.
  std::function<std::unique_ptr<KeyValueStore>(const std::string& path, std::string* error)>
      openSaveFile;
  // Installs the engine's modules before the first scene loads; false with *error stops the run.
  std::function<bool(Engine&, const AppOptions&, std::string*)> setup;
  // The desktop window loop; null when the build has none. Returns the exit code.
  std::function<int(Engine&, const AppOptions&)> runWindow;
  // Shows a start-up error where a player with no terminal sees it (a message box); called only
  // when a window was asked for, after the error went to stderr. May be null.
  std::function<void(const std::string&)> showError;
  // Writes a PNG of the current frame (headless --screenshot).
  std::function<bool(Engine&, const std::string&, std::string*)> screenshot;
};

// Runs the whole program. Returns the process exit code.
int runApp(const AppOptions& options, const AppHooks& hooks);

// The headless loop alone (tests use it): runs frames with the fixed delta (stepFrame), feeding the
// input script. Returns false with *error when the input script can't be read.
bool runHeadlessFrames(Engine& engine, const AppOptions& options, std::string* error);
// The same loop over a script already read.
void runScriptedFrames(Engine& engine, const AppOptions& options, InputScript& script);

}  // namespace eng

/*
 * Turns a command line into a complete run of the engine and an exit code. parseOptions fills
 * AppOptions, and runApp then checks the input, opens the save, loads the first scene and drives
 * the frames, either here from an input script or through the window hook. Helpers report failure
 * by a false or null result with the reason in a shared error string, which runApp hands to fail.
 * Class registration, the save file, the window and screenshots come in as hooks, so this code
 * depends on none of their implementations. The order in runApp matters: input is checked before
 * the save is touched, and the engine has its store before a scene starts.
 */
#include "engine/app/app.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/app/frame.h"
#include "engine/app/input_script.h"
#include "engine/core/data_error.h"
#include "engine/core/engine.h"
#include "engine/data/assets.h"
#include "engine/gui/gui_components.h"
#include "engine/store/store.h"

namespace eng {

namespace {

// Digits only: no sign, no spaces, no exponent, so "+1" or "7x" never pass as a number.
bool parseCount(const std::string& s, long max, long* out) {
  // The length limit keeps the sum below from overflowing: twelve digits reach 999,999,999,999,
  // which a 64-bit long holds. It counts leading zeros too, so thirteen digits are refused
  // whatever their value.
  if (s.empty() || s.size() > 12) return false;
  long n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  // A refused number leaves *out alone, so the option keeps its earlier value.
  if (n > max) return false;
  *out = n;
  return true;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not all digits. Both outputs are written together or not at all.
bool parseSize(const std::string& s, int* w, int* h) {
  const size_t x = s.find('x');
  long width = 0, height = 0;
  // The missing 'x' must be tested first: npos + 1 wraps to 0, and the second substr would then
  // take the whole text.
  if (x == std::string::npos || !parseCount(s.substr(0, x), 16384, &width) ||
      !parseCount(s.substr(x + 1), 16384, &height) || width == 0 || height == 0)
    return false;
  *w = static_cast<int>(width);
  *h = static_cast<int>(height);
  return true;
}

// A whole decimal number of seconds, finite, inside the range the game clock takes.
bool parseSeconds(const std::string& s, double* out) {
  // strtod skips leading white space by itself, so it has to be refused here.
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // Stopping short of the end catches trailing text such as "0.02s"; the finite test catches "inf"
  // and "nan", which strtod accepts.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  if (v < kMinFrameDelta || v > 1.0) return false;
  *out = v;
  return true;
}

// For example: --scene takes a scene number 0..1000, not 'x'.
std::string refused(const std::string& option, const std::string& what, const std::string& v) {
  return option + " takes " + what + ", not '" + v + "'";
}

}  // namespace

// Keep this in step with parseOptions. The defaults it names are only text; the ones in force are
// the initial values of AppOptions.
std::string usageText(const std::string& program) {
  return "usage: " + program + R"( [options]
  --headless          run without a window, with a fixed frame delta and scripted input
  --screen WxH        screen size in pixels (default 1280x720; also the window size)
  --window WxH        the same as --screen
  --fullscreen        open the window full screen
  --scene N           first scene (default 0, the menu)
  --save PATH         the save file (default $QUILLMERE_SAVE, else the XDG data folder)
  --memory-save       keep progress in memory only, for this run
  --input FILE        input script (see docs/input-script.md); a windowed run then steps by the
                      frame delta like a headless one, so it plays the same way every time
  --frames N          run N frames, then stop
  --frame-delta S     headless or scripted: seconds per frame (default 1/45)
  --fps               print fps=N on stdout once a second
  --uncapped          the window draws as fast as it can instead of keeping the level's frame rate
  --dump-store        at the end, print the saved progress, one key=value a line
  --dump-text         at the end, print the visible screen texts with their rectangles and the
                      rectangles their drawn glyphs cover (ink X Y W H)
  --verbose           print the developer log lines too (warnings and errors are always printed)
  --screenshot PATH   after the last frame, write a PNG of the screen
  --data DIR          the data folder (scenes, templates, textures, sounds)
  --list-classes      print every registered class with its editor fields, then stop
  --help              this text
)";
}

// Reads the arguments from left to right, so a repeated option's last value wins. It stops at the
// first mistake with *error set, and the options before it are then already stored in *o. Options
// such as --help only set a flag; acting on it is up to the caller.
bool parseOptions(int argc, char** argv, AppOptions* o, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Every option's value is something to use: an empty path or number is always a mistake.
    auto value = [&](std::string* out) {
      // Takes the next argument whatever it looks like and moves i past it, so "--save --fps"
      // makes "--fps" the path.
      if (i + 1 >= argc) {
        *error = a + " needs a value";
        return false;
      }
      *out = argv[++i];
      if (out->empty()) *error = a + " needs a value, not an empty one";
      return !out->empty();
    };
    std::string v;
    long n = 0;
    if (a == "--headless") {
      o->headless = true;
    } else if (a == "--screen" || a == "--window") {
      if (!value(&v)) return false;
      // The comma operator in the refusals stores the message and then returns false.
      if (!parseSize(v, &o->screenW, &o->screenH))
        return *error = refused(a, "WxH in pixels up to 16384, e.g. 1280x720", v), false;
    } else if (a == "--fullscreen") {
      o->fullscreen = true;
    } else if (a == "--scene") {
      if (!value(&v)) return false;
      if (!parseCount(v, 1000, &n)) return *error = refused(a, "a scene number 0..1000", v), false;
      o->scene = static_cast<int>(n);
    } else if (a == "--save") {
      if (!value(&o->save)) return false;
    } else if (a == "--memory-save") {
      o->memorySave = true;
    } else if (a == "--input") {
      if (!value(&o->inputFile)) return false;
    } else if (a == "--frames") {
      if (!value(&v)) return false;
      if (!parseCount(v, kMaxFrames, &o->frames))
        return *error = refused(a, "a count of frames up to " + std::to_string(kMaxFrames), v),
               false;
    } else if (a == "--frame-delta") {
      if (!value(&v)) return false;
      if (!parseSeconds(v, &o->frameDelta))
        return *error = refused(a, "seconds from 0.0001 to 1, e.g. 0.02", v), false;
    } else if (a == "--fps") {
      o->fps = true;
    } else if (a == "--uncapped") {
      o->uncapped = true;
    } else if (a == "--dump-store") {
      o->dumpStore = true;
    } else if (a == "--dump-text") {
      o->dumpText = true;
    } else if (a == "--verbose") {
      o->verbose = true;
    } else if (a == "--screenshot") {
      if (!value(&o->screenshot)) return false;
    } else if (a == "--data") {
      if (!value(&o->dataDir)) return false;
    } else if (a == "--list-classes") {
      o->listClasses = true;
    } else if (a == "--help" || a == "-h") {
      o->help = true;
    } else {
      *error = "unknown option '" + a + "' (try --help)";
      return false;
    }
  }
  return true;
}

// Drives the engine with a fixed step and scripted input. Frames count from 1, and a frame's input
// is applied before its step, so the frame already sees it. A quit request lets the current frame
// finish and stops the next one.
void runScriptedFrames(Engine& engine, const AppOptions& o, InputScript& script) {
  std::optional<FpsMeter> meter;
  if (o.fps) meter.emplace(std::cout);
  // A negative count means none was given: the run then goes one frame past the script's last, 121
  // frames for a script ending at 120, and is never shorter than one frame. An explicit 0 runs no
  // frames.
  const long frames = o.frames >= 0 ? o.frames : std::max(1L, script.lastFrame() + 1);
  const std::int64_t delta = Time::fromSeconds(o.frameDelta);
  // Screen elements are drawn only when the text dump or the screenshot will need them; other runs
  // save that work.
  if (auto* gui = engine.system<GuiModule>()) {
    gui->setDrawScreenElements(o.dumpText || !o.screenshot.empty());
  }
  for (long f = 1; f <= frames && !engine.quitRequested(); ++f) {
    script.apply(f, engine.input());
    stepFrame(engine, delta);
    if (meter) meter->frameDone();
  }
}

// For callers that have an engine but no parsed script. A script that can't be read returns false
// before any frame runs.
bool runHeadlessFrames(Engine& engine, const AppOptions& o, std::string* error) {
  InputScript script;
  if (!readInputScript(o.inputFile, &script, error)) return false;
  runScriptedFrames(engine, o, script);
  return true;
}

namespace {

constexpr char kOtherSaves[] =
    "start the game with --save PATH to keep the save in another file, or with --memory-save to "
    "play without saving.";

// The cause says what is wrong; the player also needs the way out.
std::string saveWayOut(const std::string& path) {
  // The error code overload keeps a failed query from throwing. symlink_status does not follow
  // links, so a dangling link still counts as a file to move aside, and so does a path whose state
  // can't be read.
  std::error_code code;
  const bool there =
      std::filesystem::symlink_status(path, code).type() != std::filesystem::file_type::not_found;
  return std::string(there ? "Move that file aside to start a new save, or " : "To play, ") +
         kOtherSaves;
}

// Picks where progress is kept: memory if asked for, even when --save is given too, then the
// --save path, then the default path. A null result always comes with a message in *error.
std::unique_ptr<KeyValueStore> openSave(const AppOptions& o, const AppHooks& hooks,
                                        std::string* error) {
  if (o.memorySave) return std::make_unique<MemoryStore>();
  const std::string path = o.save.empty() ? defaultSavePath(o.appName) : o.save;
  if (path.empty()) {
    *error = std::string(
                 "the game can't start: there is no home folder to keep the save in. "
                 "To play, ") +
             kOtherSaves;
    return nullptr;
  }
  if (!hooks.openSaveFile) {
    *error = "this build keeps no save file; run with --memory-save";
    return nullptr;
  }
  auto store = hooks.openSaveFile(path, error);
  // Wraps the hook's own reason between what happened and what the player can do about it.
  if (!store) *error = "the game can't start. " + *error + "\n" + saveWayOut(path);
  return store;
}

// The scene numbers of the data folder, as "0-40, 100, 201-205".
std::string sceneNumbers(const std::string& dataDir) {
  std::vector<int> numbers;
  std::error_code code;
  // With the error code, a missing scenes folder gives an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(dataDir + "/scenes", code)) {
    const std::string stem = entry.path().stem().string();
    // At most five digits, so stoi can't go out of range; other names are skipped.
    const bool digits = !stem.empty() && stem.size() < 6 &&
                        stem.find_first_not_of("0123456789") == std::string::npos;
    if (digits && entry.path().extension() == ".json") numbers.push_back(std::stoi(stem));
  }
  // Directory order is unspecified, and the grouping below needs neighbours side by side.
  std::sort(numbers.begin(), numbers.end());
  std::string out;
  // Each pass takes one run of consecutive numbers, from i to j. A pair is written out and longer
  // runs get a dash: 0, 1, 2, 5, 6, 9 becomes "0-2, 5, 6, 9".
  for (size_t i = 0; i < numbers.size(); ++i) {
    size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
      ++j;
    if (!out.empty()) out += ", ";
    out += std::to_string(numbers[i]);
    if (j > i) out += (j == i + 1 ? ", " : "-") + std::to_string(numbers[j]);
    i = j;
  }
  return out;
}

std::string sceneLoadError(const AppOptions& o, const std::string& what) {
  const std::string file = o.dataDir + "/scenes/" + std::to_string(o.scene) + ".json";
  std::error_code code;
  // Only a file known to be absent gets the list of scenes. If the check itself fails, the
  // loader's reason is shown instead.
  if (std::filesystem::exists(file, code) || code) {
    return "cannot load scene " + std::to_string(o.scene) + ": " + what;
  }
  return "there is no scene " + std::to_string(o.scene) + "; the scenes are " +
         sceneNumbers(o.dataDir);
}

// A player who started the game from the desktop has no terminal: when a window was asked for,
// the error shows in a message box too.
int fail(const AppOptions& o, const AppHooks& hooks, const std::string& message, int code) {
  std::cerr << o.appName << ": " << message << "\n";
  if (!o.headless && hooks.showError) hooks.showError(message);
  return code;
}

// Writes to stdout, while failures go to stderr, so the two can be captured apart.
void dumpAtEnd(Engine& engine, const AppOptions& o) {
  if (o.dumpStore) {
    for (auto& [key, value] : engine.store().entries())
      std::cout << key << "=" << value << "\n";
  }
  if (o.dumpText) {
    std::vector<std::string> lines;
    for (auto& s : engine.systems())
      s->describeText(engine, lines);
    for (auto& l : lines)
      std::cout << l << "\n";
  }
}

}  // namespace

// Returns 0 for a good run, 2 when the run can't start or a scene load failed, 4 when the
// screenshot can't be written, or else the window hook's own code.
int runApp(const AppOptions& o, const AppHooks& hooks) {
  Registry registry;
  if (hooks.registerClasses) hooks.registerClasses(registry);
  // Needs only the registered classes, so it works without a data folder or a save.
  if (o.listClasses) {
    std::cout << registry.describe();
    return 0;
  }
  // Everything the run reads is checked before the save is opened, so bad input touches no file.
  std::string error;
  InputScript script;
  if (!checkDataFolder(o.dataDir, &error) || !readInputScript(o.inputFile, &script, &error))
    return fail(o, hooks, error, 2);
  Engine engine(registry, EngineSettings{o.dataDir, nullptr});
  engine.setVerboseLog(o.verbose);
  engine.setScreenSize(o.screenW, o.screenH);
  if (hooks.setup && !hooks.setup(engine, o, &error)) return fail(o, hooks, error, 2);
  std::shared_ptr<const SceneData> firstScene;
  try {
    // Parsed here only to find out whether it loads; the result is kept and passed to loadSceneNow
    // once the store is in place.
    firstScene = engine.loader().loadScene(engine.scenePath(o.scene));
  } catch (const DataError& e) {
    return fail(o, hooks, sceneLoadError(o, e.what()), 2);
  }
  std::unique_ptr<KeyValueStore> store = openSave(o, hooks, &error);
  if (!store) return fail(o, hooks, error, 2);
  // Must come before the scene is loaded, because game objects may read saved values as they
  // start.
  engine.setStore(store.get());
  engine.loadSceneNow(o.scene, *firstScene);
  // Gives up this function's share of the scene data rather than holding it through the whole run.
  firstScene.reset();
  int code = 0;
  if (o.headless) {
    runScriptedFrames(engine, o, script);
    if (!o.screenshot.empty()) {
      // A failed screenshot does not end the run here: the dumps and the final store commit still
      // follow.
      if (!hooks.screenshot || !hooks.screenshot(engine, o.screenshot, &error)) {
        std::cerr << o.appName << ": cannot write the screenshot: " << error << "\n";
        code = 4;
      }
    }
  } else if (hooks.runWindow) {
    code = hooks.runWindow(engine, o);
  } else {
    std::cerr << o.appName << ": this build has no window; run with --headless\n";
    return 2;
  }
  dumpAtEnd(engine, o);
  // One last commit, for writes still pending after the final frame.
  store->endFrame();
  // Catches a scene change that failed during the run. An earlier code is kept, so a failed
  // screenshot still gives 4.
  if (!engine.lastLoadError().empty()) code = code ? code : 2;
  return code;
}

}  // namespace eng

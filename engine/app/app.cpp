#include "engine/app/app.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/app/frame.h"
#include "engine/app/input_script.h"
#include "engine/core/data_error.h"
#include "engine/core/engine.h"
#include "engine/store/store.h"

namespace eng {

namespace {

bool parseSize(const std::string& s, int* w, int* h) {
  const size_t x = s.find('x');
  if (x == std::string::npos) return false;
  try {
    *w = std::stoi(s.substr(0, x));
    *h = std::stoi(s.substr(x + 1));
  } catch (...) {
    return false;
  }
  return *w > 0 && *h > 0 && *w <= 16384 && *h <= 16384;
}

bool parseLong(const std::string& s, long* out) {
  try {
    size_t used = 0;
    *out = std::stol(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

}  // namespace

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

bool parseOptions(int argc, char** argv, AppOptions* o, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) {
        *error = a + " needs a value";
        return false;
      }
      *out = argv[++i];
      return true;
    };
    std::string v;
    long n = 0;
    if (a == "--headless") {
      o->headless = true;
    } else if (a == "--screen" || a == "--window") {
      if (!value(&v)) return false;
      if (!parseSize(v, &o->screenW, &o->screenH))
        return *error = a + " takes WxH, e.g. 1280x720", false;
    } else if (a == "--fullscreen") {
      o->fullscreen = true;
    } else if (a == "--scene") {
      if (!value(&v)) return false;
      if (!parseLong(v, &n) || n < 0 || n > 1000)
        return *error = "--scene takes a scene number", false;
      o->scene = static_cast<int>(n);
    } else if (a == "--save") {
      if (!value(&o->save)) return false;
    } else if (a == "--memory-save") {
      o->memorySave = true;
    } else if (a == "--input") {
      if (!value(&o->inputFile)) return false;
    } else if (a == "--frames") {
      if (!value(&v)) return false;
      if (!parseLong(v, &o->frames) || o->frames < 0)
        return *error = "--frames takes a count", false;
    } else if (a == "--frame-delta") {
      if (!value(&v)) return false;
      try {
        o->frameDelta = std::stod(v);
      } catch (...) {
        o->frameDelta = 0;
      }
      if (o->frameDelta <= 0 || o->frameDelta > 1)
        return *error = "--frame-delta takes seconds (0..1]", false;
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

bool runHeadlessFrames(Engine& engine, const AppOptions& o, std::string* error) {
  InputScript script;
  if (!readInputScript(o.inputFile, &script, error)) return false;
  std::optional<FpsMeter> meter;
  if (o.fps) meter.emplace(std::cout);
  const long frames = o.frames >= 0 ? o.frames : std::max(1L, script.lastFrame() + 1);
  const std::int64_t delta = Time::fromSeconds(o.frameDelta);
  for (long f = 1; f <= frames && !engine.quitRequested(); ++f) {
    script.apply(f, engine.input());
    stepFrame(engine, delta);
    if (meter) meter->frameDone();
  }
  return true;
}

namespace {

constexpr char kOtherSaves[] =
    "start the game with --save PATH to keep the save in another file, or with --memory-save to "
    "play without saving.";

// The cause says what is wrong; the player also needs the way out.
std::string saveWayOut(const std::string& path) {
  std::error_code code;
  const bool there =
      std::filesystem::symlink_status(path, code).type() != std::filesystem::file_type::not_found;
  return std::string(there ? "Move that file aside to start a new save, or " : "To play, ") +
         kOtherSaves;
}

std::unique_ptr<KeyValueStore> openSave(const AppOptions& o, std::string* error) {
  if (o.memorySave) return std::make_unique<MemoryStore>();
  const std::string path = o.save.empty() ? defaultSavePath(o.appName) : o.save;
  if (path.empty()) {
    *error = std::string(
                 "the game can't start: there is no home folder to keep the save in. "
                 "To play, ") +
             kOtherSaves;
    return nullptr;
  }
  auto store = SqliteStore::open(path, error);
  if (!store) *error = "the game can't start. " + *error + "\n" + saveWayOut(path);
  return store;
}

// The scene numbers of the data folder, as "0-40, 100, 201-205".
std::string sceneNumbers(const std::string& dataDir) {
  std::vector<int> numbers;
  std::error_code code;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir + "/scenes", code)) {
    const std::string stem = entry.path().stem().string();
    const bool digits = !stem.empty() && stem.size() < 6 &&
                        stem.find_first_not_of("0123456789") == std::string::npos;
    if (digits && entry.path().extension() == ".json") numbers.push_back(std::stoi(stem));
  }
  std::sort(numbers.begin(), numbers.end());
  std::string out;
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

int runApp(const AppOptions& o, const AppHooks& hooks) {
  Registry registry;
  if (hooks.registerClasses) hooks.registerClasses(registry);
  if (o.listClasses) {
    std::cout << registry.describe();
    return 0;
  }
  std::string error;
  std::unique_ptr<KeyValueStore> store = openSave(o, &error);
  if (!store) return fail(o, hooks, error, 2);
  Engine engine(registry, EngineSettings{o.dataDir, nullptr});
  engine.setVerboseLog(o.verbose);
  engine.setStore(store.get());
  engine.setScreenSize(o.screenW, o.screenH);
  if (hooks.setup && !hooks.setup(engine, o, &error)) return fail(o, hooks, error, 2);
  try {
    engine.loadSceneNow(o.scene);
  } catch (const DataError& e) {
    return fail(o, hooks, sceneLoadError(o, e.what()), 3);
  }
  int code = 0;
  if (o.headless) {
    if (!runHeadlessFrames(engine, o, &error)) {
      std::cerr << o.appName << ": " << error << "\n";
      return 2;
    }
    if (!o.screenshot.empty()) {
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
  store->endFrame();
  if (!engine.lastLoadError().empty()) code = code ? code : 3;
  return code;
}

}  // namespace eng

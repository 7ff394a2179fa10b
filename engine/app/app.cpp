#include "engine/app/app.h"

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
  --dump-text         at the end, print the visible screen texts with their rectangles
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

std::unique_ptr<KeyValueStore> openSave(const AppOptions& o, const AppHooks& hooks,
                                        std::string* error) {
  if (o.memorySave) return std::make_unique<MemoryStore>();
  const std::string path = o.save.empty() ? defaultSavePath(o.appName) : o.save;
  if (path.empty()) {
    *error = "no home folder to keep the save in; give one with --save PATH";
    return nullptr;
  }
  if (!hooks.openSaveFile) {
    *error = "this build keeps no save file; run with --memory-save";
    return nullptr;
  }
  auto store = hooks.openSaveFile(path, error);
  if (!store) {
    *error =
        "the save can't be used, so the game will not start (the file is left as it is): " + *error;
  }
  return store;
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
  std::unique_ptr<KeyValueStore> store = openSave(o, hooks, &error);
  if (!store) {
    std::cerr << o.appName << ": " << error << "\n";
    return 2;
  }
  Engine engine(registry, EngineSettings{o.dataDir, nullptr});
  engine.setStore(store.get());
  engine.setScreenSize(o.screenW, o.screenH);
  if (hooks.setup && !hooks.setup(engine, o, &error)) {
    std::cerr << o.appName << ": " << error << "\n";
    return 2;
  }
  try {
    engine.loadSceneNow(o.scene);
  } catch (const DataError& e) {
    std::cerr << o.appName << ": cannot load scene " << o.scene << ": " << e.what() << "\n";
    return 3;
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

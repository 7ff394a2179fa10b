/*
 * Chooses the backends for one run and holds the small desktop services a host needs around it:
 * local game services, the save file and a start-up error box. Platform::create branches first: a
 * headless run without a screenshot installs the modules itself, and any other run is handed to
 * the desktop part, which gets the same options.
 */
#include "engine/app/platform.h"

#include <cstdlib>
#include <iostream>

#include "engine/app/app.h"
#include "engine/app/desktop.h"
#include "engine/core/engine.h"
#include "engine/services/local_services.h"
#include "engine/services/services_db.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/store.h"

namespace eng {

namespace {

// A headless run without a screenshot: the null renderer and silence, so nothing of the desktop
// (SDL, GL, OpenAL) is loaded.
class HeadlessPlatform : public Platform {
 public:
  int runWindow(Engine&, const AppOptions& o) override {
    std::cerr << o.appName << ": a headless run has no window\n";
    return 2;
  }
  bool screenshot(Engine&, const std::string&, std::string* error) override {
    *error = "no GL context for a screenshot";
    return false;
  }
};

}  // namespace

std::unique_ptr<GameServices> localServices(Engine& engine, const AppOptions& o) {
  LocalServicesSettings s;
  s.catalog = engine.assets().dataDir() + "/services/catalog.json";
  // A memory save wins over any path given. Otherwise the scores sit beside the named save, or
  // beside the default one for the app name.
  s.path = o.memorySave ? ServicesDb::kInMemory
                        : servicesPathBeside(o.save.empty() ? defaultSavePath(o.appName) : o.save);
  const char* user = std::getenv("USER");
  // An unset USER and an empty one both give the name "Player".
  s.player = user && *user ? user : "Player";
  return std::make_unique<LocalServices>(s);
}

std::unique_ptr<KeyValueStore> openSaveFile(const std::string& path, std::string* error) {
  return SqliteStore::open(path, error);
}

void showErrorMessage(const std::string& title, const std::string& text) {
  std::string error;
  if (const DesktopEntry* desktop = desktopEntry(&error)) desktop->showError(title, text);
}

std::unique_ptr<Platform> Platform::create(Engine& engine, const AppOptions& o,
                                           std::string* error) {
  // A headless run that wants a screenshot still needs a GL context, so it takes the desktop path
  // below.
  if (o.headless && o.screenshot.empty()) {
    installModules(engine, {nullptr, nullptr, localServices(engine, o)});
    return std::make_unique<HeadlessPlatform>();
  }
  const DesktopEntry* desktop = desktopEntry(error);
  if (!desktop) return nullptr;
  return desktop->create(engine, o, error);
}

}  // namespace eng

// Quillmere: the program.

#include <iostream>
#include <memory>

#include "engine/app/app.h"
#include "engine/app/platform.h"
#include "game/register.h"

namespace {

// Returns 2 for options that cannot be parsed, 0 after printing the help text, and otherwise
// whatever runApp gives. Both early returns come before any platform is created.
int run(int argc, char** argv) {
  eng::AppOptions options;
  options.dataDir = QM_DATA_DIR;
  options.appName = "quillmere";
  options.windowTitle = "Quillmere";
  std::string error;
  if (!eng::parseOptions(argc, argv, &options, &error)) {
    std::cerr << "quillmere: " << error << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << eng::usageText("quillmere");
    return 0;
  }
  // Declared outside the hooks because three of them capture it by reference. setup fills it, and
  // runWindow and screenshot use it without a check, so they may run only after setup has returned
  // true. It is destroyed when run returns, after runApp is done with the hooks.
  std::unique_ptr<eng::Platform> platform;
  eng::AppHooks hooks;
  hooks.registerClasses = [](eng::Registry& r) {
    eng::registerEngineClasses(r);
    game::registerGameClasses(r);
  };
  hooks.openSaveFile = eng::openSaveFile;
  // A null platform becomes false here, with err passed on to Platform::create for the reason.
  hooks.setup = [&](eng::Engine& e, const eng::AppOptions& o, std::string* err) {
    platform = eng::Platform::create(e, o, err);
    return platform != nullptr;
  };
  hooks.runWindow = [&](eng::Engine& e, const eng::AppOptions& o) {
    return platform->runWindow(e, o);
  };
  hooks.showError = [](const std::string& text) { eng::showErrorMessage("Quillmere", text); };
  hooks.screenshot = [&](eng::Engine& e, const std::string& path, std::string* err) {
    return platform->screenshot(e, path, err);
  };
  return eng::runApp(options, hooks);
}

}  // namespace

int main(int argc, char** argv) {
  // Whatever a check missed still ends as a message and the bad-input status, never an abort.
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "quillmere: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "quillmere: stopped by an unknown error\n";
  }
  return 2;
}

// Quillmere: the program.

#include <iostream>

#include "engine/app/app.h"
#include "game/register.h"

int main(int argc, char** argv) {
  eng::AppOptions options;
  options.dataDir = QM_DATA_DIR;
  options.appName = "quillmere";
  std::string error;
  if (!eng::parseOptions(argc, argv, &options, &error)) {
    std::cerr << "quillmere: " << error << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << eng::usageText("quillmere");
    return 0;
  }
  eng::AppHooks hooks;
  hooks.registerClasses = [](eng::Registry& r) { game::registerGameClasses(r); };
  return eng::runApp(options, hooks);
}

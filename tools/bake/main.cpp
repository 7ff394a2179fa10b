// lookup_bake [--data DIR] FILE: bakes every lighting lookup that FILE describes with the game's
// own bakers and writes each as a PNG to DIR/<TargetPath> (DIR: the source tree's data/). Bad input
// writes nothing, says what is wrong and where, and exits with status 2.

#include <cstdio>
#include <exception>
#include <string>

#include "tools/bake/lookup_bake.h"

int main(int argc, char** argv) {
  std::string dataDir = QM_DATA_DIR, file;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--data" && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (file.empty() && !a.empty() && a[0] != '-') {
      file = a;
    } else {
      file.clear();
      break;
    }
  }
  if (file.empty()) {
    std::fprintf(stderr, "usage: lookup_bake [--data DIR] FILE\n");
    return 2;
  }
  try {
    const bake::LookupBakes bakes(dataDir, file);
    std::string error;
    if (!bakes.writeAll(&error)) {
      std::fprintf(stderr, "lookup_bake: %s\n", error.c_str());
      return 1;
    }
    for (const auto& e : bakes.entries())
      std::printf("%s -> %s\n", e.object.c_str(), e.target.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lookup_bake: %s\n", e.what());
    return 2;
  }
  return 0;
}

// soundgen OUTDIR           writes every music track and sound effect of the game into OUTDIR
// soundgen --check OUTDIR   reads them back and prints a table of measurements; exit 1 on a fault
// soundgen --only NAME OUTDIR   writes just the files whose path contains NAME
#include <cstring>
#include <iostream>
#include <string>

#include "catalog.h"
#include "check.h"

namespace {

int usage() {
  std::cerr << "usage: soundgen [--check | --only NAME] OUTDIR\n";
  return 2;
}

int generate(const std::string& folder, const std::string& only) {
  for (const soundgen::Asset& asset : soundgen::catalog()) {
    if (!only.empty() && asset.path.find(only) == std::string::npos) continue;
    std::string error;
    if (!soundgen::writeAsset(asset, folder, &error)) {
      std::cerr << "soundgen: " << error << "\n";
      return 1;
    }
    std::cout << "wrote " << asset.path << "\n";
  }
  return 0;
}

int check(const std::string& folder) {
  auto rows = soundgen::checkFolder(folder);
  soundgen::printTable(rows, std::cout);
  for (const auto& row : rows)
    if (!row.problems.empty()) return 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 2 && argv[1][0] != '-') return generate(argv[1], "");
    if (argc == 3 && std::strcmp(argv[1], "--check") == 0) return check(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "--only") == 0) return generate(argv[3], argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "soundgen: " << e.what() << "\n";
    return 1;
  }
  return usage();
}

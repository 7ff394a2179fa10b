// The includes keep to the layers: nothing in engine/ includes game/, and nothing in game/ reaches
// SDL, GL, OpenAL or SQLite, directly or through the engine headers it includes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(QM_TEST_DIR).parent_path();

struct Include {
  std::string path;
  bool angled;  // <...> rather than "..."
};

std::vector<Include> includesOf(const fs::path& file) {
  static const std::regex line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> out;
  std::ifstream in(file);
  std::smatch m;
  for (std::string text; std::getline(in, text);) {
    if (std::regex_search(text, m, line)) out.push_back({m[2], m[1] == "<"});
  }
  return out;
}

std::vector<fs::path> sourcesUnder(const std::string& folder) {
  std::vector<fs::path> out;
  for (const auto& e : fs::recursive_directory_iterator(kRoot / folder)) {
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) out.push_back(e.path());
  }
  return out;
}

// A quoted include as the build resolves it: from the source root, else beside the file.
fs::path resolve(const fs::path& from, const std::string& include) {
  if (fs::exists(kRoot / include)) return kRoot / include;
  return from.parent_path() / include;
}

// Every system header a file reaches through its quoted includes, each with the chain that leads
// to it ("game/x.cpp > engine/render/y.h > <epoxy/gl.h>").
void reach(const fs::path& file, const std::string& chain, std::set<fs::path>& visited,
           std::map<std::string, std::string>& found) {
  if (!visited.insert(file).second) return;
  for (const Include& inc : includesOf(file)) {
    if (inc.angled) {
      found.emplace(inc.path, chain + " > <" + inc.path + ">");
      continue;
    }
    const fs::path next = resolve(file, inc.path);
    if (fs::exists(next)) reach(next, chain + " > " + inc.path, visited, found);
  }
}

bool isBackend(const std::string& header) {
  static const std::regex backend(R"(^(SDL2?/|SDL[._]|epoxy/|GL/|GLES|AL/|al\.h|alc\.h|sqlite3))");
  return std::regex_search(header, backend);
}

TEST(Layers, EngineNeverIncludesGameAndGameNeverReachesABackend) {
  std::vector<std::string> wrong;
  for (const fs::path& file : sourcesUnder("engine")) {
    for (const Include& inc : includesOf(file)) {
      if (!inc.angled && inc.path.rfind("game/", 0) == 0) {
        wrong.push_back(fs::relative(file, kRoot).string() + " includes " + inc.path);
      }
    }
  }
  for (const fs::path& file : sourcesUnder("game")) {
    std::set<fs::path> visited;
    std::map<std::string, std::string> reached;
    reach(file, fs::relative(file, kRoot).string(), visited, reached);
    for (const auto& [header, chain] : reached) {
      if (isBackend(header)) wrong.push_back(chain);
    }
  }
  ASSERT_FALSE(sourcesUnder("game").empty()) << "the walk starts at " << kRoot;
  for (const std::string& w : wrong)
    ADD_FAILURE() << w;
}

}  // namespace

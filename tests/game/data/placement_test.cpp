// Every behaviour the game registers is one a player meets: it stands in a shipped scene (0 the
// menu, 1 … 40 the levels), or in a template such a scene uses or spawns, or it is on the game's
// one list of classes kept out, with its reason. Read from the shipped data, as the game loads it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/app/platform.h"
#include "engine/core/registry.h"
#include "game/register.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json readJson(const fs::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return json::parse(in);
}

// An object's list or map under `key`, or an empty one.
const json& member(const json& o, const char* key) {
  static const json none = json::array();
  const auto it = o.find(key);
  return it == o.end() ? none : *it;
}

// Walks scene and template files, collecting the classes their objects carry and following every
// template they copy or name in a template field (what they may spawn).
class PlacementScan {
 public:
  explicit PlacementScan(const eng::Registry& registry) : registry_(registry) {}

  void scene(int n) {
    const std::string where = "scenes/" + std::to_string(n) + ".json";
    const json file = readJson(fs::path(QM_DATA_DIR) / where);
    for (const json& o : file.at("objects"))
      object(o, where);
    while (!pending_.empty()) {
      const std::string name = *pending_.begin();
      pending_.erase(pending_.begin());
      if (!templates_.insert(name).second) continue;
      object(readJson(fs::path(QM_DATA_DIR) / "templates" / (name + ".json")),
             "templates/" + name + ".json");
    }
  }
  const std::map<std::string, std::string>& placed() const { return placed_; }

 private:
  void object(const json& o, const std::string& where) {
    if (o.contains("template") && o["template"].is_string()) templ(o["template"]);
    for (const json& c : member(o, "components")) {
      const std::string type = c.value("type", "");
      placed_.emplace(type, where);
      fields(type, c);
    }
    for (const auto& [path, values] : member(o, "set").items())
      fields(path.substr(path.rfind(':') + 1), values);
    for (const json& child : o.value("children", json::array()))
      object(child, where);
  }
  void fields(const std::string& type, const json& values) {
    const eng::ClassSpec* cls = registry_.find(type);
    if (!cls) return;
    for (const eng::FieldSpec& f : cls->fields) {
      if (f.kind.find("template") == std::string::npos || !values.contains(f.name)) continue;
      const json& v = values[f.name];
      for (const json& t : v.is_array() ? v : json::array({v})) {
        if (t.is_string() && !t.get<std::string>().empty()) templ(t);
      }
    }
  }
  void templ(const std::string& name) {
    if (!templates_.count(name)) pending_.insert(name);
  }

  const eng::Registry& registry_;
  std::map<std::string, std::string> placed_;  // class -> first file that carries it
  std::set<std::string> templates_, pending_;
};

class Placement : public testing::Test {
 protected:
  void SetUp() override {
    eng::registerEngineClasses(registry);
    registerGameClasses(registry);
    for (const KeptOutClass& k : classesKeptOutOfScenes())
      keptOut.emplace(std::string(k.name), std::string(k.reason));
    PlacementScan scan(registry);
    for (int n = 0; n <= 40; ++n)
      scan.scene(n);
    placed = scan.placed();
  }

  eng::Registry registry;
  std::map<std::string, std::string> keptOut, placed;
};

TEST_F(Placement, EveryBehaviourIsInAShippedSceneOrKeptOutWithItsReason) {
  for (const eng::ClassSpec* cls : registry.all()) {
    if (!cls->behaviour || placed.count(cls->name) || keptOut.count(cls->name)) continue;
    ADD_FAILURE() << cls->name
                  << ": in no scene 0 … 40, no template they use or spawn, and not kept out";
  }
}

TEST_F(Placement, TheKeptOutListNamesRegisteredBehavioursNoSceneCarries) {
  for (const auto& [name, reason] : keptOut) {
    SCOPED_TRACE(name);
    const eng::ClassSpec* cls = registry.find(name);
    ASSERT_NE(cls, nullptr) << "not registered";
    EXPECT_TRUE(cls->behaviour);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(placed.count(name), 0u) << "kept out, yet carried by " << placed[name];
  }
}

}  // namespace
}  // namespace game::test

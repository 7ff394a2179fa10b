// Every behaviour the game registers is one a player meets: it stands in a shipped scene (0 the
// menu, 1 … 40 the levels), or in a template such a scene uses or spawns, or it is on the game's
// one list of classes kept out, with its reason, or on its list of classes used at build time,
// whose output shipped data reads. Read from the shipped data, as the game loads it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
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

// Whether `j` holds the string `s` anywhere.
bool holdsString(const json& j, const std::string& s) {
  if (j.is_string()) return j.get<std::string>() == s;
  if (!j.is_structured()) return false;
  return std::any_of(j.begin(), j.end(), [&](const json& v) { return holdsString(v, s); });
}

// Every string anywhere in `j`.
void collectStrings(const json& j, std::set<std::string>& out) {
  if (j.is_string()) out.insert(j.get<std::string>());
  if (!j.is_structured()) return;
  for (const json& v : j)
    collectStrings(v, out);
}

// Walks scene and template files, collecting the classes their objects carry and the files they
// name, and following every template they copy or name in a template field (what they may spawn).
class PlacementScan {
 public:
  explicit PlacementScan(const eng::Registry& registry) : registry_(registry) {}

  void scene(int n) {
    const std::string where = "scenes/" + std::to_string(n) + ".json";
    const json file = readJson(fs::path(QM_DATA_DIR) / where);
    collectStrings(file, named_);
    for (const json& o : file.at("objects"))
      object(o, where);
    while (!pending_.empty()) {
      const std::string name = *pending_.begin();
      pending_.erase(pending_.begin());
      if (!templates_.insert(name).second) continue;
      const json templ = readJson(fs::path(QM_DATA_DIR) / "templates" / (name + ".json"));
      collectStrings(templ, named_);
      object(templ, "templates/" + name + ".json");
    }
  }
  const std::map<std::string, std::string>& placed() const { return placed_; }
  // Every string the files hold: among them the paths of the files they read.
  const std::set<std::string>& named() const { return named_; }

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
    const eng::ClassInfo* cls = registry_.find(type);
    if (!cls) return;
    for (const eng::FieldInfo& f : cls->fields) {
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
  std::set<std::string> templates_, pending_, named_;
};

class Placement : public testing::Test {
 protected:
  void SetUp() override {
    eng::registerEngineClasses(registry);
    registerGameClasses(registry);
    for (const KeptOutClass& k : classesKeptOutOfScenes())
      keptOut.emplace(std::string(k.name), std::string(k.reason));
    for (const BuildTimeClass& b : classesUsedAtBuildTime())
      buildTime.emplace(std::string(b.name), b);
    PlacementScan scan(registry);
    for (int n = 0; n <= 40; ++n)
      scan.scene(n);
    placed = scan.placed();
    named = scan.named();
  }

  eng::Registry registry;
  std::map<std::string, std::string> keptOut, placed;
  std::map<std::string, BuildTimeClass> buildTime;
  std::set<std::string> named;  // strings the shipped scenes and their templates hold
};

// Whether the description has an object carrying `type` whose TargetPath is `target`.
bool describesBake(const json& description, const std::string& type, const std::string& target) {
  for (const json& o : description.at("objects")) {
    for (const json& c : member(o, "components")) {
      if (c.value("type", "") == type && c.value("TargetPath", "") == target) return true;
    }
  }
  return false;
}

TEST_F(Placement, EveryBehaviourIsInAShippedSceneKeptOutWithItsReasonOrUsedAtBuildTime) {
  for (const eng::ClassInfo* cls : registry.all()) {
    if (!cls->behaviour || placed.count(cls->name) || keptOut.count(cls->name) ||
        buildTime.count(cls->name)) {
      continue;
    }
    ADD_FAILURE() << cls->name
                  << ": in no scene 0 … 40, no template they use or spawn, not kept out and not "
                     "used at build time";
  }
}

TEST_F(Placement, EachBehaviourUsedAtBuildTimeMakesAFileShippedDataReads) {
  ASSERT_EQ(buildTime.size(), classesUsedAtBuildTime().size()) << "a class listed twice";
  for (const auto& [name, b] : buildTime) {
    SCOPED_TRACE(name);
    const std::string makes(b.makes), usedBy(b.usedBy);
    const eng::ClassInfo* cls = registry.find(name);
    ASSERT_NE(cls, nullptr) << "not registered";
    EXPECT_TRUE(cls->behaviour);
    EXPECT_EQ(placed.count(name), 0u) << "used at build time, yet carried by " << placed[name];
    EXPECT_EQ(keptOut.count(name), 0u) << "kept out as well";
    EXPECT_TRUE(describesBake(readJson(fs::path(QM_SOURCE_DIR) / b.madeBy), name, makes))
        << b.madeBy << " has no " << name << " that makes " << makes;
    EXPECT_TRUE(fs::exists(fs::path(QM_DATA_DIR) / makes)) << makes << " is not shipped";
    EXPECT_TRUE(named.count(usedBy)) << usedBy << " is named by no shipped scene or template";
    const fs::path reader = fs::path(QM_DATA_DIR) / usedBy;
    EXPECT_TRUE(fs::exists(reader) && holdsString(readJson(reader), makes))
        << usedBy << " does not read " << makes;
  }
}

TEST_F(Placement, TheKeptOutListNamesRegisteredBehavioursNoSceneCarries) {
  for (const auto& [name, reason] : keptOut) {
    SCOPED_TRACE(name);
    const eng::ClassInfo* cls = registry.find(name);
    ASSERT_NE(cls, nullptr) << "not registered";
    EXPECT_TRUE(cls->behaviour);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(placed.count(name), 0u) << "kept out, yet carried by " << placed[name];
  }
}

}  // namespace
}  // namespace game::test

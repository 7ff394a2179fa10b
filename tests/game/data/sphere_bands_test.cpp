// A sphere drawn without some of its bands (a tree's crown tier, a cloud's puff,
// "sphere:16x10:2-8") leaves a hole where they were: the bands left out must lie inside its sibling
// parts, whichever of their meshes is drawn, or the hole shows. Read from the shipped scenes, as
// the game loads them.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/mesh.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct SphereName {
  int segments = 24, rings = 16;
  int first = 1, last = 16;  // the bands kept, 1 the top one
};

// The sphere a mesh name gives, or false for any other mesh.
bool readSphere(const std::string& name, SphereName* out) {
  if (name.rfind("sphere", 0) != 0) return false;
  SphereName s;
  char x = 0;
  const int n = std::sscanf(name.c_str(), "sphere:%d%c%d:%d-%d", &s.segments, &x, &s.rings,
                            &s.first, &s.last);
  if (n < 5) s.last = s.rings, s.first = 1;
  *out = s;
  return true;
}

struct Part {
  std::string name;
  glm::mat4 model{1.0f};           // in the parent's space
  std::vector<SphereName> meshes;  // the mesh and its stand-ins
};

glm::vec3 vec3Of(const json& o, const char* key, glm::vec3 fallback) {
  if (!o.contains(key)) return fallback;
  const json& v = o.at(key);
  return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
}

// The sibling parts of an object that are spheres, unturned (as the crowns are).
std::vector<Part> sphereParts(const json& parent) {
  std::vector<Part> parts;
  if (!parent.contains("children")) return parts;
  for (const json& child : parent.at("children")) {
    if (!child.contains("components") || vec3Of(child, "rotation", {}) != glm::vec3(0.0f)) continue;
    Part p;
    p.name = child.value("name", "?");
    p.model = glm::scale(glm::translate(glm::mat4(1.0f), vec3Of(child, "position", {})),
                         vec3Of(child, "scale", glm::vec3(1.0f)));
    for (const json& c : child.at("components")) {
      if (c.value("type", "") != "MeshRenderer") continue;
      for (const char* key : {"mesh", "farMesh", "fartherMesh"}) {
        SphereName s;
        if (c.contains(key) && c.at(key).is_string() && readSphere(c.at(key), &s))
          p.meshes.push_back(s);
      }
    }
    if (!p.meshes.empty()) parts.push_back(p);
  }
  return parts;
}

// The face planes (unit normal, a point) of a whole sphere of that name placed by the model: a
// convex solid.
using Solid = std::vector<std::pair<glm::vec3, glm::vec3>>;
Solid solidOf(const SphereName& s, const glm::mat4& model) {
  const eng::MeshPtr m = eng::makeSphere(0.5f, s.segments, s.rings);
  Solid faces;
  for (size_t i = 0; i < m->indices.size(); i += 3) {
    glm::vec3 c[3];
    for (int k = 0; k < 3; ++k)
      c[k] = glm::vec3(model * glm::vec4(m->positions[m->indices[i + k]], 1.0f));
    faces.push_back({glm::normalize(glm::cross(c[1] - c[0], c[2] - c[0])), c[0]});
  }
  return faces;
}

bool inside(const glm::vec3& p, const Solid& solid) {
  for (const auto& [n, at] : solid) {
    if (glm::dot(n, p - at) > -1e-3f) return false;
  }
  return true;
}

// The cells (triangles) of the bands a sphere leaves out, by their corners.
using Cell = std::array<glm::vec3, 3>;
std::vector<Cell> leftOut(const SphereName& s, const glm::mat4& model) {
  std::vector<Cell> out;
  auto add = [&](int first, int last) {
    const eng::MeshPtr m = eng::makeSphereBands(0.5f, s.segments, s.rings, first, last);
    for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
      Cell c;
      for (int k = 0; k < 3; ++k)
        c[k] = glm::vec3(model * glm::vec4(m->positions[m->indices[i + k]], 1.0f));
      out.push_back(c);
    }
  };
  if (s.first > 1) add(0, s.first - 2);
  if (s.last < s.rings) add(s.last, s.rings - 1);
  return out;
}

// A left-out cell is hidden where one other part holds all its corners, whichever of that part's
// meshes is drawn: the part is convex, so it holds the whole cell. Corners held by different parts
// prove nothing, as the cell may show between them.
void checkObject(const json& o, const std::string& where, int* cut) {
  const std::vector<Part> parts = sphereParts(o);
  std::vector<std::vector<Solid>> solids;
  for (const Part& part : parts) {
    solids.emplace_back();
    for (const SphereName& s : part.meshes)
      solids.back().push_back(solidOf(s, part.model));
  }
  auto holds = [&](size_t j, const Cell& c) {
    return std::all_of(solids[j].begin(), solids[j].end(), [&](const Solid& solid) {
      return inside(c[0], solid) && inside(c[1], solid) && inside(c[2], solid);
    });
  };
  for (size_t i = 0; i < parts.size(); ++i) {
    for (const SphereName& s : parts[i].meshes) {
      for (const Cell& c : leftOut(s, parts[i].model)) {
        ++*cut;
        bool hidden = false;
        for (size_t j = 0; j < parts.size() && !hidden; ++j)
          hidden = j != i && holds(j, c);
        ASSERT_TRUE(hidden) << where << " " << o.value("name", "?") << "/" << parts[i].name
                            << ": a left-out cell lies wholly inside no other part";
      }
    }
  }
  if (o.contains("children")) {
    for (const json& child : o.at("children"))
      checkObject(child, where, cut);
  }
}

TEST(ShippedScenes, SphereBandsLeftOutLieInsideASiblingWhicheverMeshItDraws) {
  int cut = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(QM_DATA_DIR) / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const json scene = json::parse(in);
    for (const json& o : scene.at("objects"))
      checkObject(o, entry.path().filename().string(), &cut);
  }
  EXPECT_GT(cut, 0) << "no scene leaves out a band: the check checked nothing";
}

}  // namespace
}  // namespace game::test

/*
 * Builds triangle meshes on the CPU and tracks their lifetime for the code that owns the GPU
 * buffers. The make functions append flat or revolved pieces through the helpers below, each
 * starting at the current vertex count, so several pieces can share one mesh. Each mesh object
 * draws a serial from a shared counter at construction and queues it at destruction, and
 * takeDestroyedMeshes() empties that queue. The vertex arrays are public, so whoever edits them
 * must call markChanged(), on which the cached bounds depend.
 */
#include "engine/render/mesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>

namespace eng {

namespace {

// Atomic, so meshes built on several threads at once still draw different numbers.
std::atomic<std::uint64_t> nextSerial{1};
std::mutex destroyedMutex;
std::vector<std::uint64_t> destroyed;

// Adds a quad a-b-c-d (counter-clockwise seen from its front) with one flat normal.
void addQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  // The first three corners alone decide the normal, so d must lie in their plane, and a, b and c
  // must not lie on one line, where the cross product is zero and has no direction.
  const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
  const auto base = static_cast<std::uint32_t>(m.positions.size());
  const glm::vec3 corners[] = {a, b, c, d};
  const glm::vec2 uv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    m.positions.push_back(corners[i]);
    m.normals.push_back(n);
    m.uvs.push_back(uv[i]);
  }
  // Triangles a-b-c and a-c-d, sharing the diagonal and both counter-clockwise like the corners.
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
    m.indices.push_back(base + i);
}

void addTriangle(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
  const auto base = static_cast<std::uint32_t>(m.positions.size());
  const glm::vec3 corners[] = {a, b, c};
  const glm::vec2 uv[] = {{0, 0}, {1, 0}, {0, 1}};
  for (int i = 0; i < 3; ++i) {
    m.positions.push_back(corners[i]);
    m.normals.push_back(n);
    m.uvs.push_back(uv[i]);
  }
  for (std::uint32_t i : {0u, 1u, 2u})
    m.indices.push_back(base + i);
}

// Joins a (rings+1) x (segments+1) grid of vertices into triangles, rows going from top to bottom.
// A row of radius 0 (a pole) is one point: each cell next to it is a single triangle, as the other
// half of the quad would have no area and cost a triangle's work for nothing.
void stitchGrid(MeshData& m, std::uint32_t base, const std::vector<glm::vec2>& profile,
                int segments) {
  // One column more than there are segments, because addRevolution() repeats the first column at
  // the seam.
  const std::uint32_t row = segments + 1;
  const int rings = static_cast<int>(profile.size()) - 1;
  // A tolerance and not a test for zero: the bottom pole of makeCapsule() comes from the sine of a
  // float pi and is only nearly 0.
  auto isPoint = [&](int r) { return std::abs(profile[r].x) < 1e-6f; };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // Seen from outside, a is the upper left corner of the cell, b the upper right, c the lower
      // left and d the lower right. At a top pole a and b coincide, so only b-c-d is kept; at a
      // bottom pole c and d do, so only a-c-b is. A sphere of 24 segments and 16 rings thus has 24
      // * 30 = 720 triangles, not 768.
      const std::uint32_t a = base + r * row + s, b = a + 1, c = a + row, d = c + 1;
      if (!isPoint(r)) {
        for (std::uint32_t i : {a, c, b})
          m.indices.push_back(i);
      }
      if (!isPoint(r + 1)) {
        for (std::uint32_t i : {b, c, d})
          m.indices.push_back(i);
      }
    }
  }
}

// A surface of revolution about Y from a profile of (radius, height) points listed top to bottom.
// Texture v runs from vTop at the first point to vBottom at the last.
void addRevolution(MeshData& m, const std::vector<glm::vec2>& profile,
                   const std::vector<glm::vec2>& profileNormals, int segments, float vTop = 1.0f,
                   float vBottom = 0.0f) {
  // Taken before any vertex is added, as stitchGrid() counts its rows from here. The profile needs
  // at least two points, since v is divided by the number of steps between them.
  const auto base = static_cast<std::uint32_t>(m.positions.size());
  const int rings = static_cast<int>(profile.size()) - 1;
  for (int r = 0; r <= rings; ++r) {
    const float v = vTop + (vBottom - vTop) * static_cast<float>(r) / rings;
    // The last column stands where the first does but has u = 1. Without it the last cell would
    // run from u near 1 back to 0 and squeeze the whole texture into itself, mirrored.
    for (int s = 0; s <= segments; ++s) {
      const float a = glm::two_pi<float>() * s / segments;
      // Starts at +Z and turns towards +X, which is left to right seen from outside; the winding
      // in stitchGrid() relies on this direction.
      const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
      m.positions.push_back(dir * profile[r].x + glm::vec3(0, profile[r].y, 0));
      const glm::vec2 pn = profileNormals[r];
      m.normals.push_back(glm::normalize(dir * pn.x + glm::vec3(0, pn.y, 0)));
      m.uvs.push_back({static_cast<float>(s) / segments, v});
    }
  }
  stitchGrid(m, base, profile, segments);
}

// A fan round a centre vertex. It has its own rim vertices instead of those of an adjoining side,
// so that the edge between them stays sharp.
void addDisc(MeshData& m, float radius, float y, bool up, int segments) {
  const auto centre = static_cast<std::uint32_t>(m.positions.size());
  const glm::vec3 n(0, up ? 1.0f : -1.0f, 0);
  m.positions.push_back({0, y, 0});
  m.normals.push_back(n);
  m.uvs.push_back({0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    const float a = glm::two_pi<float>() * s / segments;
    m.positions.push_back({std::sin(a) * radius, y, std::cos(a) * radius});
    m.normals.push_back(n);
    m.uvs.push_back({0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  for (int s = 0; s < segments; ++s) {
    // The rim holds segments + 1 vertices, so b exists for the last segment too and needs no
    // wrapping round.
    const std::uint32_t a = centre + 1 + s, b = a + 1;
    // The rim runs counter-clockwise seen from above; a disc facing down swaps two corners to face
    // the other way.
    if (up) {
      for (std::uint32_t i : {centre, a, b})
        m.indices.push_back(i);
    } else {
      for (std::uint32_t i : {centre, b, a})
        m.indices.push_back(i);
    }
  }
}

}  // namespace

MeshData::MeshData() : serial_(nextSerial++) {}

// The copy is a mesh of its own, with a new serial, revision 0 and no cached bounds. Sharing the
// serial would make two objects report the same number when destroyed.
MeshData::MeshData(const MeshData& o)
    : name(o.name),
      positions(o.positions),
      normals(o.normals),
      uvs(o.uvs),
      colors(o.colors),
      indices(o.indices),
      serial_(nextSerial++) {}

// Takes the contents but keeps this object's serial; the raised revision tells users of that
// serial that the data differ. dropVerticesOnUpload also stays as it was here.
MeshData& MeshData::operator=(const MeshData& o) {
  name = o.name;
  positions = o.positions;
  normals = o.normals;
  uvs = o.uvs;
  colors = o.colors;
  indices = o.indices;
  markChanged();
  return *this;
}

// Only notes the serial, so a mesh may die on a thread that must not touch GL. Every mesh is
// noted, drawn or not, so the reader of the list will meet serials it has no buffers for.
MeshData::~MeshData() {
  std::lock_guard<std::mutex> lock(destroyedMutex);
  destroyed.push_back(serial_);
}

std::vector<std::uint64_t> takeDestroyedMeshes() {
  std::lock_guard<std::mutex> lock(destroyedMutex);
  // Emptied under the same lock it is read under, so each serial is handed out once.
  return std::exchange(destroyed, {});
}

// Goes over the parts twice: first to learn the sizes and which attributes occur at all, then to
// copy. Every part needs a mesh that still holds its positions, since the indices are copied
// without checking them against the vertices.
MeshPtr mergeMeshes(const std::vector<MeshPlacement>& parts) {
  auto out = std::make_shared<MeshData>();
  out->name = "Merged";
  bool uvs = false, colors = false;
  size_t vertices = 0, indices = 0;
  for (const MeshPlacement& p : parts) {
    uvs = uvs || !p.mesh->uvs.empty();
    colors = colors || !p.mesh->colors.empty();
    vertices += p.mesh->positions.size();
    indices += p.mesh->indices.size();
  }
  // Sized once: grown vertex by vertex the arrays would hold up to twice what they need.
  out->positions.reserve(vertices);
  out->normals.reserve(vertices);
  if (uvs) out->uvs.reserve(vertices);
  if (colors) out->colors.reserve(vertices);
  out->indices.reserve(indices);
  for (const MeshPlacement& p : parts) {
    const MeshData& m = *p.mesh;
    // Moves the part's indices past the vertices already there: after a box of 24 vertices, index
    // 3 of the next part becomes 27.
    const auto base = static_cast<std::uint32_t>(out->positions.size());
    // Keeps normals perpendicular under uneven scale: with x doubled, a normal along (1, 1, 0)
    // turns to (0.5, 1, 0), not (2, 1, 0). The matrix must be invertible.
    const glm::mat3 normalMat = glm::inverseTranspose(glm::mat3(p.model));
    const size_t n = m.positions.size();
    for (size_t i = 0; i < n; ++i) {
      out->positions.push_back(glm::vec3(p.model * glm::vec4(m.positions[i], 1.0f)));
      // An array counts only if it has one entry per position; one of another length is treated as
      // absent, so the merged arrays stay in step.
      const glm::vec3 normal = m.normals.size() == n ? m.normals[i] : glm::vec3(0, 1, 0);
      out->normals.push_back(glm::normalize(normalMat * normal));
      if (uvs) out->uvs.push_back(m.uvs.size() == n ? m.uvs[i] : glm::vec2(0.0f));
      if (colors) out->colors.push_back(m.colors.size() == n ? m.colors[i] : glm::vec4(1.0f));
    }
    for (std::uint32_t i : m.indices)
      out->indices.push_back(base + i);
  }
  return out;
}

Bounds MeshData::bounds() const {
  // The cached revision starts at -1 and the mesh's at 0, so the first call always computes.
  // Positions edited or emptied without markChanged() still give the earlier box.
  if (boundsRevision_ == revision_) return bounds_;
  Bounds b;
  // Starting from a real point keeps the origin out of the box: points from x = 5 to 6 must not
  // give 0 to 6. An empty mesh gives a zero box at the origin.
  if (!positions.empty()) b.min = b.max = positions[0];
  for (const auto& p : positions) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  bounds_ = b;
  boundsRevision_ = revision_;
  return b;
}

void MeshData::computeNormals() {
  normals.assign(positions.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const auto a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Left unnormalized on purpose of the sum: its length is twice the triangle's area, so large
    // triangles weigh more in a shared vertex. Vertices that merely coincide are not joined and
    // keep separate normals.
    const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  // A vertex that no triangle uses, or whose normals cancel out, points up instead of being
  // divided by zero.
  for (auto& n : normals)
    n = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0);
  markChanged();
}

// Each face has four vertices of its own, 24 in all, as a shared corner could not hold three flat
// normals.
MeshPtr makeBox(const glm::vec3& size) {
  auto m = std::make_shared<MeshData>();
  m->name = "Box";
  const glm::vec3 h = size * 0.5f;
  auto p = [&](float x, float y, float z) { return glm::vec3(x * h.x, y * h.y, z * h.z); };
  addQuad(*m, p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1));      // +Z
  addQuad(*m, p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1));  // -Z
  addQuad(*m, p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1));      // +X
  addQuad(*m, p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1));  // -X
  addQuad(*m, p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1));      // +Y
  addQuad(*m, p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1));  // -Y
  return m;
}

MeshPtr makeSphere(float radius, int segments, int rings) {
  return makeSphereBands(radius, segments, rings, 0, rings - 1);
}

// Band r lies between rings r and r + 1, so the loop runs to last + 1. With 16 rings, bands 0 to 7
// use rings 0 to 8, which is the upper half, and v runs from 1 to 0.5.
MeshPtr makeSphereBands(float radius, int segments, int rings, int first, int last) {
  auto m = std::make_shared<MeshData>();
  m->name = "Sphere";
  first = std::clamp(first, 0, rings - 1);
  // A last band above the first is raised to it, so at least one band is built. Both clamps need
  // rings to be at least 1.
  last = std::clamp(last, first, rings - 1);
  std::vector<glm::vec2> profile, normals;
  for (int r = first; r <= last + 1; ++r) {
    const float a = glm::pi<float>() * r / rings;
    // The poles exactly on the axis: sin(pi) in floats is not quite 0.
    normals.push_back({r == 0 || r == rings ? 0.0f : std::sin(a), std::cos(a)});
    profile.push_back(normals.back() * radius);
  }
  // v is measured on the whole sphere, so a part shows the same piece of the texture as it would
  // there.
  addRevolution(*m, profile, normals, segments, 1.0f - static_cast<float>(first) / rings,
                1.0f - static_cast<float>(last + 1) / rings);
  return m;
}

MeshPtr makeCylinder(float radius, float height, int segments) {
  auto m = std::make_shared<MeshData>();
  m->name = "Cylinder";
  const float h = height * 0.5f;
  addRevolution(*m, {{radius, h}, {radius, -h}}, {{1, 0}, {1, 0}}, segments);
  addDisc(*m, radius, h, true, segments);
  addDisc(*m, radius, -h, false, segments);
  return m;
}

MeshPtr makeCapsule(float radius, float height, int segments, int rings) {
  auto m = std::make_shared<MeshData>();
  m->name = "Capsule";
  // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below twice
  // the radius gives 0, and the shape is then a sphere of that radius.
  const float straight = std::max(0.0f, height * 0.5f - radius);
  std::vector<glm::vec2> profile, normals;
  // Top cap, then bottom cap: the straight part joins the two equator rings.
  for (int r = 0; r <= rings; ++r) {
    const float a = glm::half_pi<float>() * r / rings;
    normals.push_back({std::sin(a), std::cos(a)});
    profile.push_back(normals.back() * radius + glm::vec2(0, straight));
  }
  for (int r = 0; r <= rings; ++r) {
    const float a = glm::half_pi<float>() * (1.0f + static_cast<float>(r) / rings);
    normals.push_back({std::sin(a), std::cos(a)});
    profile.push_back(normals.back() * radius - glm::vec2(0, straight));
  }
  // v advances by row and not by height: 8 rings make 18 rows, and the straight part takes one
  // 17th of the texture.
  addRevolution(*m, profile, normals, segments);
  return m;
}

MeshPtr makePlane(float width, float depth, int cells) {
  auto m = std::make_shared<MeshData>();
  m->name = "Plane";
  // Zero or negative counts become one cell, since u and v divide by it.
  cells = std::max(cells, 1);
  for (int r = 0; r <= cells; ++r) {
    for (int c = 0; c <= cells; ++c) {
      const float u = static_cast<float>(c) / cells, v = static_cast<float>(r) / cells;
      // Row 0 lies at +Z and later rows go towards -Z, which makes a-b-e and a-e-d below
      // counter-clockwise seen from above.
      m->positions.push_back({(u - 0.5f) * width, 0.0f, (0.5f - v) * depth});
      m->normals.push_back({0, 1, 0});
      m->uvs.push_back({u, v});
    }
  }
  const std::uint32_t row = cells + 1;
  for (int r = 0; r < cells; ++r) {
    for (int c = 0; c < cells; ++c) {
      const std::uint32_t a = r * row + c, b = a + 1, d = a + row, e = d + 1;
      for (std::uint32_t i : {a, b, e, a, e, d})
        m->indices.push_back(i);
    }
  }
  return m;
}

MeshPtr makeQuad(float width, float height) {
  auto m = std::make_shared<MeshData>();
  m->name = "Quad";
  const float w = width * 0.5f, h = height * 0.5f;
  // Starts at +X, which is the left side for a viewer looking along +Z, so the face points to -Z
  // and the texture is not mirrored.
  addQuad(*m, {w, -h, 0}, {-w, -h, 0}, {-w, h, 0}, {w, h, 0});
  return m;
}

MeshPtr makeWedge(const glm::vec3& size) {
  auto m = std::make_shared<MeshData>();
  m->name = "Wedge";
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 bl(-h.x, -h.y, -h.z), br(h.x, -h.y, -h.z), tl(-h.x, h.y, -h.z),
      tr(h.x, h.y, -h.z);
  const glm::vec3 fl(-h.x, -h.y, h.z), fr(h.x, -h.y, h.z);
  addQuad(*m, br, bl, tl, tr);  // back wall (-Z)
  addQuad(*m, bl, br, fr, fl);  // floor (-Y)
  // Joins the front edge of the floor to the top edge of the back wall, so there is neither a
  // front nor a top face.
  addQuad(*m, fl, fr, tr, tl);  // slope
  addTriangle(*m, fr, br, tr);  // +X side
  addTriangle(*m, bl, fl, tl);  // -X side
  return m;
}

// Reads line by line and ignores tags other than v, vn, vt and f. Every face corner becomes a new
// vertex, because OBJ indexes positions, uvs and normals separately while a mesh has one index for
// all three.
MeshPtr loadObjFile(const std::string& path, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "cannot open model '" + path + "'";
    return nullptr;
  }
  std::vector<glm::vec3> v, vn;
  std::vector<glm::vec2> vt;
  auto m = std::make_shared<MeshData>();
  m->name = path;
  bool anyNormal = false;
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "model '" + path + "' line " + std::to_string(lineNo) + ": " + why;
    return nullptr;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    std::istringstream s(line);
    std::string tag;
    s >> tag;
    if (tag == "v") {
      glm::vec3 p;
      s >> p.x >> p.y >> p.z;
      v.push_back(p);
    } else if (tag == "vn") {
      glm::vec3 n;
      s >> n.x >> n.y >> n.z;
      vn.push_back(n);
    } else if (tag == "vt") {
      glm::vec2 t;
      s >> t.x >> t.y;
      vt.push_back(t);
    } else if (tag == "f") {
      std::vector<std::uint32_t> face;
      std::string corner;
      while (s >> corner) {
        int iv = 0, it = 0, ni = 0;
        if (std::sscanf(corner.c_str(), "%d/%d/%d", &iv, &it, &ni) < 1 &&
            std::sscanf(corner.c_str(), "%d//%d", &iv, &ni) < 1) {
          return fail("bad face corner '" + corner + "'");
        }
        // For a corner such as 7//3 the first pattern stops after the 7, so the normal is read
        // here.
        if (corner.find("//") != std::string::npos) std::sscanf(corner.c_str(), "%d//%d", &iv, &ni);
        // OBJ counts from 1, and negative numbers count back from the newest entry: with 8 read, 1
        // becomes 0 and -1 becomes 7. A 0 means the number was left out.
        auto fix = [](int i, size_t n) { return i < 0 ? static_cast<int>(n) + i : i - 1; };
        iv = fix(iv, v.size());
        it = it ? fix(it, vt.size()) : -1;
        ni = ni ? fix(ni, vn.size()) : -1;
        // The sizes are those reached so far, so a face can only use vertices listed above it.
        if (iv < 0 || iv >= static_cast<int>(v.size()) || it >= static_cast<int>(vt.size()) ||
            ni >= static_cast<int>(vn.size())) {
          return fail("face refers to a missing vertex");
        }
        m->positions.push_back(v[iv]);
        m->uvs.push_back(it >= 0 ? vt[it] : glm::vec2(0.0f));
        m->normals.push_back(ni >= 0 ? vn[ni] : glm::vec3(0.0f));
        anyNormal = anyNormal || ni >= 0;
        face.push_back(static_cast<std::uint32_t>(m->positions.size() - 1));
      }
      if (face.size() < 3) return fail("face with fewer than 3 corners");
      // A fan from the first corner: five corners give 0-1-2, 0-2-3 and 0-3-4, which fits convex
      // polygons.
      for (size_t i = 1; i + 1 < face.size(); ++i) {
        for (auto k : {face[0], face[i], face[i + 1]})
          m->indices.push_back(k);
      }
    }
  }
  if (m->indices.empty()) {
    if (error) *error = "model '" + path + "' has no faces";
    return nullptr;
  }
  // Only when the file gave no normal, as this overwrites them all. Faces share no vertices here,
  // so the result is shaded face by face.
  if (!anyNormal) m->computeNormals();
  return m;
}

}  // namespace eng

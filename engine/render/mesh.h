#pragma once
// Triangle meshes kept on the CPU side; the GL backend uploads them on first use and again after
// markChanged(). Primitives are centred on the origin and built so that they face outward.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
};

class MeshData {
 public:
  MeshData();
  MeshData(const MeshData& other);
  MeshData& operator=(const MeshData& other);
  ~MeshData();

  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;      // one per position; computeNormals() fills them
  std::vector<glm::vec2> uvs;          // one per position, or empty
  std::vector<glm::vec4> colors;       // one per position, or empty (white)
  std::vector<std::uint32_t> indices;  // triangles
  // Set by an owner that reads the vertices no more once the mesh is drawn (merged scenery): the
  // GL backend drops positions, normals, uvs and colours once it holds them, keeping the indices
  // and the bounds. Such a mesh is not changed again. A copy does not inherit it.
  bool dropVerticesOnUpload = false;

  void markChanged() { ++revision_; }
  int revision() const { return revision_; }
  // A number no other mesh of this process has; the GL backend keys its buffers by it.
  std::uint64_t serial() const { return serial_; }

  Bounds bounds() const;  // recomputed after markChanged()
  void computeNormals();  // smooth normals from the triangles

 private:
  std::uint64_t serial_;
  int revision_ = 0;
  mutable int boundsRevision_ = -1;
  mutable Bounds bounds_;
};

using MeshPtr = std::shared_ptr<MeshData>;

// Primitives. Sizes are full extents (a unit box spans -0.5 .. 0.5).
MeshPtr makeBox(const glm::vec3& size = glm::vec3(1.0f));
MeshPtr makeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Only bands `first` to `last` of a sphere's rings (0 = the band round the top pole), as the whole
// sphere has them: a part hidden inside something else need not be drawn. The cut edges stay open.
MeshPtr makeSphereBands(float radius, int segments, int rings, int first, int last);
MeshPtr makeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
MeshPtr makeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
// A flat plane in XZ facing +Y, divided into cells x cells squares.
MeshPtr makePlane(float width = 10.0f, float depth = 10.0f, int cells = 1);
// A unit quad in XY facing -Z (towards a camera that looks along +Z at it).
MeshPtr makeQuad(float width = 1.0f, float height = 1.0f);
// A ramp: full height at -Z falling to nothing at +Z, width along X.
MeshPtr makeWedge(const glm::vec3& size = glm::vec3(1.0f));

// Reads a Wavefront OBJ file (positions, normals, uvs; polygons are fanned into triangles).
// On failure returns null and sets *error to a sentence naming the file and line.
MeshPtr loadObjFile(const std::string& path, std::string* error);

// A mesh placed in the world by its model matrix.
struct MeshPlacement {
  const MeshData* mesh = nullptr;
  glm::mat4 model{1.0f};
};

// One mesh in world space made of several placed ones, drawn with the identity as it would look
// drawn part by part: positions through each model matrix, normals through its inverse transpose.
// The parts' triangles follow one another in the order given.
// An attribute that some parts have is given to the others as a draw of them would see it (normal
// up, uv 0, white).
MeshPtr mergeMeshes(const std::vector<MeshPlacement>& parts);

// Serials of meshes destroyed since the last call; the GL backend frees their buffers.
std::vector<std::uint64_t> takeDestroyedMeshes();

}  // namespace eng

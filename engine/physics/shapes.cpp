// Bullet shapes from collider descriptions, and the mass spread of a body over its colliders.

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/world_impl.h"

namespace eng::phys {

namespace {

// Bullet rounds box edges by the margin. Pieces that stand still get almost sharp edges, so a row
// of them has no groove at each seam; moving boxes keep the margin that steadies Bullet's tests.
constexpr float kBoxMargin = 0.04f;
constexpr float kStaticBoxMargin = 0.002f;
// Bullet looks for a mesh's triangles within the body's bounds widened by the mesh margin. With no
// margin a ball resting exactly on a flat mesh only touches the triangles' flat bounds and now and
// then loses the floor for a step. Round bodies ignore the margin; angular ones rest this much
// high.
constexpr float kMeshMargin = 0.005f;

void require(bool ok, const char* what) {
  if (!ok) throw PhysicsError(std::string("physics: ") + what);
}

bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::unique_ptr<btCollisionShape> makeBox(const BoxShape& s, bool standAlone) {
  const glm::vec3& h = s.halfExtents;
  require(finite(h) && h.x > 0 && h.y > 0 && h.z > 0, "box half extents must be positive");
  auto box = std::make_unique<btBoxShape>(toBt(h));
  float thinnest = std::min({h.x, h.y, h.z});
  box->setMargin(std::min(standAlone ? kStaticBoxMargin : kBoxMargin, 0.5f * thinnest));
  return box;
}

std::unique_ptr<btCollisionShape> makeCapsule(const CapsuleShape& s) {
  require(std::isfinite(s.radius) && s.radius > 0, "capsule radius must be positive");
  require(std::isfinite(s.height), "capsule height must be finite");
  float between = std::max(0.0f, s.height - 2.0f * s.radius);
  switch (s.axis) {
    case Axis::X:
      return std::make_unique<btCapsuleShapeX>(s.radius, between);
    case Axis::Z:
      return std::make_unique<btCapsuleShapeZ>(s.radius, between);
    case Axis::Y:
      break;
  }
  return std::make_unique<btCapsuleShape>(s.radius, between);
}

std::unique_ptr<btCollisionShape> makeMesh(Collider& c, MeshShape& s) {
  require(!s.vertices.empty() && !s.indices.empty(), "mesh needs vertices and triangles");
  require(s.indices.size() % 3 == 0, "mesh index count must be a multiple of 3");
  for (const glm::vec3& v : s.vertices)
    require(finite(v), "mesh vertices must be finite");
  for (std::uint32_t i : s.indices)
    require(i < s.vertices.size(), "mesh index out of range");

  auto mesh = std::make_unique<MeshData>();
  mesh->vertices = std::move(s.vertices);
  mesh->indices.assign(s.indices.begin(), s.indices.end());
  s = MeshShape{};

  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(mesh->vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
  part.m_vertexStride = sizeof(glm::vec3);
  mesh->array = std::make_unique<btTriangleIndexVertexArray>();
  mesh->array->addIndexedMesh(part, PHY_INTEGER);

  auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
  shape->setMargin(kMeshMargin);
  // Edge angles between neighbouring triangles let contacts on shared edges take the face normal.
  btGenerateInternalEdgeInfo(shape.get(), &mesh->edges);
  c.mesh = std::move(mesh);
  return shape;
}

// Rough volume, only to share a body's mass among several colliders.
float volumeOf(const Collider& c) {
  if (auto* b = std::get_if<BoxShape>(&c.desc.shape)) {
    return 8.0f * b->halfExtents.x * b->halfExtents.y * b->halfExtents.z;
  }
  if (auto* s = std::get_if<SphereShape>(&c.desc.shape)) {
    return 4.18879f * s->radius * s->radius * s->radius;
  }
  if (auto* k = std::get_if<CapsuleShape>(&c.desc.shape)) {
    float between = std::max(0.0f, k->height - 2.0f * k->radius);
    return 3.14159f * k->radius * k->radius * between +
           4.18879f * k->radius * k->radius * k->radius;
  }
  return 0.0f;
}

}  // namespace

btTransform Collider::shapeFrame() const {
  return toBt(desc.pose) * btTransform(btQuaternion::getIdentity(), toBt(desc.center));
}

std::unique_ptr<btCollisionShape> makeShape(Collider& c) {
  if (auto* b = std::get_if<BoxShape>(&c.desc.shape)) return makeBox(*b, !c.desc.body);
  if (auto* s = std::get_if<SphereShape>(&c.desc.shape)) {
    require(std::isfinite(s->radius) && s->radius > 0, "sphere radius must be positive");
    return std::make_unique<btSphereShape>(s->radius);
  }
  if (auto* k = std::get_if<CapsuleShape>(&c.desc.shape)) return makeCapsule(*k);
  return makeMesh(c, std::get<MeshShape>(c.desc.shape));
}

// One collider: its own inertia about its centre (the body's centre of mass sits there). Several:
// mass shared by volume, each part's inertia moved to the body origin (parallel axes). No collider:
// that of a solid unit sphere.
btVector3 inertiaOf(const Body& b, float mass) {
  btVector3 inertia(0, 0, 0);
  if (b.solids.empty()) return btVector3(1, 1, 1) * (0.4f * mass);
  if (b.solids.size() == 1) {
    b.solids[0]->shape->calculateLocalInertia(mass, inertia);
    return inertia;
  }
  float total = 0.0f;
  for (const Collider* c : b.solids)
    total += volumeOf(*c);
  for (const Collider* c : b.solids) {
    float part = total > 0 ? mass * volumeOf(*c) / total : mass / b.solids.size();
    btVector3 own;
    c->shape->calculateLocalInertia(part, own);
    btTransform frame = c->shapeFrame();
    btMatrix3x3 r = frame.getBasis();
    btMatrix3x3 turned = r.scaled(own) * r.transpose();
    btVector3 d = frame.getOrigin();
    float d2 = d.length2();
    for (int i = 0; i < 3; ++i)
      inertia[i] += turned[i][i] + part * (d2 - d[i] * d[i]);
  }
  return inertia;
}

// The sphere Bullet sweeps for continuous collision: most of the body's thinnest half size, so it
// finds thin walls, yet clears a floor the body rolls on.
float sweepRadius(const Collider& c) {
  if (auto* b = std::get_if<BoxShape>(&c.desc.shape)) {
    return 0.8f * std::min({b->halfExtents.x, b->halfExtents.y, b->halfExtents.z});
  }
  if (auto* s = std::get_if<SphereShape>(&c.desc.shape)) return 0.8f * s->radius;
  if (auto* k = std::get_if<CapsuleShape>(&c.desc.shape)) return 0.8f * k->radius;
  return 0.0f;
}

}  // namespace eng::phys

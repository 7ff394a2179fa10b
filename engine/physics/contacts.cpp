// Contact events from Bullet's manifolds, smoothing of seams between static pieces, and raycasts.

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>

#include "engine/physics/world_impl.h"

namespace eng::phys {

namespace {

// A solid pair counts as touching while its closest points are this near, or while the solver
// pushed them apart this step (a fast approach caught ahead of time).
constexpr float kTouchDistance = 0.01f;

// Seams: how far past an edge (beyond both pieces' rounding by their margins), and how far above
// and below the face, a neighbouring face is looked for; and how parallel it must be to count as
// the same floor.
constexpr float kProbeReach = 0.02f;
constexpr float kProbeHeight = 0.01f;
constexpr float kCoplanarCos = 0.9995f;
constexpr float kFaceCos = 0.99999f;  // closer to the face normal than this: a plain face contact
constexpr float kEdgeCos = 0.7f;      // farther than this: a hit on a real side, left alone

btVector3 pointVelocity(const btRigidBody& rb, const btVector3& v, const btVector3& w,
                        const btVector3& point) {
  return v + w.cross(point - rb.getCenterOfMassPosition());
}

// Velocity at a point of whatever a Bullet object stands for, as at the start of the step.
btVector3 velocityAt(const btCollisionObject* object, const btVector3& point) {
  Owner* o = ownerOf(object);
  Body* b = o->body ? o->body : (o->collider ? o->collider->body : nullptr);
  if (b) {
    const btRigidBody& rb = *b->rb;
    if (b->dynamic()) return pointVelocity(rb, b->stepVelocity, b->stepSpin, point);
    return pointVelocity(rb, rb.getLinearVelocity(), rb.getAngularVelocity(), point);
  }
  if (o->collider && o->collider->moved) {
    const btRigidBody& rb = *o->collider->object;
    return pointVelocity(rb, rb.getLinearVelocity(), rb.getAngularVelocity(), point);
  }
  return btVector3(0, 0, 0);
}

// The face of a static box or mesh triangle that a contact point belongs to, facing out.
bool faceNormal(const Collider& c, const btCollisionObjectWrapper* w, const btVector3& out,
                btVector3& face) {
  const btMatrix3x3& basis = w->getWorldTransform().getBasis();
  if (w->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
    auto* triangle = static_cast<const btTriangleShape*>(w->getCollisionShape());
    btVector3 n;
    triangle->calcNormal(n);
    face = basis * n;
    if (face.dot(out) < 0) face = -face;
    return true;
  }
  if (!c.isBox()) return false;
  btVector3 local = basis.transpose() * out;
  int axis = local.absolute().maxAxis();
  btVector3 unit(0, 0, 0);
  unit[axis] = local[axis] > 0 ? 1.0f : -1.0f;
  face = basis * unit;
  return true;
}

}  // namespace

// After a contact's normal was turned, finds the points again. A round body touches along the new
// normal at its own support point (keeping the old point, off the bottom of a fast-spinning ball,
// would make the spin drive that point into the floor); an angular body keeps its point.
void reproject(btManifoldPoint& cp, bool staticIsB, const btVector3& onStatic,
               const btCollisionObjectWrapper* mover, const btCollisionObjectWrapper* w0,
               const btCollisionObjectWrapper* w1) {
  btVector3 out = staticIsB ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
  int type = mover->getCollisionShape()->getShapeType();
  btVector3 moving = staticIsB ? cp.m_positionWorldOnA : cp.m_positionWorldOnB;
  if (type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE) {
    auto* round = static_cast<const btConvexShape*>(mover->getCollisionShape());
    const btTransform& t = mover->getWorldTransform();
    moving = t * round->localGetSupportingVertex(t.getBasis().transpose() * -out);
    cp.m_distance1 = (moving - onStatic).dot(out);
  }
  btVector3 still = moving - out * cp.m_distance1;
  cp.m_positionWorldOnA = staticIsB ? moving : still;
  cp.m_positionWorldOnB = staticIsB ? still : moving;
  cp.m_localPointA = w0->getCollisionObject()->getWorldTransform().invXform(cp.m_positionWorldOnA);
  cp.m_localPointB = w1->getCollisionObject()->getWorldTransform().invXform(cp.m_positionWorldOnB);
}

namespace {

struct SurfaceProbe : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    Owner* o = ownerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return o && o->collider && o->collider->isStaticSolid();
  }
};

struct RayFilter : btCollisionWorld::RayResultCallback {
  const PhysicsWorld::Impl* impl = nullptr;
  std::uint32_t layerMask = kAllLayers;
  bool triggers = false;
  Collider* hit = nullptr;
  btVector3 normal{0, 0, 0};

  bool accepts(const Collider& c) const {
    return (layerMask >> c.desc.layer & 1u) && (triggers || !c.desc.trigger);
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    Owner* o = ownerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!o || proxy->m_collisionFilterGroup == 0) return false;
    return o->body || accepts(*o->collider);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = impl->colliderAt(r.m_collisionObject, child);
    if (!c || !accepts(*c) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hit = c;
    normal = normalInWorld
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return m_closestHitFraction;
  }
};

}  // namespace

Collider* PhysicsWorld::Impl::colliderAt(const btCollisionObject* object, int childIndex) const {
  Owner* o = ownerOf(object);
  if (!o) return nullptr;
  if (o->collider) return o->collider;
  const std::vector<Collider*>& solids = o->body->solids;
  if (solids.size() == 1) return solids[0];
  if (childIndex >= 0 && childIndex < static_cast<int>(solids.size())) return solids[childIndex];
  return nullptr;
}

void PhysicsWorld::Impl::collectEvents() {
  std::map<PairKey, PairState> now;
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      Collider* c0 = colliderAt(m->getBody0(), pt.m_index0);
      Collider* c1 = colliderAt(m->getBody1(), pt.m_index1);
      if (!c0 || !c1 || c0 == c1 || (c0->body && c0->body == c1->body)) continue;
      if (c0->desc.trigger && c1->desc.trigger) continue;
      bool trigger = c0->desc.trigger || c1->desc.trigger;
      float d = pt.getDistance();
      bool touch = trigger ? d <= 0 : (d <= kTouchDistance || pt.getAppliedImpulse() > 0);
      if (!touch) continue;
      bool swap = c1->id < c0->id;
      PairKey key = swap ? PairKey{c1->id, c0->id} : PairKey{c0->id, c1->id};
      auto [it, fresh] = now.try_emplace(key);
      if (!fresh && it->second.depth <= d) continue;
      btVector3 point = 0.5f * (pt.getPositionWorldOnA() + pt.getPositionWorldOnB());
      btVector3 rel = velocityAt(m->getBody0(), point) - velocityAt(m->getBody1(), point);
      PairState& s = it->second;
      s.trigger = trigger;
      s.depth = d;
      s.point = toGlm(point);
      s.normal = toGlm(swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
      s.relativeVelocity = toGlm(swap ? -rel : rel);
    }
  }

  events.clear();
  auto emit = [this](ContactPhase phase, const PairKey& key, const PairState& s) {
    events.push_back({phase, s.trigger, key.a, key.b, s.point, s.normal, s.relativeVelocity});
  };
  auto was = touching.begin();
  auto is = now.begin();
  while (was != touching.end() || is != now.end()) {
    if (is == now.end() || (was != touching.end() && was->first < is->first)) {
      emit(ContactPhase::Exit, was->first, was->second);
      ++was;
    } else if (was == touching.end() || is->first < was->first) {
      emit(ContactPhase::Enter, is->first, is->second);
      ++is;
    } else {
      if (was->second.trigger != is->second.trigger) {
        emit(ContactPhase::Exit, was->first, was->second);
        emit(ContactPhase::Enter, is->first, is->second);
      } else {
        emit(ContactPhase::Stay, is->first, is->second);
      }
      ++was;
      ++is;
    }
  }
  touching = std::move(now);
}

// A dynamic body crossing from one static piece to the next touches the next piece's edge; the
// edge's normal leans back against the motion and would kick the body up. When the face at that
// edge continues into a neighbouring static face (same plane, within the probe), the edge is a
// seam, not a corner, and the contact takes the face normal.
void PhysicsWorld::Impl::smoothSeam(btManifoldPoint& cp, const btCollisionObjectWrapper* w0,
                                    const btCollisionObjectWrapper* w1) {
  for (int side = 1; side >= 0; --side) {
    const btCollisionObjectWrapper* mine = side ? w1 : w0;
    const btCollisionObjectWrapper* other = side ? w0 : w1;
    Owner* piece = ownerOf(mine->getCollisionObject());
    Owner* mover = ownerOf(other->getCollisionObject());
    if (!piece->collider || !piece->collider->isStaticSolid()) continue;
    if (!mover->body || !mover->body->dynamic()) continue;

    btVector3 out = side ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    btVector3 face;
    if (!faceNormal(*piece->collider, mine, out, face)) return;
    float along = face.dot(out);
    if (along > kFaceCos || along < kEdgeCos) return;
    btVector3 across = out - face * along;
    if (across.length2() < 1e-12f) return;
    across.normalize();
    btVector3 at = side ? cp.m_positionWorldOnB : cp.m_positionWorldOnA;
    float reach = kProbeReach + 2 * mine->getCollisionShape()->getMargin();
    if (!staticSurfaceAt(at + across * reach, face)) return;

    cp.m_normalWorldOnB = side ? face : -face;
    reproject(cp, side == 1, at, other, w0, w1);
    return;
  }
}

bool PhysicsWorld::Impl::staticSurfaceAt(const btVector3& point, const btVector3& normal) const {
  btVector3 from = point + normal * kProbeHeight;
  btVector3 to = point - normal * kProbeHeight;
  SurfaceProbe probe(from, to);
  probe.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  world.rayTest(from, to, probe);
  return probe.hasHit() && probe.m_hitNormalWorld.dot(normal) > kCoplanarCos;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                bool includeTriggers) const {
  float length = glm::length(direction);
  if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
  float reach = std::min(maxDistance, 1e6f);
  glm::vec3 unit = direction / length;
  btVector3 from = toBt(origin);
  btVector3 to = toBt(origin + unit * reach);
  RayFilter filter;
  filter.impl = impl_.get();
  filter.layerMask = layerMask;
  filter.triggers = includeTriggers;
  filter.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces |
                    btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  impl_->world.rayTest(from, to, filter);
  if (!filter.hit) return std::nullopt;
  float distance = filter.m_closestHitFraction * reach;
  return RaycastHit{filter.hit->id, origin + unit * distance, glm::normalize(toGlm(filter.normal)),
                    distance};
}

}  // namespace eng::phys

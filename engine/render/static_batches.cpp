/*
 * Groups renderers that can share a draw call, merges their meshes and keeps the index ranges that
 * let each one still be drawn separately. build() fills batches_ from the scene, merge() gives
 * each member its range in the merged mesh, and reindex() derives items_ and memberOf_ from
 * batches_, so the three agree by batch index. update() compares members with the state saved at
 * build time and repeats merge() and reindex() where something left. place() copies a member's
 * ranges into its draw item.
 */
#include "engine/render/static_batches.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/animation.h"
#include "engine/render/render_components.h"

namespace eng {

namespace {

bool opaque(const Material& m) {
  const ShaderKind k = m.shader();
  return (k == ShaderKind::Lit || k == ShaderKind::Unlit) && !m.isTransparent() &&
         m.renderQueue() < queue::kTransparent - 500;
}

// Behaviours and animation clips move their own objects and what hangs below them.
bool movedByItself(const GameObject& object) {
  // Starts at the object itself and climbs to the root, so one Behaviour on a parent keeps
  // everything below it out of the batches.
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      if (dynamic_cast<const Behaviour*>(c.get()) || dynamic_cast<const Animation*>(c.get()))
        return true;
    }
  }
  return false;
}

}  // namespace

void StaticBatches::reset() {
  batches_.clear();
  items_.clear();
  memberOf_.clear();
  // Emptied too, so renderers that once left a batch are candidates again at the next build.
  left_.clear();
  due_ = true;
}

void StaticBatches::forget(const MeshRenderer* r) {
  // Dropped here as well because a later renderer could be allocated at the same address and would
  // then be refused a batch.
  left_.erase(r);
  auto it = memberOf_.find(r);
  if (it == memberOf_.end()) return;
  const int batch = it->second.batch;
  // Out of the index at once: the slots of this batch's other members are wrong from here on,
  // and a stale batch is asked nothing until it is merged again.
  Batch& b = batches_[batch];
  std::erase_if(b.members, [r](const Member& m) { return m.renderer == r; });
  b.stale = true;
  // The batch keeps its place in batches_, so the indices held for other batches stay right until
  // update() merges or removes it.
  items_[batch].mesh = nullptr;
  memberOf_.erase(it);
}

const StaticBatches::Member* StaticBatches::memberFor(const MeshRenderer* r, int* batch) const {
  auto it = memberOf_.find(r);
  // Members of a stale batch count as unbatched, so they draw alone until update() merges them
  // again. *batch is then left untouched; callers preset it to -1.
  if (it == memberOf_.end() || batches_[it->second.batch].stale) return nullptr;
  *batch = it->second.batch;
  return &batches_[it->second.batch].members[it->second.member];
}

int StaticBatches::batchOf(const MeshRenderer* r) const {
  int batch = -1;
  return memberFor(r, &batch) ? batch : -1;
}

void StaticBatches::place(const MeshRenderer* r, DrawItem& item) const {
  int batch = -1;
  const Member* m = memberFor(r, &batch);
  item.batch = m ? batch : -1;
  item.batchFirst = m ? m->first : 0;
  item.batchCount = m ? m->count : 0;
  for (int i = 0; i < DrawItem::kStandIns; ++i) {
    item.far[i].batchFirst = m ? m->farFirst[i] : 0;
    item.far[i].batchCount = m ? m->farCount[i] : 0;
  }
}

void StaticBatches::build(const std::vector<MeshRenderer*>& renderers) {
  using Key = std::tuple<const Material*, int, bool, bool>;
  std::map<Key, Batch> groups;
  for (MeshRenderer* r : renderers) {
    const Material* m = r->sharedMaterial.get();
    if (!r->isActiveAndEnabled() || !r->mesh || !m || r->drawnMaterial() != m || !opaque(*m) ||
        left_.count(r) || movedByItself(r->gameObject())) {
      continue;
    }
    const Transform& t = r->transform();
    const Key key{m, r->gameObject().layer(), r->castShadows, r->receiveShadows};
    Batch& b = groups[key];
    if (!b.material) {
      b.material = r->sharedMaterial;
      b.layer = r->gameObject().layer();
      b.castShadows = r->castShadows;
      b.receiveShadows = r->receiveShadows;
    }
    b.members.push_back({r,
                         r->mesh,
                         r->mesh->revision(),
                         {r->farMesh, r->fartherMesh},
                         t.localToWorld(),
                         t.version()});
  }
  batches_.clear();
  for (auto& [key, b] : groups) {
    if (b.members.size() < 2) continue;  // one alone gains nothing
    merge(b);
    batches_.push_back(std::move(b));
  }
  reindex();
}

// Reads through the raw renderer pointer, so forget() has to be called before a renderer is
// destroyed. The mesh revision catches a mesh edited in place, where the pointer stays the same.
bool StaticBatches::unchanged(Member& m, const Batch& b) const {
  const MeshRenderer& r = *m.renderer;
  if (!r.isActiveAndEnabled() || r.mesh != m.mesh || m.mesh->revision() != m.meshRevision ||
      r.farMesh != m.far[0] || r.fartherMesh != m.far[1] || r.drawnMaterial() != b.material.get() ||
      !opaque(*b.material) || r.gameObject().layer() != b.layer || r.castShadows != b.castShadows ||
      r.receiveShadows != b.receiveShadows) {
    return false;
  }
  const Transform& t = r.transform();
  // Cheap test first: matrices are compared only when the version differs.
  if (t.version() == m.version) return true;
  // Set again to where it was: still in place.
  if (t.localToWorld() != m.model) return false;
  m.version = t.version();
  return true;
}

// The members' meshes first, then each stand-in level after the one before. A member without a
// stand-in of its own at a level shows its nearer one there, so nothing is merged twice.
void StaticBatches::merge(Batch& b) {
  std::vector<MeshPlacement> parts;
  std::uint32_t first = 0;
  const auto add = [&](const MeshData& mesh, const glm::mat4& model, std::uint32_t* at,
                       std::uint32_t* count) {
    parts.push_back({&mesh, model});
    *at = first;
    *count = static_cast<std::uint32_t>(mesh.indices.size());
    first += *count;
  };
  for (Member& m : b.members)
    add(*m.mesh, m.model, &m.first, &m.count);
  for (int i = 0; i < DrawItem::kStandIns; ++i) {
    for (Member& m : b.members) {
      if (m.far[i]) {
        add(*m.far[i], m.model, &m.farFirst[i], &m.farCount[i]);
        continue;
      }
      m.farFirst[i] = i ? m.farFirst[i - 1] : m.first;
      m.farCount[i] = i ? m.farCount[i - 1] : m.count;
    }
  }
  // Merged again from the members when one leaves, so GL may keep the only copy of the vertices.
  b.mesh = mergeMeshes(parts);
  b.mesh->dropVerticesOnUpload = true;
  b.stale = false;
}

// Items hold raw pointers to the batches' meshes and materials, so this has to follow any merge or
// removal in batches_.
void StaticBatches::reindex() {
  memberOf_.clear();
  items_.clear();
  for (int i = 0; i < size(); ++i) {
    const Batch& b = batches_[i];
    for (int k = 0; k < static_cast<int>(b.members.size()); ++k)
      memberOf_[b.members[k].renderer] = {i, k};
    DrawItem item;
    item.mesh = b.mesh.get();
    item.material = b.material.get();
    item.layer = b.layer;
    item.castShadows = b.castShadows;
    item.receiveShadows = b.receiveShadows;
    items_.push_back(item);
  }
}

void StaticBatches::buildWhenDue(const std::vector<MeshRenderer*>& renderers) {
  if (!due_) return;
  due_ = false;
  build(renderers);
}

void StaticBatches::update(const std::vector<MeshRenderer*>& renderers) {
  if (due_) {
    buildWhenDue(renderers);
    return;
  }
  bool changed = false;
  for (Batch& b : batches_) {
    for (Member& m : b.members) {
      if (!unchanged(m, b)) {
        left_.insert(m.renderer);
        b.stale = true;
      }
    }
    if (!b.stale) continue;
    changed = true;
    std::erase_if(b.members, [this](const Member& m) { return left_.count(m.renderer) > 0; });
    if (b.members.size() >= 2) {
      merge(b);
    } else {
      // A lone survivor is not put in left_, yet it is in no batch after reindex() and draws alone
      // until a build that follows reset().
      b.members.clear();
    }
  }
  if (!changed) return;
  std::erase_if(batches_, [](const Batch& b) { return b.members.empty(); });
  reindex();
}

}  // namespace eng

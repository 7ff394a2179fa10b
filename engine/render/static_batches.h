#pragma once
// Scenery that never moves, drawn in few calls. At the first render after a scene load, the mesh
// renderers that share a material, a layer and their shadow settings are merged into one mesh in
// world space, their stand-ins after their meshes in the same one. Each of them stays an item of
// the frame, culled on its own (what the cameras see is the same as without batching), and a camera
// draws the parts of a batch that it sees, near ones and stand-ins alike, in one call.
//
// Nothing tells the renderer what a behaviour will do later, so a batch checks its members every
// frame: one that moved, was switched off, was given another mesh or material, or went away leaves
// its batch for good and draws alone from then on; the rest of the batch is merged again.

#include <glm/mat4x4.hpp>

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/renderer.h"

namespace eng {

class MeshRenderer;

class StaticBatches {
 public:
  // Forgets every batch; the next update makes them from the renderers in the scene then.
  void reset();
  // A renderer going away: it must not be read again.
  void forget(const MeshRenderer* r);
  // Makes the batches when due, takes out members that changed and merges what is left again.
  void update(const std::vector<MeshRenderer*>& renderers);
  // Makes the batches when due, and nothing more: at a render that draws nothing they are made
  // from the scene as it stands then, and kept up to date only when asked.
  void buildWhenDue(const std::vector<MeshRenderer*>& renderers);
  // Index into batches() of the batch that draws this renderer, or -1.
  int batchOf(const MeshRenderer* r) const;
  // Sets the item's batch and its triangles there (none: drawn alone).
  void place(const MeshRenderer* r, DrawItem& item) const;
  // One draw item per batch, in index order (an emptied one has no mesh).
  const std::vector<DrawItem>& items() const { return items_; }
  int size() const { return static_cast<int>(batches_.size()); }

 private:
  struct Member {
    MeshRenderer* renderer;
    MeshPtr mesh;
    int meshRevision;
    MeshPtr far[DrawItem::kStandIns];
    glm::mat4 model;
    unsigned version;
    std::uint32_t first = 0, count = 0;  // its triangles' indices in the merged mesh
    // and those of each of its stand-ins there
    std::uint32_t farFirst[DrawItem::kStandIns] = {}, farCount[DrawItem::kStandIns] = {};
  };
  struct Batch {
    MaterialPtr material;
    int layer;
    bool castShadows, receiveShadows;
    std::vector<Member> members;
    MeshPtr mesh;
    bool stale = false;  // a member left: merged again at the next update
  };

  void build(const std::vector<MeshRenderer*>& renderers);
  bool unchanged(Member& m, const Batch& b) const;
  void merge(Batch& b);
  const Member* memberFor(const MeshRenderer* r, int* batch) const;
  void reindex();

  std::vector<Batch> batches_;
  std::vector<DrawItem> items_;
  struct Slot {
    int batch, member;
  };
  std::unordered_map<const MeshRenderer*, Slot> memberOf_;
  std::unordered_set<const MeshRenderer*> left_;  // left a batch: never batched again
  bool due_ = false;
};

}  // namespace eng

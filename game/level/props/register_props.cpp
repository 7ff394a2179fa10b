/*
 * Enters the prop classes into the engine's registry under their C++ names, together with their
 * listed fields. registerPropClasses passes one registry through four helpers: rolling sounds,
 * shadow, decoration and animations. Fields inherited from a base are named through that base.
 */
#include "engine/core/codecs.h"
#include "engine/physics/physics_components.h"
#include "game/level/props/props.h"
#include "game/level/props/rolling.h"

namespace game {

namespace {

void registerRolling(eng::Registry& r) {
  // FootStep::start() overwrites `voulmeModifier` and `upperVolume` from the scene index, so
  // values they held before it do not survive.
  r.add<FootStep>("FootStep")
      .QM_FIELD(FootStep, Steps)
      .QM_FIELD(FootStep, velo)
      .QM_FIELD(FootStep, toPlay)
      .QM_FIELD(FootStep, grounded)
      .QM_FIELD(FootStep, voulmeModifier)
      .QM_FIELD(FootStep, upperVolume);
  r.add<Chest>("Chest").QM_FIELD(MovementSound, velo);
  r.add<Kachel>("Kachel").QM_FIELD(MovementSound, velo);
}

// Serves classes that add no fields to Follower; the builder is not returned, so a caller cannot
// append more.
template <class C>
void follower(eng::Registry& r, const char* name) {
  r.add<C>(name).QM_FIELD(Follower, objectToFollow).QM_FIELD(Follower, offset);
}

void registerShadow(eng::Registry& r) {
  follower<BlobProj>(r, "BlobProj");
  follower<StaticBlob>(r, "StaticBlob");
  r.add<BlobShadow>("BlobShadow")
      .QM_FIELD(BlobShadow, shadow)
      .QM_FIELD(BlobShadow, caster)
      .QM_FIELD(BlobShadow, direction)
      .QM_FIELD(BlobShadow, reach)
      .QM_FIELD(BlobShadow, lift);
  r.add<BlobIgnore>("BlobIgnore").QM_FIELD(BlobIgnore, ignore);
}

void registerDecoration(eng::Registry& r) {
  r.add<Offset>("Offset").QM_FIELD(Offset, scrollSpeed);
  r.add<SwapColor>("SwapColor").QM_FIELD(SwapColor, colly1).QM_FIELD(SwapColor, colly2);
  r.add<OneShot>("OneShot").QM_FIELD(OneShot, clips);
  r.add<MovingSound>("MovingSound")
      .QM_FIELD(MovingSound, sphere)
      .QM_FIELD(MovingSound, distance)
      .QM_FIELD(MovingSound, coef);
  r.add<SpikeVolume>("SpikeVolume").QM_FIELD(SpikeVolume, speed);
  r.add<Dlayy>("Dlayy");
  // The removal delay is fixed in the constructor (2 s here, 0.4 s for DestroyUseless), so there
  // is no field to list.
  r.add<DestroySaw>("DestroySaw");
  r.add<DestroyUseless>("DestroyUseless");
}

void registerAnimations(eng::Registry& r) {
  r.add<AnimationRubber>("AnimationRubber")
      .QM_FIELD(AnimationRubber, spid)
      .QM_FIELD(AnimationRubber, jumpy)
      .QM_FIELD(AnimationRubber, sec);
  r.add<Animat>("Animat")
      .QM_FIELD(Animat, spid)
      .QM_FIELD(Animat, rotato)
      .QM_FIELD(Animat, sphr)
      .QM_FIELD(Animat, cili)
      .QM_FIELD(Animat, thick);
  // The private `moving_` flag is not listed, whereas the running flags of the other three classes
  // here are.
  r.add<Glowworms>("Glowworms")
      .QM_FIELD(Glowworms, to)
      .QM_FIELD(Glowworms, worm)
      .QM_FIELD(Glowworms, bells);
  r.add<FinishRotate>("FinishRotate")
      .QM_FIELD(FinishRotate, toRotate)
      .QM_FIELD(FinishRotate, chosen)
      .QM_FIELD(FinishRotate, speed)
      .QM_FIELD(FinishRotate, rotating);
}

}  // namespace

// Classes added to a helper are picked up through these calls; a new helper needs its own call
// here.
void registerPropClasses(eng::Registry& registry) {
  registerRolling(registry);
  registerShadow(registry);
  registerDecoration(registry);
  registerAnimations(registry);
}

}  // namespace game

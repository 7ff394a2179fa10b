#include "engine/core/codecs.h"
#include "engine/physics/physics_components.h"
#include "game/level/props/props.h"
#include "game/level/props/rolling.h"

namespace game {

namespace {

void registerRolling(eng::Registry& r) {
  r.add<FootStep>("FootStep")
      .field("Steps", &FootStep::Steps)
      .field("velo", &FootStep::velo)
      .field("toPlay", &FootStep::toPlay)
      .field("grounded", &FootStep::grounded)
      .field("voulmeModifier", &FootStep::voulmeModifier)
      .field("upperVolume", &FootStep::upperVolume);
  r.add<Chest>("Chest").field("velo", &MovementSound::velo);
  r.add<Kachel>("Kachel").field("velo", &MovementSound::velo);
}

template <class C>
void follower(eng::Registry& r, const char* name) {
  r.add<C>(name)
      .field("objectToFollow", &Follower::objectToFollow)
      .field("offset", &Follower::offset);
}

void registerShadow(eng::Registry& r) {
  follower<BlobProj>(r, "BlobProj");
  follower<StaticBlob>(r, "StaticBlob");
  r.add<BlobShadow>("BlobShadow")
      .field("shadow", &BlobShadow::shadow)
      .field("caster", &BlobShadow::caster)
      .field("direction", &BlobShadow::direction)
      .field("reach", &BlobShadow::reach)
      .field("lift", &BlobShadow::lift);
  r.add<BlobIgnore>("BlobIgnore").field("ignore", &BlobIgnore::ignore);
}

void registerDecoration(eng::Registry& r) {
  r.add<Offset>("Offset").field("scrollSpeed", &Offset::scrollSpeed);
  r.add<SwapColor>("SwapColor")
      .field("colly1", &SwapColor::colly1)
      .field("colly2", &SwapColor::colly2);
  r.add<OneShot>("OneShot").field("clips", &OneShot::clips);
  r.add<MovingSound>("MovingSound")
      .field("sphere", &MovingSound::sphere)
      .field("distance", &MovingSound::distance)
      .field("coef", &MovingSound::coef);
  r.add<SpikeVolume>("SpikeVolume").field("speed", &SpikeVolume::speed);
  r.add<Dlayy>("Dlayy");
  r.add<DestroySaw>("DestroySaw");
  r.add<DestroyUseless>("DestroyUseless");
}

void registerAnimations(eng::Registry& r) {
  r.add<AnimationRubber>("AnimationRubber")
      .field("spid", &AnimationRubber::spid)
      .field("jumpy", &AnimationRubber::jumpy)
      .field("sec", &AnimationRubber::sec);
  r.add<Animat>("Animat")
      .field("spid", &Animat::spid)
      .field("rotato", &Animat::rotato)
      .field("sphr", &Animat::sphr)
      .field("cili", &Animat::cili)
      .field("thick", &Animat::thick);
  r.add<Glowworms>("Glowworms")
      .field("to", &Glowworms::to)
      .field("worm", &Glowworms::worm)
      .field("bells", &Glowworms::bells);
  r.add<FinishRotate>("FinishRotate")
      .field("toRotate", &FinishRotate::toRotate)
      .field("chosen", &FinishRotate::chosen)
      .field("speed", &FinishRotate::speed)
      .field("rotating", &FinishRotate::rotating);
}

}  // namespace

void registerPropClasses(eng::Registry& registry) {
  registerRolling(registry);
  registerShadow(registry);
  registerDecoration(registry);
  registerAnimations(registry);
}

}  // namespace game

#include "engine/core/codecs.h"
#include "engine/render/render_components.h"
#include "game/level/hazards/hazards.h"
#include "game/level/hazards/hazards_fire.h"
#include "game/level/hazards/mechanisms.h"
#include "game/level/hazards/mechanisms_floor.h"

namespace game {

namespace {

void registerMovingHazards(eng::Registry& r) {
  r.add<SawCreate>("SawCreate").field("saw", &SawCreate::saw).field("sec", &SawCreate::sec);
  r.add<MoveSaw>("MoveSaw").field("direction", &MoveSaw::direction).field("speed", &MoveSaw::speed);
  r.add<SawShake>("SawShake").field("speed", &SawShake::speed);
  r.add<Shake>("Shake").field("speed", &Shake::speed);
  r.add<Pendulum>("Pendulum").field("speed", &Pendulum::speed);
  r.add<rotater>("rotater")
      .field("xSpeed", &rotater::xSpeed)
      .field("ySpeed", &rotater::ySpeed)
      .field("zSpeed", &rotater::zSpeed);
  r.add<Orbity>("Orbity")
      .field("target", &Orbity::target)
      .field("orbitDegreesPerSec", &Orbity::orbitDegreesPerSec)
      .field("relativeDistance", &Orbity::relativeDistance);
  r.add<Wisp>("Wisp").field("sphere", &Wisp::sphere).field("speed", &Wisp::speed);
  r.add<Gear>("Gear").field("chain", &Gear::chain);
  r.add<Guillotine>("Guillotine").field("speed", &Guillotine::speed).field("sec", &Guillotine::sec);
  r.add<ClipAnimation>("ClipAnimation")
      .field("length", &ClipAnimation::length)
      .field("loop", &ClipAnimation::loop)
      .field("playAutomatically", &ClipAnimation::playAutomatically)
      .field("move", &ClipAnimation::move)
      .field("turn", &ClipAnimation::turn)
      .field("squash", &ClipAnimation::squash);
}

template <class C>
eng::ClassBuilder<C> cycling(eng::Registry& r, const char* name) {
  auto b = r.add<C>(name);
  b.field("flammy", &CyclingHazard::flammy)
      .field("sphere", &CyclingHazard::sphere)
      .field("distance", &CyclingHazard::distance)
      .field("coef", &CyclingHazard::coef)
      .field("emitting", &C::emitting)
      .field("stopped", &C::stopped);
  return b;
}

void registerCyclingHazards(eng::Registry& r) {
  cycling<Test>(r, "Test");
  cycling<winder>(r, "winder");
  r.add<FanRotate>("FanRotate");
  r.add<wind>("wind")
      .field("sphr", &wind::sphr)
      .field("x", &wind::x)
      .field("y", &wind::y)
      .field("z", &wind::z);
}

template <class C>
eng::ClassBuilder<C> bouncePad(eng::Registry& r, const char* name) {
  auto b = r.add<C>(name);
  b.field("sphr", &BouncePad::sphr)
      .field("x", &BouncePad::x)
      .field("y", &BouncePad::y)
      .field("z", &BouncePad::z)
      .field("jumpy", &BouncePad::jumpy);
  return b;
}

void registerCarriers(eng::Registry& r) {
  r.add<moving>("moving")
      .field("amplitude", &moving::amplitude)
      .field("speed", &moving::speed)
      .field("direction", &moving::direction)
      .field("distance", &moving::distance)
      .field("coef", &moving::coef)
      .field("sphere", &Carrier::sphere);
  r.add<Parenter>("Parenter").field("sphere", &Carrier::sphere);
  r.add<portal>("portal")
      .field("sphere", &portal::sphere)
      .field("sphere_position", &portal::sphere_position)
      .field("chpok", &portal::chpok);
  bouncePad<MushRoom>(r, "MushRoom")
      .field("party", &MushRoom::party)
      .field("puff", &MushRoom::puff);
  bouncePad<bounciness>(r, "bounciness");
  r.add<Bubbles>("Bubbles").field("sphr", &Bubbles::sphr).field("y", &Bubbles::y);
}

void registerFloorMechanisms(eng::Registry& r) {
  r.add<Rigidi>("Rigidi")
      .field("sec", &Rigidi::sec)
      .field("sqd1", &Rigidi::sqd1)
      .field("explosionPos", &Rigidi::explosionPos)
      .field("Glass", &Rigidi::Glass)
      .field("Crack", &Rigidi::Crack)
      .field("collidi", &Rigidi::collidi)
      .field("ps", &Rigidi::ps)
      .field("emity", &Rigidi::emity);
  r.add<Cave>("Cave")
      .field("sec", &Cave::sec)
      .field("explosionPos", &Cave::explosionPos)
      .field("Glass", &Cave::Glass)
      .field("rigidChild", &Cave::rigidChild)
      .field("left", &Cave::left)
      .field("right", &Cave::right)
      .field("sondi", &Cave::sondi);
  r.add<button>("button")
      .field("wall", &button::wall)
      .field("x", &button::x)
      .field("y", &button::y)
      .field("z", &button::z);
  r.add<ButtonCount>("ButtonCount")
      .field("Glass", &ButtonCount::Glass)
      .field("yPos", &ButtonCount::yPos);
  r.add<ButtonObject>("ButtonObject")
      .field("explosionPos", &ButtonObject::explosionPos)
      .field("complete", &ButtonObject::complete)
      .field("first", &ButtonObject::first)
      .field("won", &ButtonObject::won);
  r.add<ButtonDestroy>("ButtonDestroy")
      .field("explosionPos", &ButtonDestroy::explosionPos)
      .field("Glass", &ButtonDestroy::Glass)
      .field("complete", &ButtonDestroy::complete)
      .field("first", &ButtonDestroy::first)
      .field("yPos", &ButtonDestroy::yPos)
      .field("possible", &ButtonDestroy::possible);
}

}  // namespace

void registerHazardClasses(eng::Registry& registry) {
  registerMovingHazards(registry);
  registerCyclingHazards(registry);
  registerCarriers(registry);
  registerFloorMechanisms(registry);
}

}  // namespace game

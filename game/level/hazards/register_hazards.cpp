/*
 * Enters the hazard classes into the engine's registry: every class is added under a string equal
 * to its C++ name, followed by the member fields listed for it. Four helpers split the work by
 * kind, and registerHazardClasses runs them in turn on the same registry. Two templates hold the
 * field lists that related classes share, so such a list is kept in one place.
 */
#include "engine/core/codecs.h"
#include "engine/render/render_components.h"
#include "game/level/hazards/hazards.h"
#include "game/level/hazards/hazards_fire.h"
#include "game/level/hazards/mechanisms.h"
#include "game/level/hazards/mechanisms_floor.h"

namespace game {

namespace {

// `add` starts a builder and the QM_FIELD calls chain on it, so a field belongs to the class whose
// `add` opens the statement. The name string and the template argument are written separately and
// the compiler does not compare them, so a rename has to change both.
void registerMovingHazards(eng::Registry& r) {
  r.add<SawCreate>("SawCreate").QM_FIELD(SawCreate, saw).QM_FIELD(SawCreate, sec);
  r.add<MoveSaw>("MoveSaw").QM_FIELD(MoveSaw, direction).QM_FIELD(MoveSaw, speed);
  r.add<SawShake>("SawShake").QM_FIELD(SawShake, speed);
  r.add<Shake>("Shake").QM_FIELD(Shake, speed);
  r.add<Pendulum>("Pendulum").QM_FIELD(Pendulum, speed);
  r.add<rotater>("rotater")
      .QM_FIELD(rotater, xSpeed)
      .QM_FIELD(rotater, ySpeed)
      .QM_FIELD(rotater, zSpeed);
  r.add<Orbity>("Orbity")
      .QM_FIELD(Orbity, target)
      .QM_FIELD(Orbity, orbitDegreesPerSec)
      .QM_FIELD(Orbity, relativeDistance);
  r.add<Wisp>("Wisp").QM_FIELD(Wisp, sphere).QM_FIELD(Wisp, speed);
  r.add<Gear>("Gear").QM_FIELD(Gear, chain);
  r.add<Guillotine>("Guillotine").QM_FIELD(Guillotine, speed).QM_FIELD(Guillotine, sec);
  r.add<ClipAnimation>("ClipAnimation")
      .QM_FIELD(ClipAnimation, length)
      .QM_FIELD(ClipAnimation, loop)
      .QM_FIELD(ClipAnimation, playAutomatically)
      .QM_FIELD(ClipAnimation, move)
      .QM_FIELD(ClipAnimation, turn)
      .QM_FIELD(ClipAnimation, squash);
}

// Four fields are named through the base CyclingHazard, but `emitting` and `stopped` through C
// itself, so a class lacking those two does not compile here.
template <class C>
eng::ClassBuilder<C> cycling(eng::Registry& r, const char* name) {
  auto b = r.add<C>(name);
  b.QM_FIELD(CyclingHazard, flammy)
      .QM_FIELD(CyclingHazard, sphere)
      .QM_FIELD(CyclingHazard, distance)
      .QM_FIELD(CyclingHazard, coef)
      .QM_FIELD(C, emitting)
      .QM_FIELD(C, stopped);
  return b;
}

void registerCyclingHazards(eng::Registry& r) {
  cycling<Test>(r, "Test");
  cycling<winder>(r, "winder");
  // Entered by name alone, with no fields listed.
  r.add<FanRotate>("FanRotate");
  r.add<wind>("wind").QM_FIELD(wind, sphr).QM_FIELD(wind, x).QM_FIELD(wind, y).QM_FIELD(wind, z);
}

template <class C>
eng::ClassBuilder<C> bouncePad(eng::Registry& r, const char* name) {
  auto b = r.add<C>(name);
  b.QM_FIELD(BouncePad, sphr)
      .QM_FIELD(BouncePad, x)
      .QM_FIELD(BouncePad, y)
      .QM_FIELD(BouncePad, z)
      .QM_FIELD(BouncePad, jumpy);
  // Handing the builder back lets a caller extend the shared list: MushRoom appends `party` and
  // `puff`, while bounciness keeps the five fields as they are.
  return b;
}

void registerCarriers(eng::Registry& r) {
  r.add<moving>("moving")
      .QM_FIELD(moving, amplitude)
      .QM_FIELD(moving, speed)
      .QM_FIELD(moving, direction)
      .QM_FIELD(moving, distance)
      .QM_FIELD(moving, coef)
      .QM_FIELD(Carrier, sphere);
  // `sphere` is named through the base Carrier here and in `moving` above; a further Carrier field
  // would have to be listed in both statements.
  r.add<Parenter>("Parenter").QM_FIELD(Carrier, sphere);
  r.add<portal>("portal")
      .QM_FIELD(portal, sphere)
      .QM_FIELD(portal, sphere_position)
      .QM_FIELD(portal, chpok);
  bouncePad<MushRoom>(r, "MushRoom").QM_FIELD(MushRoom, party).QM_FIELD(MushRoom, puff);
  bouncePad<bounciness>(r, "bounciness");
  r.add<Bubbles>("Bubbles").QM_FIELD(Bubbles, sphr).QM_FIELD(Bubbles, y);
}

void registerFloorMechanisms(eng::Registry& r) {
  r.add<Rigidi>("Rigidi")
      .QM_FIELD(Rigidi, sec)
      .QM_FIELD(Rigidi, sqd1)
      .QM_FIELD(Rigidi, explosionPos)
      .QM_FIELD(Rigidi, Glass)
      .QM_FIELD(Rigidi, Crack)
      .QM_FIELD(Rigidi, collidi)
      .QM_FIELD(Rigidi, ps)
      .QM_FIELD(Rigidi, emity);
  r.add<Cave>("Cave")
      .QM_FIELD(Cave, sec)
      .QM_FIELD(Cave, explosionPos)
      .QM_FIELD(Cave, Glass)
      .QM_FIELD(Cave, rigidChild)
      .QM_FIELD(Cave, left)
      .QM_FIELD(Cave, right)
      .QM_FIELD(Cave, sondi);
  r.add<button>("button")
      .QM_FIELD(button, wall)
      .QM_FIELD(button, x)
      .QM_FIELD(button, y)
      .QM_FIELD(button, z);
  r.add<ButtonCount>("ButtonCount").QM_FIELD(ButtonCount, Glass).QM_FIELD(ButtonCount, yPos);
  r.add<ButtonObject>("ButtonObject")
      .QM_FIELD(ButtonObject, explosionPos)
      .QM_FIELD(ButtonObject, complete)
      .QM_FIELD(ButtonObject, first)
      .QM_FIELD(ButtonObject, won);
  r.add<ButtonDestroy>("ButtonDestroy")
      .QM_FIELD(ButtonDestroy, explosionPos)
      .QM_FIELD(ButtonDestroy, Glass)
      .QM_FIELD(ButtonDestroy, complete)
      .QM_FIELD(ButtonDestroy, first)
      .QM_FIELD(ButtonDestroy, yPos)
      .QM_FIELD(ButtonDestroy, possible);
}

}  // namespace

// This is the sole function here with external linkage. A new group helper must be called from it,
// or its classes never reach the registry.
void registerHazardClasses(eng::Registry& registry) {
  registerMovingHazards(registry);
  registerCyclingHazards(registry);
  registerCarriers(registry);
  registerFloorMechanisms(registry);
}

}  // namespace game

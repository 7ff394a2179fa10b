/*
 * Makes the hazard and ball-skin behaviours known to the registry by name, with the fields a scene
 * can set. registerDeathClasses is the entry point and runs the two group functions, which are
 * private to this source.
 */
#include "engine/core/codecs.h"
#include "engine/render/render_components.h"
#include "game/level/deaths/deaths.h"
#include "game/level/deaths/skins.h"

namespace game {

namespace {

void registerHazards(eng::Registry& r) {
  // start looks sphere and destroyed up by object name, replacing what the scene gave. fired
  // decides whether a death uses explode or the shattered ball.
  r.add<TriggerDeath>("TriggerDeath")
      .QM_FIELD(TriggerDeath, sphere)
      .QM_FIELD(TriggerDeath, destroyed)
      .QM_FIELD(TriggerDeath, regularDeath)
      .QM_FIELD(TriggerDeath, fired)
      .QM_FIELD(TriggerDeath, guiled)
      .QM_FIELD(TriggerDeath, explode)
      .QM_FIELD(TriggerDeath, flameCounter)
      .QM_FIELD(TriggerDeath, guilCounter)
      .QM_FIELD(TriggerDeath, unlockFlame);
  r.add<Miny>("Miny")
      .QM_FIELD(Miny, sphere)
      .QM_FIELD(Miny, explosion)
      .QM_FIELD(Miny, exply)
      .QM_FIELD(Miny, mineCounter)
      .QM_FIELD(Miny, unlockMine);
  // Nothing looks sphere up later, so the scene has to supply it: hideBall does nothing with an
  // unset one. sec is the wait before the reload.
  r.add<Mine>("Mine")
      .QM_FIELD(Mine, ps)
      .QM_FIELD(Mine, sec)
      .QM_FIELD(Mine, explode)
      .QM_FIELD(Mine, sphere);
  // snap looks sphere up afresh on each entry, so a value from the scene does not last.
  r.add<Shells>("Shells").QM_FIELD(Shells, cols).QM_FIELD(Shells, oyster).QM_FIELD(Shells, sphere);
  r.add<OysterDeath>("OysterDeath").QM_FIELD(OysterDeath, sphere).QM_FIELD(OysterDeath, destroyed);
  r.add<ShellDeath>("ShellDeath");
}

void registerSkins(eng::Registry& r) {
  r.add<MatChanger>("MatChanger")
      .QM_FIELD(MatChanger, mats)
      .QM_FIELD(MatChanger, selected)
      .QM_FIELD(MatChanger, sphere)
      .QM_FIELD(MatChanger, NoirLeague)
      .QM_FIELD(MatChanger, SilentLeague)
      .QM_FIELD(MatChanger, VolleySwamp)
      .QM_FIELD(MatChanger, SpaceGolf)
      .QM_FIELD(MatChanger, AquaBasketball)
      .QM_FIELD(MatChanger, Bowling);
  r.add<DestroingMat>("DestroingMat")
      .QM_FIELD(DestroingMat, mat)
      .QM_FIELD(DestroingMat, mats)
      .QM_FIELD(DestroingMat, selected)
      .QM_FIELD(DestroingMat, first);
}

}  // namespace

void registerDeathClasses(eng::Registry& registry) {
  registerHazards(registry);
  registerSkins(registry);
}

}  // namespace game

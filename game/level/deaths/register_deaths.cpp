#include "engine/core/codecs.h"
#include "engine/render/render_components.h"
#include "game/level/deaths/deaths.h"
#include "game/level/deaths/skins.h"

namespace game {

namespace {

void registerHazards(eng::Registry& r) {
  r.add<TriggerDeath>("TriggerDeath")
      .field("sphere", &TriggerDeath::sphere)
      .field("destroyed", &TriggerDeath::destroyed)
      .field("regularDeath", &TriggerDeath::regularDeath)
      .field("fired", &TriggerDeath::fired)
      .field("guiled", &TriggerDeath::guiled)
      .field("explode", &TriggerDeath::explode)
      .field("flameCounter", &TriggerDeath::flameCounter)
      .field("guilCounter", &TriggerDeath::guilCounter)
      .field("unlockFlame", &TriggerDeath::unlockFlame);
  r.add<Miny>("Miny")
      .field("sphere", &Miny::sphere)
      .field("explosion", &Miny::explosion)
      .field("exply", &Miny::exply)
      .field("mineCounter", &Miny::mineCounter)
      .field("unlockMine", &Miny::unlockMine);
  r.add<Mine>("Mine")
      .field("ps", &Mine::ps)
      .field("sec", &Mine::sec)
      .field("explode", &Mine::explode)
      .field("sphere", &Mine::sphere);
  r.add<Shells>("Shells")
      .field("cols", &Shells::cols)
      .field("oyster", &Shells::oyster)
      .field("sphere", &Shells::sphere);
  r.add<OysterDeath>("OysterDeath")
      .field("sphere", &OysterDeath::sphere)
      .field("destroyed", &OysterDeath::destroyed);
  r.add<ShellDeath>("ShellDeath");
}

void registerSkins(eng::Registry& r) {
  r.add<MatChanger>("MatChanger")
      .field("mats", &MatChanger::mats)
      .field("selected", &MatChanger::selected)
      .field("sphere", &MatChanger::sphere)
      .field("NoirLeague", &MatChanger::NoirLeague)
      .field("SilentLeague", &MatChanger::SilentLeague)
      .field("VolleySwamp", &MatChanger::VolleySwamp)
      .field("SpaceGolf", &MatChanger::SpaceGolf)
      .field("AquaBasketball", &MatChanger::AquaBasketball)
      .field("Bowling", &MatChanger::Bowling);
  r.add<DestroingMat>("DestroingMat")
      .field("mat", &DestroingMat::mat)
      .field("mats", &DestroingMat::mats)
      .field("selected", &DestroingMat::selected)
      .field("first", &DestroingMat::first);
}

}  // namespace

void registerDeathClasses(eng::Registry& registry) {
  registerHazards(registry);
  registerSkins(registry);
}

}  // namespace game

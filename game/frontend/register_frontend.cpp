/*
 * Exposes menushka to the registry and binds the fields a scene can fill in: skin, textures, click
 * sound, templates, follower and sky material. Values such as `coins` and `tap` are not bound,
 * because menushka::start() fills them from the save and the scene.
 */
#include "engine/core/codecs.h"
#include "engine/core/registry.h"
#include "game/frontend/menushka.h"

namespace game {

namespace {

using M = menushka;

// Adds to the caller's builder, so these fields join the same class entry; the last two are lists,
// the others single textures.
void addMenuTextures(eng::ClassBuilder<M>& b) {
  b.QM_FIELD(M, background).QM_FIELD(M, coin_icon);
  b.QM_FIELD(M, shop).QM_FIELD(M, settings);
  b.QM_FIELD(M, Community).QM_FIELD(M, Facebook);
  b.QM_FIELD(M, Twitter).QM_FIELD(M, play).QM_FIELD(M, close);
  b.QM_FIELD(M, arrow_left).QM_FIELD(M, arrow_right);
  b.QM_FIELD(M, lvlReached).QM_FIELD(M, lvlNotReached);
  b.QM_FIELD(M, lvlGold).QM_FIELD(M, ballSelected);
  b.QM_FIELD(M, redheader).QM_FIELD(M, shopBack);
  b.QM_FIELD(M, unlock10).QM_FIELD(M, unlock15);
  b.QM_FIELD(M, unlock25);
  b.QM_FIELD(M, ballUnlocked).QM_FIELD(M, ballLocked);
}

}  // namespace

// The front end's classes: the main menu.
void registerFrontendClasses(eng::Registry& registry) {
  auto b = registry.add<M>("menushka");
  b.QM_FIELD(M, guiskin);
  addMenuTextures(b);
  b.QM_FIELD(M, click);
  b.QM_FIELD(M, Loading).QM_FIELD(M, In).QM_FIELD(M, Snow);
  b.QM_FIELD(M, follower).QM_FIELD(M, matty);
}

}  // namespace game

#include "engine/core/codecs.h"
#include "engine/core/registry.h"
#include "game/frontend/menushka.h"

namespace game {

namespace {

using M = menushka;

void addMenuTextures(eng::ClassBuilder<M>& b) {
  b.field("background", &M::background).field("coin_icon", &M::coin_icon);
  b.field("shop", &M::shop).field("settings", &M::settings);
  b.field("Community", &M::Community).field("Facebook", &M::Facebook);
  b.field("Twitter", &M::Twitter).field("play", &M::play).field("close", &M::close);
  b.field("arrow_left", &M::arrow_left).field("arrow_right", &M::arrow_right);
  b.field("lvlReached", &M::lvlReached).field("lvlNotReached", &M::lvlNotReached);
  b.field("lvlGold", &M::lvlGold).field("ballSelected", &M::ballSelected);
  b.field("redheader", &M::redheader).field("shopBack", &M::shopBack);
  b.field("unlock10", &M::unlock10).field("unlock15", &M::unlock15);
  b.field("unlock25", &M::unlock25);
  b.field("ballUnlocked", &M::ballUnlocked).field("ballLocked", &M::ballLocked);
}

}  // namespace

// The front end's classes: the main menu.
void registerFrontendClasses(eng::Registry& registry) {
  auto b = registry.add<M>("menushka");
  b.field("guiskin", &M::guiskin);
  addMenuTextures(b);
  b.field("click", &M::click);
  b.field("Loading", &M::Loading).field("In", &M::In).field("Snow", &M::Snow);
  b.field("follower", &M::follower).field("matty", &M::matty);
}

}  // namespace game

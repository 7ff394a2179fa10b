#pragma once
// Keep-first objects: the first live instance of a class survives scene loads; a later copy removes
// its own object. An instance whose object is destroyed (or waiting to be) no longer counts.

#include "engine/core/engine.h"

namespace game {

// Call from the creation callback with the class's own slot. Returns true when `self` is (now) the
// instance and survives loads; false when another instance lives and `self`'s object is being
// removed.
bool claimKeepFirst(eng::Behaviour& self, eng::Ref<eng::GameObject>& slot);

}  // namespace game

#pragma once
// The game's class-wide fields: values that one class writes and others read, kept for the whole
// process and across scene loads (the level clock, the fans' spin, the menu page, the language
// pack, the keep-first objects). The game never clears them all; a fresh process starts from the
// values written at each field, and this puts every one of them back to that value, so that a
// test world starts as a fresh process does, whatever an earlier world in the process left.

namespace game {
void resetSharedState();
}
